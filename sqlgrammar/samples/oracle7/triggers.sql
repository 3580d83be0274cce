REM TRIGGERS.SQL - the referential integrity triggers the modelling tool
REM generates for DEPARTMENT and its children EMPLOYEE (restrict), PROJECT
REM (cascade) and BUDGET_LINE (set null), with a custom trigger and a
REM default body. Each PL/SQL block ends at its "/" line.

create trigger tU_department after UPDATE on department for each row
-- Qorva Builtin 12 Mar 1996 10:15:00
-- UPDATE trigger on department
declare numrows INTEGER;
begin
  /* Qorva Builtin 12 Mar 1996 10:15:00 */
  /* department employs employee ON PARENT UPDATE RESTRICT */
  if
    /* %JoinPKPK(:old,:new," <> "," or ") */
    :old.dept_no <> :new.dept_no
  then
    select count(*) into numrows
      from employee
      where
        /*  %JoinFKPK(employee,:old," = "," and") */
        employee.dept_no = :old.dept_no;
    if (numrows > 0)
    then
      raise_application_error(
        -20005,
        'Cannot UPDATE "department" because "employee" exists.'
      );
    end if;
  end if;
  /* Qorva Builtin 12 Mar 1996 10:15:00 */
  /* department runs project ON PARENT UPDATE CASCADE */
  if
    /* %JoinPKPK(:old,:new," <> "," or ") */
    :old.dept_no <> :new.dept_no
  then
    update project
      set dept_no = :new.dept_no
      where
        /*  %JoinFKPK(project,:old," = "," and") */
        project.dept_no = :old.dept_no;
  end if;
  /* Qorva Builtin 12 Mar 1996 10:15:00 */
  /* department funds budget_line ON PARENT UPDATE SET NULL */
  if
    /* %JoinPKPK(:old,:new," <> "," or ") */
    :old.dept_no <> :new.dept_no
  then
    update budget_line
      set
        /* %SetFK(budget_line,NULL) */
        dept_no = NULL
      where
        /* %JoinFKPK(budget_line,:old," = "," and") */
        budget_line.dept_no = :old.dept_no;
  end if;
/* Qorva Builtin 12 Mar 1996 10:15:00 */
/* department occupies office ON PARENT UPDATE SET DEFAULT */
/* Application specific.  Left out intentionally. */
-- Qorva Builtin 12 Mar 1996 10:15:00
end;
/

create trigger tD_department after DELETE on department for each row
-- Qorva Builtin 12 Mar 1996 10:15:00
-- DELETE trigger on department
declare numrows INTEGER;
begin
    /* Qorva Builtin 12 Mar 1996 10:15:00 */
    /* department employs employee ON PARENT DELETE RESTRICT */
    select count(*) into numrows
      from employee
      where
        /*  %JoinFKPK(employee,:old," = "," and") */
        employee.dept_no = :old.dept_no;
    if (numrows > 0)
    then
      raise_application_error(
        -20001,
        'Cannot DELETE "department" because "employee" exists.'
      );
    end if;
    /* Qorva Builtin 12 Mar 1996 10:15:00 */
    /* department runs project ON PARENT DELETE CASCADE */
    delete from project
      where
        /*  %JoinFKPK(project,:old," = "," and") */
        project.dept_no = :old.dept_no;
    /* Qorva Builtin 12 Mar 1996 10:15:00 */
    /* department funds budget_line ON PARENT DELETE SET NULL */
    update budget_line
      set
        /* %SetFK(budget_line,NULL) */
        dept_no = NULL
      where
        /* %JoinFKPK(budget_line,:old," = "," and") */
        budget_line.dept_no = :old.dept_no;
/* Qorva Builtin 12 Mar 1996 10:15:00 */
/* department occupies office ON PARENT DELETE SET DEFAULT */
/* Application specific.  Left out intentionally. */
-- Qorva Builtin 12 Mar 1996 10:15:00
end;
/

