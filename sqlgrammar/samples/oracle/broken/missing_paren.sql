-- stops at 4:1 ';'
CREATE TABLE dept (
  deptno NUMBER(2) NOT NULL
;
