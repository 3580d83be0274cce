/*
 * Patient admissions database, Ingres 6.4.
 * Run through the terminal monitor: sql hospdb < admissions.sql
 */
create table ward (
    ward_code      char(4)       not null not default,
    ward_name      varchar(30)   not null with default,
    beds           smallint      not null with default,
    wing           char(10)      with null
) with journaling, noduplicates
\p\g

create table consultant (
    cons_id        integer       not null not default,
    surname        varchar(30)   not null,
    forename       varchar(20)   not null with default,
    specialty      char(4)       not null with default,
    bleep          smallint
) with journaling,
       location = (ii_database, hosp_loc2)
\p\g

create table patient (
    patient_no     integer       not null not default,
    surname        varchar(30)   not null,
    forename       varchar(30)   not null with default,
    born           date          not null,
    sex            char(1)       not null with default,
    gp_code        char(6)       with null,
    registered     date          not null with default
) with journaling, duplicates
\p\g

create table admission (
    admission_no   integer       not null not default,
    patient_no     integer       not null,
    ward_code      char(4)       not null,
    cons_id        integer       not null,
    admitted       date          not null,
    discharged     date          with null,
    reason         varchar(200)  not null with default
) with journaling
\p\g

create table bed (
    ward_code      char(4)       not null,
    bed_no         smallint      not null,
    admission_no   integer       with null
) with nojournaling
\p\g

create table drug (
    drug_code      char(8)       not null not default,
    drug_name      varchar(40)   not null,
    unit           char(6)       not null with default
)
\p\g

create table prescription (
    admission_no   integer       not null,
    drug_code      char(8)       not null,
    dose           float4        not null,
    started        date          not null,
    stopped        date          with null
) with journaling
\p\g

create table theatre (
    theatre_no     smallint      not null not default,
    theatre_name   varchar(30)   not null with default
)
\p\g

create table operation (
    operation_no   integer       not null not default,
    admission_no   integer       not null,
    theatre_no     smallint      not null,
    cons_id        integer       not null,
    performed      date          not null,
    notes          varchar(500)  not null with default
) with journaling
\p\g

create table specialty (
    specialty      char(4)       not null not default,
    description    varchar(40)   not null with default
)
\p\g

create table gp_practice (
    gp_code        char(6)       not null not default,
    practice       varchar(40)   not null,
    phone          char(15)      with null
)
\p\g

create table audit_trail (
    changed        date          not null with default,
    changed_by     char(24)      not null with default,
    table_name     char(24)      not null,
    key_value      integer       not null
) with nojournaling, duplicates
\p\g

/* Storage structures: the large tables hashed or in btrees on their keys. */
modify ward to btree unique on ward_code with fillfactor = 80
\p\g
modify patient to btree unique on patient_no asc
       with fillfactor = 70, leaffill = 60, nonleaffill = 80,
            location = (ii_database, hosp_loc2)
\p\g
modify admission to hash unique on admission_no with minpages = 64, maxpages = 4096
\p\g
modify bed to isam unique on ward_code, bed_no
\p\g
modify drug to cbtree unique on drug_code with compression = (key, data)
\p\g
modify prescription to btree on admission_no, drug_code
\p\g
modify audit_trail to heap with compression
\p\g
modify specialty to hash
\p\g

create unique index consx1 on consultant (cons_id)
       with structure = btree, fillfactor = 90
\p\g
create index patx2 on patient (surname, forename)
       with structure = isam, key = (surname), location = (hosp_loc2)
\p\g
create index admx2 on admission (patient_no, admitted)
\p\g
create index opx1 on operation (admission_no)
       with structure = hash, minpages = 32
\p\g
create unique index theatx1 on theatre (theatre_no asc)
\p\g

/* Integrities the DBMS checks on every change. */
create integrity on ward is beds >= 0
\p\g
create integrity on patient is sex in ('M', 'F', 'U')
\p\g
create integrity on admission is discharged is null or discharged >= admitted
\p\g
create integrity on prescription is dose > 0 and (stopped is null or stopped >= started)
\p\g

/* Referential integrity through database procedures and rules. */
create procedure admission_ri (patient_no integer not null, ward_code char(4) not null)
as
declare
    msg     varchar(80) not null;
    found   integer not null;
begin
    select count(*) into :found from patient where patient_no = :patient_no;
    if found = 0 then
        msg = 'Patient ' + varchar(:patient_no) + ' does not exist';
        raise error 1001 :msg;
        return;
    endif;
    select count(distinct ward_code) into :found from ward
     where ward_code = :ward_code and ward_name not like '%\_CLOSED' escape '\';
    if found = 0 then
        raise error 1002 'Ward does not exist';
    endif;
end
\p\g

create rule admission_ins after insert into admission
       execute procedure admission_ri (patient_no = new.patient_no, ward_code = new.ward_code)
\p\g

create rule admission_upd after update(patient_no, ward_code) of admission
       where old.patient_no <> new.patient_no or old.ward_code <> new.ward_code
       execute procedure admission_ri (patient_no = new.patient_no, ward_code = new.ward_code)
\p\g

create procedure patient_del (patient_no integer not null) as
begin
    delete from prescription
     where admission_no in (select admission_no from admission
                             where patient_no = :patient_no);
    delete from admission where patient_no = :patient_no;
end
\p\g

create rule patient_del after delete from patient
       referencing old as gone
       execute procedure patient_del (patient_no = gone.patient_no)
\p\g

create procedure log_change (tab char(24) not null, key_value integer not null) as
begin
    insert into audit_trail (changed, changed_by, table_name, key_value)
    values ('now', dbmsinfo('username'), :tab, :key_value);
end
\p\g

create rule ward_log after insert, update, delete on ward
       execute proc log_change (tab = 'ward', key_value = 0)
\p\g

create rule bed_check before update(admission_no) of bed
       referencing old as o new as n
       where n.admission_no is not null
       exec procedure log_change (tab = 'bed', key_value = n.admission_no)
\p\g

create procedure nightly as begin message 'nightly run'; end
\p\g

comment on table admission is 'One row per stay in hospital'
\p\g
comment on column admission.discharged is 'Null while the patient is on the ward'
\p\g

alter table gp_practice add column fax char(15) with null
\p\g

drop integrity on ward all
\p\g
drop integrity on prescription 1, 2
\p\g
drop rule bed_check
\p\g
drop procedure nightly
\p\g
drop index opx1, admx2
\p\g
drop table theatre
\p\g
drop audit_trail
\p\g
