-- TRIGGERS.SQL: the referential integrity triggers the modelling tool
-- generates for DEPARTMENT and its children EMPLOYEE (restrict), PROJECT
-- (cascade) and BUDGET_LINE (set null), with a custom trigger and a
-- default body.

create trigger tU_department after UPDATE on department
  -- Qorva Builtin 12 Mar 1996 10:15:00
  -- UPDATE trigger on department
  referencing old as oldrows new as newrows
  -- Qorva Builtin 12 Mar 1996 10:15:00
  -- department employs employee ON PARENT UPDATE RESTRICT
  when (
    (oldrows.dept_no <> newrows.dept_no) and
    exists (
      select * from employee
      where employee.dept_no = oldrows.dept_no
    )
  )
    (error)
  for each row
  -- Qorva Builtin 12 Mar 1996 10:15:00
  -- department runs project ON PARENT UPDATE CASCADE
  when (oldrows.dept_no <> newrows.dept_no)
    (update project
       set dept_no = newrows.dept_no
       where project.dept_no = oldrows.dept_no)
  for each row
  -- Qorva Builtin 12 Mar 1996 10:15:00
  -- department funds budget_line ON PARENT UPDATE SET NULL
  when (oldrows.dept_no <> newrows.dept_no)
    (update budget_line
       set dept_no = NULL
       where budget_line.dept_no = oldrows.dept_no)
  for each row
-- Qorva Builtin 12 Mar 1996 10:15:00
-- department occupies office ON PARENT UPDATE SET DEFAULT
-- Application specific.  Left out intentionally.
;

create trigger tD_department before DELETE on department
  -- Qorva Builtin 12 Mar 1996 10:15:00
  -- DELETE trigger on department
  referencing old as oldrows
  -- Qorva Builtin 12 Mar 1996 10:15:00
  -- department employs employee ON PARENT DELETE RESTRICT
  when (
    exists (
      select * from employee
      where employee.dept_no = oldrows.dept_no
    )
  )
    (error)
  for each row
  -- Qorva Builtin 12 Mar 1996 10:15:00
  -- department runs project ON PARENT DELETE CASCADE
    (delete from project
       where project.dept_no = oldrows.dept_no)
  for each row
  -- Qorva Builtin 12 Mar 1996 10:15:00
  -- department funds budget_line ON PARENT DELETE SET NULL
    (update budget_line
       set dept_no = NULL
       where budget_line.dept_no = oldrows.dept_no)
  for each row
-- Qorva Builtin 12 Mar 1996 10:15:00
-- department occupies office ON PARENT DELETE SET DEFAULT
-- Application specific.  Left out intentionally.
;

create trigger tI_department after INSERT on department
  -- Qorva Builtin 12 Mar 1996 10:15:00
  -- INSERT trigger on department
  referencing new as newrows
  -- Qorva Builtin 12 Mar 1996 10:15:00
  -- department employs employee ON PARENT INSERT RESTRICT
  when (
    not exists (
      select * from employee
      where employee.dept_no = newrows.dept_no
    )
  )
    (error)
  for each row
;

create trigger tI_employee after INSERT on employee
  -- Qorva Builtin 12 Mar 1996 10:15:00
  -- INSERT trigger on employee
  referencing new as newrows
  -- Qorva Builtin 12 Mar 1996 10:15:00
  -- department employs employee ON CHILD INSERT RESTRICT
  when (
    newrows.dept_no is not null and
    not exists (
      select * from department
      where newrows.dept_no = department.dept_no
    )
  )
    (error)
  for each row
;

create trigger tI_project after INSERT on project
  -- Qorva Builtin 12 Mar 1996 10:15:00
  -- INSERT trigger on project
  referencing new as newrows
  -- Qorva Builtin 12 Mar 1996 10:15:00
  -- department runs project ON CHILD INSERT CASCADE
  when (
    newrows.dept_no is not null and
    not exists (
      select * from department
      where newrows.dept_no = department.dept_no
    )
  )
    (insert into department (dept_no)
       values (newrows.dept_no))
  for each row
