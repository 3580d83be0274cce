/* The referential-integrity procedures and rules that the Ingres trigger
   templates give for table admission (child of patient, ward and
   consultant; parent of prescription and operation), macros expanded. */

create procedure pU_admission (
  oadmission_no integer, opatient_no integer, oward_code char(4), ocons_id integer,
  oadmitted date, odischarged date, oreason varchar(200),
  nadmission_no integer, npatient_no integer, nward_code char(4), ncons_id integer,
  nadmitted date, ndischarged date, nreason varchar(200)
) as
/* Qorva Builtin 12 Mar 1996 10:41 */
/* UPDATE procedure on admission */
declare
  numrows integer not null;
begin
  /* Qorva Builtin 12 Mar 1996 10:41 */
  /* admission is treated with prescription ON PARENT UPDATE RESTRICT */
  if oadmission_no <> nadmission_no then
    select count(*) into :numrows
      from prescription
      where
        prescription.admission_no = :oadmission_no;
    if numrows > 0 then
      raise error 30005
        'Cannot UPDATE "admission" because "prescription" exists.';
    endif;
  endif;
  /* Qorva Builtin 12 Mar 1996 10:41 */
  /* admission is done in operation ON PARENT UPDATE CASCADE */
  if oadmission_no <> nadmission_no then
    update operation
      set admission_no = :nadmission_no
      where
        operation.admission_no = :oadmission_no;
  endif;
  /* Qorva Builtin 12 Mar 1996 10:41 */
  /* patient has admission ON CHILD UPDATE RESTRICT */
  if npatient_no is not null then
    select count(*) into :numrows
      from patient
      where
        patient.patient_no = :npatient_no;
    if numrows = 0 then
      raise error 30007
        'Cannot UPDATE "admission" because "patient" does not exist.';
    endif;
  endif;
  /* Qorva Builtin 12 Mar 1996 10:41 */
  /* ward takes admission ON CHILD UPDATE CASCADE */
  if nward_code is not null then
    select count(*) into :numrows
      from ward
      where
        ward.ward_code = :nward_code;
    if numrows = 0 then
      insert into ward (ward_code)
        values (:nward_code);
    endif;
  endif;
  /* Qorva Builtin 12 Mar 1996 10:41 */
  /* consultant treats admission ON CHILD UPDATE SETNULL */
  select count(*) into :numrows
    from consultant
    where
      consultant.cons_id = :ncons_id;
  if numrows = 0 then
    update admission
      set cons_id = NULL
      where
        admission.cons_id = :ncons_id;
  endif;
end;
create rule rU_admission after UPDATE of admission
/* Qorva Builtin 12 Mar 1996 10:41 */
/* UPDATE rule on admission */
  execute procedure pU_admission (
    oadmission_no = old.admission_no, opatient_no = old.patient_no, oward_code = old.ward_code,
    ocons_id = old.cons_id, oadmitted = old.admitted, odischarged = old.discharged,
    oreason = old.reason,
    nadmission_no = new.admission_no, npatient_no = new.patient_no, nward_code = new.ward_code,
    ncons_id = new.cons_id, nadmitted = new.admitted, ndischarged = new.discharged,
    nreason = new.reason
  );

create procedure pD_admission (
  oadmission_no integer, opatient_no integer, oward_code char(4), ocons_id integer,
  oadmitted date, odischarged date, oreason varchar(200)
) as
/* Qorva Builtin 12 Mar 1996 10:41 */
/* DELETE procedure on admission */
declare
  numrows integer not null;
begin
  /* Qorva Builtin 12 Mar 1996 10:41 */
  /* admission is treated with prescription ON PARENT DELETE RESTRICT */
  select count(*) into :numrows
    from prescription
    where
      prescription.admission_no = :oadmission_no;
  if numrows > 0 then
    raise error 30001
      'Cannot DELETE "admission" because "prescription" exists.';
  endif;
  /* Qorva Builtin 12 Mar 1996 10:41 */
  /* admission is done in operation ON PARENT DELETE CASCADE */
  delete from operation
    where
      operation.admission_no = :oadmission_no;
  /* Qorva Builtin 12 Mar 1996 10:41 */
  /* patient has admission ON CHILD DELETE RESTRICT */
  select count(*) into :numrows
    from patient
    where
      patient.patient_no = :opatient_no and
      not exists (
        select * from admission
        where
          /* %JoinFKPK(admission,patient," = "," and") */
          admission.patient_no = patient.patient_no
      );
  if numrows > 0 then
    raise error 30010
      'Cannot DELETE last "admission" because "patient" exists.';
  endif;
  /* Qorva Builtin 12 Mar 1996 10:41 */
  /* ward takes admission ON CHILD DELETE CASCADE */
  delete from ward
    where
      ward.ward_code = :oward_code and
      not exists (
        select * from admission
        where
          /* %JoinFKPK(admission,ward," = "," and") */
          admission.ward_code = ward.ward_code
      );
end;
create rule rD_admission after DELETE from admission
/* Qorva Builtin 12 Mar 1996 10:41 */
/* DELETE rule on admission */
  execute procedure pD_admission (
    oadmission_no = old.admission_no, opatient_no = old.patient_no, oward_code = old.ward_code,
    ocons_id = old.cons_id, oadmitted = old.admitted, odischarged = old.discharged,
    oreason = old.reason
  );

create procedure pI_admission (
  nadmission_no integer, npatient_no integer, nward_code char(4), ncons_id integer,
  nadmitted date, ndischarged date, nreason varchar(200)
) as
/* Qorva Builtin 12 Mar 1996 10:41 */
/* INSERT procedure on admission */
declare
  numrows integer not null;
