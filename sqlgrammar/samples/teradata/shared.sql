-- The shared statements for Teradata.
CREATE TABLE personnel.employee (
  empno  INTEGER NOT NULL,
  name   CHAR(20),
  dept   SMALLINT DEFAULT 0,
  UNIQUE (empno)
);
CREATE UNIQUE INDEX empx ON personnel.employee (name ASC, dept DESC);
CREATE VIEW personnel.staff AS SELECT empno, name FROM personnel.employee GROUP BY empno, name;
GRANT SELECT ON personnel.staff TO clerk;
DROP VIEW personnel.staff;
