-- TRIGGERS.SQL: the referential integrity triggers the modelling tool
-- generates for DEPARTMENT and its children EMPLOYEE (restrict), PROJECT
-- (cascade) and BUDGET_LINE (set null), with a custom trigger and a
-- default body.

create trigger tU_department after UPDATE on department
referencing old as oldrows new as newrows
for each row
-- Qorva Builtin 12 Mar 1996 10:15:00
-- UPDATE trigger on department
begin
  declare parent_updrstrct_err exception for sqlstate 'Parent Update Restrict';
  declare child_updrstrct_err exception for sqlstate 'Child Update Restrict';
  -- Qorva Builtin 12 Mar 1996 10:15:00
  -- department employs employee ON PARENT UPDATE RESTRICT
  if
    -- %JoinPKPK(oldrows,newrows," <> "," or ")
    oldrows.dept_no <> newrows.dept_no
  then
    if exists (
      select * from employee
      where
        -- %JoinFKPK(employee,oldrows," = "," and")
        employee.dept_no = oldrows.dept_no
    ) then
      signal parent_updrstrct_err;
    end if;
  end if;
  -- Qorva Builtin 12 Mar 1996 10:15:00
  -- department runs project ON PARENT UPDATE CASCADE
  if
    -- %JoinPKPK(oldrows,newrows," <> "," or ")
    oldrows.dept_no <> newrows.dept_no
  then
    update project
      set dept_no = newrows.dept_no
      where
        -- %JoinFKPK(project,oldrows," = "," and")
        project.dept_no = oldrows.dept_no;
  end if;
  -- Qorva Builtin 12 Mar 1996 10:15:00
  -- department funds budget_line ON PARENT UPDATE SET NULL
  if
    -- %JoinPKPK(oldrows,newrows," <> "," or ")
    oldrows.dept_no <> newrows.dept_no
  then
    update budget_line
      set dept_no = NULL
      where
        -- %JoinFKPK(budget_line,oldrows," = "," and")
        budget_line.dept_no = oldrows.dept_no;
  end if;
  -- Qorva Builtin 12 Mar 1996 10:15:00
  -- department occupies office ON PARENT UPDATE SET DEFAULT
  -- Application specific.  Left out intentionally.
-- Qorva Builtin 12 Mar 1996 10:15:00 
end;

create trigger tD_department after DELETE on department
referencing old as oldrows
for each row
-- Qorva Builtin 12 Mar 1996 10:15:00
-- DELETE trigger on department
begin
  declare parent_delrstrct_err exception for sqlstate 'Parent Delete Restrict';
  declare child_delrstrct_err exception for sqlstate 'Child Delete Restrict';
  -- Qorva Builtin 12 Mar 1996 10:15:00
  -- department employs employee ON PARENT DELETE RESTRICT
  if exists (
    select * from employee
    where
      -- %JoinFKPK(employee,oldrows," = "," and")
      employee.dept_no = oldrows.dept_no
  ) then
    signal parent_delrstrct_err;
  end if;
  -- Qorva Builtin 12 Mar 1996 10:15:00
  -- department runs project ON PARENT DELETE CASCADE
  delete from project
    where
      -- %JoinFKPK(project,oldrows," = "," and")
      project.dept_no = oldrows.dept_no;
  -- Qorva Builtin 12 Mar 1996 10:15:00
  -- department funds budget_line ON PARENT DELETE SET NULL
  update budget_line
    set dept_no = NULL
    where
      -- %JoinFKPK(budget_line,oldrows," = "," and")
      budget_line.dept_no = oldrows.dept_no;
  -- Qorva Builtin 12 Mar 1996 10:15:00
  -- department occupies office ON PARENT DELETE SET DEFAULT
  -- Application specific.  Left out intentionally.
-- Qorva Builtin 12 Mar 1996 10:15:00 
end;

