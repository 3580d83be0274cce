-- The shared statements for Rdb, whose table has SOME and DATE.
CREATE TABLE employees (
  employee_id CHAR(5) NOT NULL,
  last_name   VARCHAR(14),
  birthday    DATE,
  status_code CHAR(1) DEFAULT '1',
  CONSTRAINT employees_pk PRIMARY KEY (employee_id)
);
CREATE TABLE salary_history (
  employee_id   CHAR(5) REFERENCES employees (employee_id),
  salary_amount INTEGER CHECK (salary_amount > 0),
  CONSTRAINT salary_ck CHECK (salary_amount < SOME (SELECT salary_amount FROM salary_history))
);
CREATE UNIQUE INDEX emp_last_name ON employees (last_name);
CREATE VIEW current_salary (employee_id, salary) AS
  SELECT s.employee_id, s.salary_amount FROM salary_history s
  WHERE s.salary_amount >= ALL (SELECT salary_amount FROM salary_history);
DROP TABLE salary_history;
