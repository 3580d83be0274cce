-- stops at 4:1 REM
CREATE TABLE part (
  part_no NUMBER(6) NOT NULL,
REM the description is optional
  description VARCHAR2(40)
);
