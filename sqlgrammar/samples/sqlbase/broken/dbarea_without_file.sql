-- stops at 3:27 IDENTIFIER
! The file name of a database area is a quoted text.
CREATE DBAREA lib_main AS lib_main SIZE 50;