create trigger tI_department after INSERT on department
referencing new as newrows
for each row
-- Qorva Builtin 12 Mar 1996 10:15:00
-- INSERT trigger on department
begin
  declare parent_insrstrct_err exception for sqlstate 'Parent Insert Restrict';
  declare child_insrstrct_err exception for sqlstate 'Child Insert Restrict';
  -- Qorva Builtin 12 Mar 1996 10:15:00
  -- department employs employee ON PARENT INSERT RESTRICT
  if not exists (
    select * from employee
    where
      -- %JoinFKPK(employee,newrows," = "," and")
      employee.dept_no = newrows.dept_no
  ) then
    signal parent_insrstrct_err;
  end if;
-- Qorva Builtin 12 Mar 1996 10:15:00 
end;

create trigger tI_employee after INSERT on employee
referencing new as newrows
for each row
-- Qorva Builtin 12 Mar 1996 10:15:00
-- INSERT trigger on employee
begin
  declare parent_insrstrct_err exception for sqlstate 'Parent Insert Restrict';
  declare child_insrstrct_err exception for sqlstate 'Child Insert Restrict';
  -- Qorva Builtin 12 Mar 1996 10:15:00
  -- department employs employee ON CHILD INSERT RESTRICT
  if
    -- %NotnullFK(newrows," is not null"," and")
    newrows.dept_no is not null and
    not exists (
      select * from department
      where
        -- %JoinFKPK(newrows,department," = "," and")
        newrows.dept_no = department.dept_no
    )
  then
    signal child_insrstrct_err;
  end if;
-- Qorva Builtin 12 Mar 1996 10:15:00 
end;

create trigger tI_project after INSERT on project
referencing new as newrows
for each row
-- Qorva Builtin 12 Mar 1996 10:15:00
-- INSERT trigger on project
begin
  declare parent_insrstrct_err exception for sqlstate 'Parent Insert Restrict';
  declare child_insrstrct_err exception for sqlstate 'Child Insert Restrict';
  -- Qorva Builtin 12 Mar 1996 10:15:00
  -- department runs project ON CHILD INSERT CASCADE
  if
    newrows.dept_no is not null and
    not exists (
      select * from department
      where newrows.dept_no = department.dept_no
    )
  then
    insert into department (dept_no)
      values (newrows.dept_no);
  end if;
-- Qorva Builtin 12 Mar 1996 10:15:00 
end;

create trigger tI_budget_line after INSERT on budget_line
referencing new as newrows
for each row
-- Qorva Builtin 12 Mar 1996 10:15:00
-- INSERT trigger on budget_line
begin
  declare parent_insrstrct_err exception for sqlstate 'Parent Insert Restrict';
  declare child_insrstrct_err exception for sqlstate 'Child Insert Restrict';
  -- Qorva Builtin 12 Mar 1996 10:15:00
  -- department funds budget_line ON CHILD INSERT SETNULL
  if not exists (
    select * from department
    where newrows.dept_no = department.dept_no
  ) then
    update budget_line
      set dept_no = NULL
      where budget_line.dept_no = newrows.dept_no;
  end if;
-- Qorva Builtin 12 Mar 1996 10:15:00 
end;

create trigger tU_employee after UPDATE on employee
referencing old as oldrows new as newrows
for each row
-- Qorva Builtin 12 Mar 1996 10:15:00
-- UPDATE trigger on employee
begin
  declare parent_updrstrct_err exception for sqlstate 'Parent Update Restrict';
  declare child_updrstrct_err exception for sqlstate 'Child Update Restrict';
  -- Qorva Builtin 12 Mar 1996 10:15:00
  -- department employs employee ON CHILD UPDATE RESTRICT
  if
    -- %NotnullFK(newrows," is not null"," and")
    newrows.dept_no is not null and
    not exists (
      select * from department
      where
        -- %JoinFKPK(newrows,department," = "," and")
        newrows.dept_no = department.dept_no
    )
  then
    signal child_updrstrct_err;
  end if;
-- Qorva Builtin 12 Mar 1996 10:15:00 
end;

