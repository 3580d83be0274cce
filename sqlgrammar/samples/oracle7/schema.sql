REM PERS.SQL - personnel and projects schema, Oracle7.
REM Creates the tables, keys, indexes, views, triggers and procedures of PERS.

SPOOL pers.lst
SET ECHO ON
SET SERVEROUTPUT ON
CONNECT pers/pers

REM ---- Lookup tables, kept together in a hash cluster ---------------

CREATE CLUSTER code_cluster (code_type CHAR(4), code CHAR(8))
  SIZE 256
  HASHKEYS 500
  HASH IS code_type || code
  TABLESPACE pers_data
  STORAGE (INITIAL 200K NEXT 100K);

CREATE TABLE code_value (
  code_type   CHAR(4) NOT NULL,
  code        CHAR(8) NOT NULL,
  description VARCHAR2(60) NOT NULL
)
  CLUSTER code_cluster (code_type, code);

CREATE TABLE location (
  location_id NUMBER(4) CONSTRAINT location_pk PRIMARY KEY
                USING INDEX TABLESPACE pers_index,
  city        VARCHAR2(30) NOT NULL,
  country     CHAR(3) DEFAULT 'USA' NOT NULL
)
  TABLESPACE pers_data;

CREATE TABLE department (
  dept_no     NUMBER(4) NOT NULL,
  dept_name   VARCHAR2(30) CONSTRAINT dept_name_nn NOT NULL,
  location_id NUMBER(4) CONSTRAINT dept_location_fk REFERENCES location,
  parent_dept NUMBER(4),
  CONSTRAINT department_pk PRIMARY KEY (dept_no)
    USING INDEX TABLESPACE pers_index STORAGE (INITIAL 20K NEXT 20K),
  CONSTRAINT department_parent_fk FOREIGN KEY (parent_dept) REFERENCES department
)
  PCTFREE 10 PCTUSED 80
  TABLESPACE pers_data
  STORAGE (INITIAL 20K NEXT 20K FREELISTS 2 FREELIST GROUPS 1);

CREATE TABLE job (
  job_code    CHAR(6) NOT NULL PRIMARY KEY,
  title       VARCHAR2(40) NOT NULL,
  min_salary  NUMBER(9, 2),
  max_salary  NUMBER(9, 2),
  CONSTRAINT job_salary_ck CHECK (min_salary <= max_salary)
);

CREATE TABLE employee (
  emp_no      NUMBER(6) NOT NULL,
  last_name   VARCHAR2(30) NOT NULL,
  first_name  VARCHAR2(20) NOT NULL,
  job_code    CHAR(6) REFERENCES job,
  manager_no  NUMBER(6),
  dept_no     NUMBER(4) NOT NULL,
  hired       DATE DEFAULT SYSDATE NOT NULL,
  salary      NUMBER(9, 2) CONSTRAINT employee_salary_ck CHECK (salary > 0),
  commission  NUMBER(9, 2),
  CONSTRAINT employee_pk PRIMARY KEY (emp_no)
    USING INDEX PCTFREE 5 TABLESPACE pers_index,
  CONSTRAINT employee_dept_fk FOREIGN KEY (dept_no) REFERENCES department (dept_no),
  CONSTRAINT employee_mgr_fk FOREIGN KEY (manager_no) REFERENCES employee (emp_no)
    DISABLE
)
  PCTFREE 10 PCTUSED 70 INITRANS 2 MAXTRANS 16
  TABLESPACE pers_data
  STORAGE (INITIAL 500K NEXT 250K MINEXTENTS 1 MAXEXTENTS 121 PCTINCREASE 0 FREELISTS 4);

CREATE TABLE salary_history (
  emp_no      NUMBER(6) NOT NULL REFERENCES employee ON DELETE CASCADE,
  changed     DATE NOT NULL,
  old_salary  NUMBER(9, 2),
  new_salary  NUMBER(9, 2) NOT NULL,
  changed_by  VARCHAR2(30) DEFAULT USER,
  CONSTRAINT salary_history_pk PRIMARY KEY (emp_no, changed)
);

CREATE TABLE project (
  project_no  NUMBER(6) NOT NULL,
  name        VARCHAR2(40) NOT NULL,
  dept_no     NUMBER(4) NOT NULL,
  leader_no   NUMBER(6),
  started     DATE,
  finished    DATE,
  CONSTRAINT project_pk PRIMARY KEY (project_no),
  CONSTRAINT project_dept_fk FOREIGN KEY (dept_no) REFERENCES department,
  CONSTRAINT project_leader_fk FOREIGN KEY (leader_no) REFERENCES employee,
  CONSTRAINT project_dates_ck CHECK (finished IS NULL OR finished >= started)
    ENABLE
);

