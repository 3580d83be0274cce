-- stops at 4:27 IDENTIFIER
CREATE TABLE note (
  body CHAR(80)
) FRAGMENT BY ROUND ROBIN dbspace1, dbspace2;