;

create trigger tI_budget_line after INSERT on budget_line
  -- Qorva Builtin 12 Mar 1996 10:15:00
  -- INSERT trigger on budget_line
  referencing new as newrows
  -- Qorva Builtin 12 Mar 1996 10:15:00
  -- department funds budget_line ON CHILD INSERT SETNULL
  when (
    not exists (
      select * from department
      where newrows.dept_no = department.dept_no
    )
  )
    (update budget_line
       set dept_no = NULL
       where budget_line.dept_no = newrows.dept_no)
  for each row
;

create trigger tU_employee after UPDATE on employee
  -- Qorva Builtin 12 Mar 1996 10:15:00
  -- UPDATE trigger on employee
  referencing old as oldrows new as newrows
  -- Qorva Builtin 12 Mar 1996 10:15:00
  -- department employs employee ON CHILD UPDATE RESTRICT
  when (
    newrows.dept_no is not null and
    not exists (
      select * from department
      where newrows.dept_no = department.dept_no
    )
  )
    (error)
  for each row
;

create trigger tU_project after UPDATE on project
  -- Qorva Builtin 12 Mar 1996 10:15:00
  -- UPDATE trigger on project
  referencing old as oldrows new as newrows
  -- Qorva Builtin 12 Mar 1996 10:15:00
  -- department runs project ON CHILD UPDATE CASCADE
  when (
    newrows.dept_no is not null and
    not exists (
      select * from department
      where newrows.dept_no = department.dept_no
    )
  )
    (insert into department (dept_no)
       values (newrows.dept_no))
  for each row
;

create trigger tU_budget_line after UPDATE on budget_line
  -- Qorva Builtin 12 Mar 1996 10:15:00
  -- UPDATE trigger on budget_line
  referencing old as oldrows new as newrows
  -- Qorva Builtin 12 Mar 1996 10:15:00
  -- department funds budget_line ON CHILD UPDATE SETNULL
  when (
    not exists (
      select * from department
      where newrows.dept_no = department.dept_no
    )
  )
    (update budget_line
       set dept_no = NULL
       where budget_line.dept_no = newrows.dept_no)
  for each row
;

create trigger tD_employee before DELETE on employee
  -- Qorva Builtin 12 Mar 1996 10:15:00
  -- DELETE trigger on employee
  referencing old as oldrows
  -- Qorva Builtin 12 Mar 1996 10:15:00
  -- department employs employee ON CHILD DELETE RESTRICT
  -- The trigger runs before the delete: the row being deleted is still there.
  when (
    exists (
      select * from department
      where oldrows.dept_no = department.dept_no
    ) and
    (select count(*) from employee
      where dept_no = oldrows.dept_no) = 1
  )
    (error)
  for each row
;

create trigger tI_employee_salary before INSERT on employee
  -- Qorva Builtin 12 Mar 1996 10:15:00
  -- Custom trigger tI_employee_salary on employee
  referencing new as newrows
  when (newrows.salary < 1000)
    (error)
  for each row
;

create trigger tD_project_default after DELETE on project
  -- Qorva Builtin 12 Mar 1996 10:15:00
  -- Default body for tD_project_default on project
  referencing old as oldrows new as newrows
  -- Qorva Builtin 12 Mar 1996 10:15:00
  -- project staffs assignment ON PARENT DELETE CASCADE
    (delete from assignment
       where assignment.project_no = oldrows.project_no)
  for each row

  -- Qorva Builtin 12 Mar 1996 10:15:00
  -- department runs project ON CHILD DELETE CASCADE
  -- The trigger runs before the delete: the row being deleted is still there.
  when (
    (select count(*) from project
      where dept_no = oldrows.dept_no) = 1
  )
    (delete from department
       where oldrows.dept_no = department.dept_no)
  for each row

;