CREATE TABLE assignment (
  project_no  NUMBER(6) NOT NULL,
  emp_no      NUMBER(6) NOT NULL,
  role        VARCHAR2(20) DEFAULT 'MEMBER',
  hours       NUMBER(6, 1) DEFAULT 0,
  CONSTRAINT assignment_pk PRIMARY KEY (project_no, emp_no),
  CONSTRAINT assignment_project_fk FOREIGN KEY (project_no) REFERENCES project ON DELETE CASCADE,
  CONSTRAINT assignment_emp_fk FOREIGN KEY (emp_no) REFERENCES employee
    ON DELETE RESTRICT,
  CONSTRAINT assignment_role_fk FOREIGN KEY (role) REFERENCES code_value (code)
    ON DELETE NO ACTION
);

CREATE TABLE skill (
  skill_code  CHAR(6) NOT NULL PRIMARY KEY,
  name        VARCHAR2(40) NOT NULL UNIQUE
);

CREATE TABLE employee_skill (
  emp_no      NUMBER(6) NOT NULL REFERENCES employee ON DELETE CASCADE,
  skill_code  CHAR(6) NOT NULL REFERENCES skill,
  level_no    NUMBER(1) CHECK (level_no BETWEEN 1 AND 5),
  PRIMARY KEY (emp_no, skill_code)
);

CREATE TABLE timesheet (
  emp_no      NUMBER(6) NOT NULL,
  project_no  NUMBER(6) NOT NULL,
  week_of     DATE NOT NULL,
  hours       NUMBER(4, 1) NOT NULL,
  CONSTRAINT timesheet_pk PRIMARY KEY (emp_no, project_no, week_of)
    EXCEPTIONS INTO bad_rows,
  CONSTRAINT timesheet_assignment_fk FOREIGN KEY (project_no, emp_no)
    REFERENCES assignment (project_no, emp_no)
)
  TABLESPACE pers_data
  STORAGE (INITIAL 1M NEXT 1M);

CREATE TABLE bad_rows (
  row_id      ROWID,
  owner       VARCHAR2(30),
  table_name  VARCHAR2(30),
  constraint_name VARCHAR2(30)
);

REM ---- Indexes, sequences, synonyms ----------------------------------

CREATE INDEX employee_dept_ix ON employee (dept_no) TABLESPACE pers_index;
CREATE INDEX employee_name_ix ON employee (last_name, first_name)
  TABLESPACE pers_index STORAGE (INITIAL 100K NEXT 100K FREELISTS 2);
CREATE INDEX assignment_emp_ix ON assignment (emp_no) NOSORT;
CREATE UNIQUE INDEX project_name_ix ON project (name DESC);
CREATE INDEX timesheet_week_ix ON timesheet (week_of ASC, emp_no)
  TABLESPACE pers_index PRIQTY 100;

CREATE SEQUENCE emp_no_seq START WITH 1000 INCREMENT BY 1 NOMAXVALUE NOCYCLE CACHE 20;
CREATE SEQUENCE project_no_seq START WITH 100;

CREATE PUBLIC SYNONYM employee FOR pers.employee;
CREATE SYNONYM dept FOR pers.department;

REM ---- Views ----------------------------------------------------------

CREATE OR REPLACE VIEW dept_payroll (dept_no, head_count, total_salary) AS
  SELECT dept_no, COUNT(*), SUM(salary)
  FROM employee
  GROUP BY dept_no;

CREATE OR REPLACE VIEW project_staff AS
  SELECT a.project_no, e.emp_no, e.last_name, a.role
  FROM assignment a, employee e
  WHERE a.emp_no = e.emp_no AND a.role <> 'GUEST'
  WITH CHECK OPTION CONSTRAINT project_staff_ck;

CREATE VIEW project_candidate AS
  SELECT DISTINCT e.emp_no, e.last_name
  FROM employee e, employee_skill s
  WHERE s.emp_no = e.emp_no
    AND s.level_no >= ANY (SELECT 4 FROM skill WHERE name LIKE 'LEAD!_%' ESCAPE '!')
    AND NOT EXISTS (SELECT * FROM assignment a WHERE a.emp_no = e.emp_no);

CREATE VIEW org_chart AS
  SELECT emp_no, last_name, manager_no
  FROM employee
  CONNECT BY PRIOR emp_no = manager_no
  START WITH manager_no IS NULL;

REM ---- Constraints checked once the data is loaded -------------------

