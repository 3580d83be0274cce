REM The statements every dialect shares, as an Oracle script writes them.
REM A "/" line ends a statement as well as ";".

CREATE TABLE scott.dept (
  deptno NUMBER(2) NOT NULL,
  dname  VARCHAR2(14) DEFAULT 'NEW',
  loc    VARCHAR2(13) NULL,
  CONSTRAINT dept_pk PRIMARY KEY (deptno),
  CONSTRAINT dept_uk UNIQUE (dname)
);

CREATE TABLE emp (
  empno    NUMBER(4) CONSTRAINT emp_pk PRIMARY KEY,
  ename    VARCHAR2(10) NOT NULL,
  hiredate DATE DEFAULT SYSDATE,
  sal      NUMBER(7, 2) CHECK (sal > 0 AND sal <= 99999.99),
  comm     NUMBER(7, 2) DEFAULT -1,
  deptno   NUMBER(2) REFERENCES dept (deptno) ON DELETE CASCADE,
  mgr      NUMBER(4),
  CONSTRAINT emp_mgr_fk FOREIGN KEY (mgr) REFERENCES emp,
  CHECK (comm IS NULL OR comm >= 0)
)
/

CREATE INDEX emp_name ON emp (ename);
CREATE UNIQUE INDEX emp_dept ON emp (deptno DESC, empno ASC);

-- The table has no AS: the view takes the word all the same.
CREATE VIEW dept20 (empno, ename) AS
  SELECT DISTINCT e.empno, upper(e.ename)
  FROM emp e, dept d
  WHERE e.deptno = d.deptno AND d.deptno IN (20, 30)
    AND NOT e.ename LIKE 'X%' ESCAPE '\'
    AND e.sal BETWEEN 100 AND 2000 + 10 * 3
    AND EXISTS (SELECT * FROM dept WHERE loc <> 'NONE');

ALTER TABLE emp ADD (bonus NUMBER(5), CONSTRAINT bonus_ck CHECK (bonus < 1000));
ALTER TABLE emp ADD CONSTRAINT emp_uk UNIQUE (ename);

COMMENT ON TABLE emp IS 'Employees';
COMMENT ON COLUMN emp.sal IS 'Monthly salary';

GRANT SELECT, INSERT, UPDATE (sal, comm) ON emp TO PUBLIC;
GRANT ALL ON dept TO scott, adams WITH GRANT OPTION;
REVOKE DELETE, ALTER, INDEX ON emp FROM adams;

DROP INDEX emp_name;
DROP VIEW dept20;
DROP TABLE emp
