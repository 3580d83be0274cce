-- stops at 2:32 ','
CREATE TABLE t (a NUMBER(2) NOT, b DATE);