create trigger tU_project after UPDATE on project
referencing old as oldrows new as newrows
for each row
-- Qorva Builtin 12 Mar 1996 10:15:00
-- UPDATE trigger on project
begin
  declare parent_updrstrct_err exception for sqlstate 'Parent Update Restrict';
  declare child_updrstrct_err exception for sqlstate 'Child Update Restrict';
  -- Qorva Builtin 12 Mar 1996 10:15:00
  -- department runs project ON CHILD UPDATE CASCADE
  if
    newrows.dept_no is not null and
    not exists (
      select * from department
      where newrows.dept_no = department.dept_no
    )
  then
    insert into department (dept_no)
      values (newrows.dept_no);
  end if;
-- Qorva Builtin 12 Mar 1996 10:15:00 
end;

create trigger tU_budget_line after UPDATE on budget_line
referencing old as oldrows new as newrows
for each row
-- Qorva Builtin 12 Mar 1996 10:15:00
-- UPDATE trigger on budget_line
begin
  declare parent_updrstrct_err exception for sqlstate 'Parent Update Restrict';
  declare child_updrstrct_err exception for sqlstate 'Child Update Restrict';
  -- Qorva Builtin 12 Mar 1996 10:15:00
  -- department funds budget_line ON CHILD UPDATE SETNULL
  if not exists (
    select * from department
    where newrows.dept_no = department.dept_no
  ) then
    update budget_line
      set dept_no = NULL
      where budget_line.dept_no = newrows.dept_no;
  end if;
-- Qorva Builtin 12 Mar 1996 10:15:00 
end;

create trigger tD_employee after DELETE on employee
referencing old as oldrows
for each row
-- Qorva Builtin 12 Mar 1996 10:15:00
-- DELETE trigger on employee
begin
  declare parent_delrstrct_err exception for sqlstate 'Parent Delete Restrict';
  declare child_delrstrct_err exception for sqlstate 'Child Delete Restrict';
  -- Qorva Builtin 12 Mar 1996 10:15:00
  -- department employs employee ON CHILD DELETE RESTRICT
  if exists (
    select * from department
    where
      -- %JoinFKPK(oldrows,department," = "," and")
      oldrows.dept_no = department.dept_no and
      not exists (
        select * from employee
        where employee.dept_no = department.dept_no
      )
  ) then
    signal child_delrstrct_err;
  end if;
-- Qorva Builtin 12 Mar 1996 10:15:00 
end;

create trigger tIU_employee_salary before INSERT, UPDATE on employee
referencing new as newrows
for each row
-- Qorva Builtin 12 Mar 1996 10:15:00
-- Custom trigger tIU_employee_salary on employee
begin
  declare salary_too_low exception for sqlstate 'Salary Too Low';
  if newrows.salary < 1000 then
    signal salary_too_low;
  end if;
end;

create trigger tD_project_default after DELETE on project
referencing old as oldrows new as newrows
for each row
-- Qorva Builtin 12 Mar 1996 10:15:00
-- Default body for tD_project_default on project
begin
  declare parent_updrstrct_err exception for sqlstate 'Parent Update Restrict';
  declare child_updrstrct_err exception for sqlstate 'Child Update Restrict';
  declare parent_delrstrct_err exception for sqlstate 'Parent Delete Restrict';
  declare child_delrstrct_err exception for sqlstate 'Child Delete Restrict';
  declare parent_insrstrct_err exception for sqlstate 'Parent Insert Restrict';
  declare child_insrstrct_err exception for sqlstate 'Child Insert Restrict';
  -- Qorva Builtin 12 Mar 1996 10:15:00
  -- project staffs assignment ON PARENT DELETE CASCADE
  delete from assignment
    where
      -- %JoinFKPK(assignment,oldrows," = "," and")
      assignment.project_no = oldrows.project_no;

  -- Qorva Builtin 12 Mar 1996 10:15:00
  -- department runs project ON CHILD DELETE CASCADE
  delete from department
    where
      -- %JoinFKPK(oldrows,department," = "," and")
      oldrows.dept_no = department.dept_no and
      not exists (
        select * from project
        where project.dept_no = department.dept_no
      );

-- Qorva Builtin 12 Mar 1996 10:15:00 
end;