create trigger tI_department after INSERT on department for each row
-- Qorva Builtin 12 Mar 1996 10:15:00
-- INSERT trigger on department
declare numrows INTEGER;
begin
  /* Qorva Builtin 12 Mar 1996 10:15:00 */
  /* department employs employee ON PARENT INSERT RESTRICT */
  select count(*) into numrows
    from employee
    where
      /* %JoinFKPK(employee,:new," = "," and") */
      employee.dept_no = :new.dept_no;
  if (numrows = 0)
  then
    raise_application_error(
      -20011,
      'Cannot INSERT "department" because "employee" does not exist.'
    );
  end if;
-- Qorva Builtin 12 Mar 1996 10:15:00
end;
/

create trigger tI_employee after INSERT on employee for each row
-- Qorva Builtin 12 Mar 1996 10:15:00
-- INSERT trigger on employee
declare numrows INTEGER;
begin
    /* Qorva Builtin 12 Mar 1996 10:15:00 */
    /* department employs employee ON CHILD INSERT RESTRICT */
    select count(*) into numrows
      from department
      where
        /* %JoinFKPK(:new,department," = "," and") */
        :new.dept_no = department.dept_no;
    if (
      /* %NotnullFK(:new," is not null"," and") */
      :new.dept_no is not null and
      numrows = 0
    )
    then
      raise_application_error(
        -20002,
        'Cannot INSERT "employee" because "department" does not exist.'
      );
    end if;
-- Qorva Builtin 12 Mar 1996 10:15:00
end;
/

create trigger tI_project after INSERT on project for each row
-- Qorva Builtin 12 Mar 1996 10:15:00
-- INSERT trigger on project
declare numrows INTEGER;
begin
    /* Qorva Builtin 12 Mar 1996 10:15:00 */
    /* department runs project ON CHILD INSERT CASCADE */
    select count(*) into numrows
      from department
      where
        /* %JoinFKPK(:new,department," = "," and") */
        :new.dept_no = department.dept_no;
    if (
      /* %NotnullFK(:new," is not null"," and") */
      :new.dept_no is not null and
      numrows = 0
    )
    then
      insert into department (dept_no)
        values (:new.dept_no);
    end if;
-- Qorva Builtin 12 Mar 1996 10:15:00
end;
/

create trigger tI_budget_line after INSERT on budget_line for each row
-- Qorva Builtin 12 Mar 1996 10:15:00
-- INSERT trigger on budget_line
declare numrows INTEGER;
begin
    /* Qorva Builtin 12 Mar 1996 10:15:00 */
    /* department funds budget_line ON CHILD INSERT SETNULL */
    select count(*) into numrows
      from department
      where
        /* %JoinFKPK(:new,department," = "," and") */
        :new.dept_no = department.dept_no;
    if (numrows = 0)
    then
      update budget_line
        set
          /* %SetFK(budget_line,NULL) */
          dept_no = NULL
        where
          /* %JoinPKPK(budget_line,:new," = "," and") */
          budget_line.dept_no = :new.dept_no;
    end if;
-- Qorva Builtin 12 Mar 1996 10:15:00
end;
/

create trigger tU_employee after UPDATE on employee for each row
-- Qorva Builtin 12 Mar 1996 10:15:00
-- UPDATE trigger on employee
declare numrows INTEGER;
begin
  /* Qorva Builtin 12 Mar 1996 10:15:00 */
  /* department employs employee ON CHILD UPDATE RESTRICT */
  select count(*) into numrows
    from department
    where
      /* %JoinFKPK(:new,department," = "," and") */
      :new.dept_no = department.dept_no;
  if (
    /* %NotnullFK(:new," is not null"," and") */
    :new.dept_no is not null and
    numrows = 0
  )
  then
    raise_application_error(
      -20007,
      'Cannot UPDATE "employee" because "department" does not exist.'
    );
  end if;