begin
  /* Qorva Builtin 12 Mar 1996 10:41 */
  /* patient has admission ON CHILD INSERT RESTRICT */
  if npatient_no is not null then
    select count(*) into :numrows
      from patient
      where
        patient.patient_no = :npatient_no;
    if numrows = 0 then
      raise error 30002
        'Cannot INSERT "admission" because "patient" does not exist.';
    endif;
  endif;
  /* Qorva Builtin 12 Mar 1996 10:41 */
  /* ward takes admission ON CHILD INSERT CASCADE */
  if nward_code is not null then
    select count(*) into :numrows
      from ward
      where
        ward.ward_code = :nward_code;
    if numrows = 0 then
      insert into ward (ward_code)
        values (:nward_code);
    endif;
  endif;
  /* Qorva Builtin 12 Mar 1996 10:41 */
  /* consultant treats admission ON CHILD INSERT SETNULL */
  select count(*) into :numrows
    from consultant
    where
      consultant.cons_id = :ncons_id;
  if numrows = 0 then
    update admission
      set cons_id = NULL
      where
        admission.cons_id = :ncons_id;
  endif;
  /* Qorva Builtin 12 Mar 1996 10:41 */
  /* admission is treated with prescription ON PARENT INSERT RESTRICT */
  select count(*) into :numrows
    from prescription
    where
      prescription.admission_no = :nadmission_no;
  if numrows = 0 then
    raise error 30011
      'Cannot INSERT "admission" because "prescription" does not exist.';
  endif;
  /* Qorva Builtin 12 Mar 1996 10:41 */
  /* admission is done in operation ON PARENT INSERT SET DEFAULT */
  /* Application specific.  Left out intentionally. */
end;
create rule rI_admission after INSERT into admission
/* Qorva Builtin 12 Mar 1996 10:41 */
/* INSERT rule on admission */
  execute procedure pI_admission (
    nadmission_no = new.admission_no, npatient_no = new.patient_no, nward_code = new.ward_code,
    ncons_id = new.cons_id, nadmitted = new.admitted, ndischarged = new.discharged,
    nreason = new.reason
  );

create procedure pDefault_admission (
  oadmission_no integer, opatient_no integer, oward_code char(4), ocons_id integer,
  oadmitted date, odischarged date, oreason varchar(200),
  nadmission_no integer, npatient_no integer, nward_code char(4), ncons_id integer,
  nadmitted date, ndischarged date, nreason varchar(200)
) as
/* Qorva Builtin 12 Mar 1996 10:41 */
/* Default body for Default_admission on admission */
declare
  numrows integer not null;
begin
  /* Qorva Builtin 12 Mar 1996 10:41 */
  /* consultant treats admission ON CHILD UPDATE SETNULL */
  select count(*) into :numrows
    from consultant
    where
      consultant.cons_id = :ncons_id;
  if numrows = 0 then
    update admission
      set cons_id = NULL
      where
        admission.cons_id = :ncons_id;
  endif;
  /* Qorva Builtin 12 Mar 1996 10:41 */
  /* admission is treated with prescription ON PARENT UPDATE SET NULL */
  if oadmission_no <> nadmission_no then
    update prescription
      set admission_no = NULL
      where
        prescription.admission_no = :oadmission_no;
  endif;
  /* Qorva Builtin 12 Mar 1996 10:41 */
  /* admission is done in operation ON PARENT DELETE SET NULL */
  update operation
    set admission_no = NULL
    where
      operation.admission_no = :oadmission_no;
end;
create rule rDefault_admission after INSERT, UPDATE, DELETE on admission
/* Qorva Builtin 12 Mar 1996 10:41 */
/* Default rule for Default_admission on admission */
  execute procedure pDefault_admission (
    oadmission_no = old.admission_no, opatient_no = old.patient_no, oward_code = old.ward_code,
    ocons_id = old.cons_id, oadmitted = old.admitted, odischarged = old.discharged,
    oreason = old.reason,
    nadmission_no = new.admission_no, npatient_no = new.patient_no, nward_code = new.ward_code,
    ncons_id = new.cons_id, nadmitted = new.admitted, ndischarged = new.discharged,
    nreason = new.reason
  );

create procedure tDischarge_admission (
  oadmission_no integer, opatient_no integer, oward_code char(4), ocons_id integer,
  oadmitted date, odischarged date, oreason varchar(200),
  nadmission_no integer, npatient_no integer, nward_code char(4), ncons_id integer,
  nadmitted date, ndischarged date, nreason varchar(200)
) as
/* Qorva Builtin 12 Mar 1996 10:41 */
/* Custom procedure tDischarge_admission on admission */
declare
  numrows integer not null;
begin
  if ndischarged is not null and odischarged is null then
    update bed set admission_no = NULL where admission_no = :nadmission_no;
  endif;
end;
create rule rDischarge_admission after update(discharged) of admission
  execute procedure tDischarge_admission (
    oadmission_no = old.admission_no, opatient_no = old.patient_no, oward_code = old.ward_code,
    ocons_id = old.cons_id, oadmitted = old.admitted, odischarged = old.discharged,
    oreason = old.reason,
    nadmission_no = new.admission_no, npatient_no = new.patient_no, nward_code = new.ward_code,
    ncons_id = new.cons_id, nadmitted = new.admitted, ndischarged = new.discharged,
    nreason = new.reason
  );