ALTER TABLE employee ENABLE CONSTRAINT employee_mgr_fk EXCEPTIONS INTO bad_rows;
ALTER TABLE department DISABLE PRIMARY KEY CASCADE;
ALTER TABLE department ENABLE PRIMARY KEY USING INDEX TABLESPACE pers_index;
ALTER TABLE job ENABLE UNIQUE (title);
ALTER TABLE project DROP CONSTRAINT project_dates_ck;
ALTER TABLE employee ADD CONSTRAINT employee_job_uk UNIQUE (emp_no, job_code) DISABLE;
ALTER TABLE timesheet MODIFY (hours NUMBER(5, 1) DEFAULT 0);

REM ---- Triggers -------------------------------------------------------

CREATE OR REPLACE TRIGGER employee_salary_audit
  AFTER INSERT OR UPDATE OF salary, commission ON employee
  REFERENCING OLD AS before_change NEW AS after_change
  FOR EACH ROW
  WHEN (after_change.salary <> before_change.salary OR before_change.salary IS NULL)
BEGIN
  INSERT INTO salary_history (emp_no, changed, old_salary, new_salary)
    VALUES (:after_change.emp_no, SYSDATE, :before_change.salary, :after_change.salary);
END;
/

CREATE TRIGGER employee_number
  BEFORE INSERT ON employee
  FOR EACH ROW
  WHEN (new.emp_no IS NULL)
DECLARE
  next_no NUMBER;
BEGIN
  SELECT emp_no_seq.NEXTVAL INTO next_no FROM dual;
  :new.emp_no := next_no;
END;
/

CREATE TRIGGER project_change
  BEFORE DELETE OR UPDATE ON project
BEGIN
  IF TO_CHAR(SYSDATE, 'DY') IN ('SAT', 'SUN') THEN
    raise_application_error(-20100, 'Projects change on working days only');
  END IF;
END;
/

REM ---- Procedures -----------------------------------------------------

CREATE OR REPLACE PROCEDURE raise_salary (
  p_emp_no   IN employee.emp_no%TYPE,
  p_percent  IN NUMBER DEFAULT 5,
  p_salary   OUT NUMBER,
  p_note     IN OUT VARCHAR2
) IS
  current_salary employee.salary%TYPE;
BEGIN
  SELECT salary INTO current_salary FROM employee WHERE emp_no = p_emp_no FOR UPDATE;
  p_salary := current_salary * (1 + p_percent / 100);
  UPDATE employee SET salary = p_salary WHERE emp_no = p_emp_no;
  p_note := p_note || ' raised';
EXCEPTION
  WHEN NO_DATA_FOUND THEN
    raise_application_error(-20101, 'No employee ' || TO_CHAR(p_emp_no));
END raise_salary;
/

CREATE PROCEDURE close_finished_projects AS
  CURSOR finished IS SELECT project_no FROM project WHERE finished < SYSDATE;
BEGIN
  FOR p IN finished LOOP
    DELETE FROM assignment WHERE project_no = p.project_no;
  END LOOP;
  COMMIT;
END;
/

REM ---- Loading: triggers off while the old data comes in -----------

ALTER TABLE employee DISABLE ALL TRIGGERS;
LOCK TABLE employee IN EXCLUSIVE MODE;
LOCK TABLE department, location IN ROW SHARE MODE NOWAIT;
INSERT INTO location (location_id, city) VALUES (1, 'DALLAS');
INSERT INTO department VALUES (10, 'ACCOUNTING', 1, NULL);
SAVEPOINT departments_loaded;
INSERT INTO job VALUES (:job_code, :title, :min_salary INDICATOR :min_ind, :max_salary INDICATOR :max_ind);
COMMIT;
VALIDATE INDEX employee_pk;
RENAME salary_history TO salary_change;
ALTER TABLE employee ENABLE ALL TRIGGERS;

COMMENT ON TABLE timesheet IS 'Hours booked per employee, project and week';
COMMENT ON COLUMN employee.commission IS 'Sales staff only';

GRANT SELECT, INSERT, UPDATE ON timesheet TO pers_clerk;
GRANT SELECT ON org_chart TO PUBLIC;
GRANT REFERENCES (emp_no) ON employee TO payroll;
REVOKE UPDATE ON timesheet FROM pers_clerk;
REVOKE CREATE CLUSTER FROM pers;
AUDIT INSERT, UPDATE, DELETE ON employee BY ACCESS WHENEVER NOT SUCCESSFUL;
AUDIT ALTER, GRANT ON DEFAULT BY SESSION;
NOAUDIT ALL ON project;

DROP TRIGGER project_change;
DROP PROCEDURE close_finished_projects;
DROP SYNONYM dept;
DROP SEQUENCE project_no_seq;
DROP VIEW org_chart;
DROP TABLE bad_rows CASCADE CONSTRAINTS;
DROP CLUSTER code_cluster INCLUDING TABLES CASCADE CONSTRAINTS;
DROP TABLESPACE pers_archive INCLUDING CONTENTS;

SPOOL OFF
EXIT