-- Qorva Builtin 12 Mar 1996 10:15:00
end;
/

create trigger tU_project after UPDATE on project for each row
-- Qorva Builtin 12 Mar 1996 10:15:00
-- UPDATE trigger on project
declare numrows INTEGER;
begin
  /* Qorva Builtin 12 Mar 1996 10:15:00 */
  /* department runs project ON CHILD UPDATE CASCADE */
  select count(*) into numrows
    from department
    where
      /* %JoinFKPK(:new,department," = "," and") */
      :new.dept_no = department.dept_no;
  if (
    /* %NotnullFK(:new," is not null"," and") */
    :new.dept_no is not null and
    numrows = 0
  )
  then
    insert into department (dept_no)
      values (:new.dept_no);
  end if;
-- Qorva Builtin 12 Mar 1996 10:15:00
end;
/

create trigger tU_budget_line after UPDATE on budget_line for each row
-- Qorva Builtin 12 Mar 1996 10:15:00
-- UPDATE trigger on budget_line
declare numrows INTEGER;
begin
  /* Qorva Builtin 12 Mar 1996 10:15:00 */
  /* department funds budget_line ON CHILD UPDATE SETNULL */
  select count(*) into numrows
    from department
    where
      /* %JoinFKPK(:new,department," = "," and") */
      :new.dept_no = department.dept_no;
  if (numrows = 0)
  then
    update budget_line
      set
        /* %SetFK(budget_line,NULL) */
        dept_no = NULL
      where
        /* %JoinPKPK(budget_line,:new," = "," and") */
        budget_line.dept_no = :new.dept_no;
  end if;
-- Qorva Builtin 12 Mar 1996 10:15:00
end;
/

create trigger tD_employee after DELETE on employee for each row
-- Qorva Builtin 12 Mar 1996 10:15:00
-- DELETE trigger on employee
declare numrows INTEGER;
begin
    /* Qorva Builtin 12 Mar 1996 10:15:00 */
    /* department employs employee ON CHILD DELETE RESTRICT */
    select count(*) into numrows
      from department
      where
        /* %JoinFKPK(:old,department," = "," and") */
        :old.dept_no = department.dept_no and
        not exists (
          select * from employee
          where
            /* %JoinFKPK(employee,department," = "," and") */
            employee.dept_no = department.dept_no
        );
    if (numrows > 0)
    then
      raise_application_error(
        -20010,
        'Cannot DELETE last "employee" because "department" exists.'
      );
    end if;
-- Qorva Builtin 12 Mar 1996 10:15:00
end;
/

create trigger tU_employee_salary before UPDATE on employee
referencing old as old new as new
for each row
-- Qorva Builtin 12 Mar 1996 10:15:00
-- Custom trigger tU_employee_salary on employee
begin
  if :new.salary < :old.salary then
    raise_application_error(-20020, 'Salaries are not lowered');
  end if;
end;
/

create trigger tD_project_default after DELETE on project for each row
-- Qorva Builtin 12 Mar 1996 10:15:00
-- Default body for tD_project_default on project
declare numrows INTEGER;
begin
    /* Qorva Builtin 12 Mar 1996 10:15:00 */
    /* project staffs assignment ON PARENT DELETE CASCADE */
    delete from assignment
      where
        /*  %JoinFKPK(assignment,:old," = "," and") */
        assignment.project_no = :old.project_no;

    /* Qorva Builtin 12 Mar 1996 10:15:00 */
    /* department runs project ON CHILD DELETE CASCADE */
    delete from department
      where
        /* %JoinFKPK(:old,department," = "," and") */
        :old.dept_no = department.dept_no and
        not exists (
          select * from project
          where
            /* %JoinFKPK(project,department," = "," and") */
            project.dept_no = department.dept_no
        );

-- Qorva Builtin 12 Mar 1996 10:15:00
end;
/
