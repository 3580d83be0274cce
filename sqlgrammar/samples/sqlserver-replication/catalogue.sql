/*
 * PARTS: the spare parts catalogue, published from head office to the
 * branches (SQL Server 6.5). Identity values, checks, keys and triggers
 * leave the rows that replication brings alone.
 */
use master
go
disk init name = 'parts_dev', physname = 'e:\mssql\data\parts.dat',
    vdevno = 7, size = 51200
go
create database parts on parts_dev = 100 log on parts_log = 20
go
use parts
go

exec sp_addtype part_no, 'char(12)', 'not null'
go
exec sp_addtype quantity, 'int', nonull
go
create default zero_qty as 0
go
create rule not_negative as @qty >= 0
go
create rule part_no_format as @part like '[A-Z][A-Z]-[0-9]%' or @part like 'X%'
go
exec sp_bindefault zero_qty, quantity
go
exec sp_bindrule not_negative, quantity
go
exec sp_bindrule part_no_format, part_no
go

create table branch (
    branch_id   smallint     identity (1, 1) not for replication,
    name        varchar(40)  not null,
    city        varchar(30)  not null,
    constraint branch_pk primary key clustered (branch_id)
)
go
create table manufacturer (
    mfr_id      int          identity (100, 1) not for replication primary key,
    name        varchar(40)  not null unique
)
go
create table part_group (
    group_code  char(4)      not null primary key,
    title       varchar(40)  not null,
    parent_code char(4)      null references part_group (group_code)
)
go
create table part (
    part_no     part_no,
    group_code  char(4)      not null,
    mfr_id      int          not null,
    title       varchar(60)  not null,
    weight_g    int          null check not for replication (weight_g > 0),
    list_price  money        not null,
    drawing     image        null,
    constraint part_pk primary key nonclustered (part_no) with fillfactor = 85 on default,
    constraint part_group_fk foreign key (group_code) references part_group not for replication,
    constraint part_mfr_fk foreign key (mfr_id) references manufacturer (mfr_id) not for replication
)
go
create table superseded (
    old_part    part_no,
    new_part    part_no,
    since       datetime     not null,
    primary key (old_part),
    foreign key (old_part) references part,
    foreign key (new_part) references part (part_no),
    check not for replication (old_part <> new_part)
)
go
create table bin (
    branch_id   smallint     not null references branch,
    bin_code    char(6)      not null,
    primary key (branch_id, bin_code)
)
go
create table stock (
    branch_id   smallint     not null,
    part_no     part_no,
    bin_code    char(6)      not null,
    on_hand     quantity,
    minimum     quantity,
    primary key (branch_id, part_no),
    foreign key (branch_id, bin_code) references bin
)
go
create table supplier (
    supp_id     int          identity (1, 1) not for replication,
    name        varchar(40)  not null,
    terms       varchar(20)  null check (terms in ('30 days', '60 days', 'cash')),
    constraint supplier_pk primary key (supp_id)
)
go
create table supplier_part (
    supp_id     int          not null references supplier,
    part_no     part_no      references part,
    cost        money        not null check (cost >= 0),
    lead_days   tinyint      null,
    primary key (supp_id, part_no)
)
go
create table transfer (
    transfer_id int          identity (1, 1) not for replication primary key,
    from_branch smallint     not null references branch (branch_id),
    to_branch   smallint     not null references branch (branch_id),
    part_no     part_no      references part,
    moved       quantity,
    sent        datetime     not null,
    check (from_branch <> to_branch)
)
go
create table price_change (
    part_no     part_no,
    changed     datetime     not null,
    old_price   money        not null,
    new_price   money        not null,
    row_version timestamp
)
go
create table price_note (
    part_no     part_no,
    note        text         null
)
go
alter table price_change add constraint price_change_pk primary key (part_no, changed)
go
alter table price_note add constraint price_note_fk foreign key (part_no) references part not for replication
go

create unique clustered index part_title_x on part (group_code, title, part_no) with ignore_dup_key
go
create nonclustered index stock_part_x on stock (part_no) with fillfactor = 60
go
create clustered index transfer_x on transfer (sent) with allow_dup_row
go
create clustered index price_change_x on price_change (part_no, changed) with ignore_dup_row, sorted_data
go
create index supplier_part_x on supplier_part (part_no, cost) on default
go

create view low_stock (branch, part_no, title, on_hand) as
    select b.name, s.part_no, p.title, s.on_hand
    from stock s, branch b, part p holdlock
    where b.branch_id = s.branch_id and p.part_no = s.part_no and s.on_hand < s.minimum
go
create view cheapest_supplier as
    select sp.part_no, min(sp.cost) cost, count(distinct sp.supp_id) suppliers
    from supplier_part sp
    group by sp.part_no
    having count(*) > 1
go
create view current_parts as
    select replace(p.part_no, '-', '') code, p.title
    from part p
    where not exists (select * from superseded s where s.old_part = p.part_no)
      and p.list_price between 0.01 and 99999
      and p.title not like '%obsolete%' escape '\'
      and p.list_price >= all (select cost from supplier_part sp where sp.part_no = p.part_no)
      and p.mfr_id = any (select mfr_id from manufacturer)
go

create trigger part_price on part for update not for replication as
    if update(list_price)
        insert price_change (part_no, changed, old_price, new_price)
            select i.part_no, getdate(), d.list_price, i.list_price
            from inserted i, deleted d
            where i.part_no = d.part_no
go
create trigger transfer_ins on transfer for insert not for replication as
begin
    update stock set on_hand = on_hand - i.moved
        from stock, inserted i
        where stock.branch_id = i.from_branch and stock.part_no = i.part_no
    if exists (select * from stock where on_hand < 0)
    begin
        raiserror 30002 'Not enough stock for the transfer.'
        rollback transaction
    end
end
go
create procedure move_stock @part char(12), @from smallint, @to smallint, @qty int
with recompile
as
    begin tran
    insert transfer (from_branch, to_branch, part_no, moved, sent)
        values (@from, @to, @part, @qty, getdate())
    commit tran
go
create proc branch_stock @branch smallint = null as
    select part_no, on_hand from stock where branch_id = isnull(@branch, branch_id)
go

sqlserver_comment on table superseded is 'Which part replaces which.'
go
sqlserver_comment on column stock.minimum is 'Reorder when on hand falls below.'
go
begin transaction groups
insert into part_group values ('BRAK', 'Brakes', null)
insert part_group (group_code, title, parent_code) values ('PADS', 'Brake pads', 'BRAK')
update part_group set title = 'Brake systems' where group_code = 'BRAK'
commit transaction groups
go
grant select on part to public
go
grant select, update (on_hand) on stock to branch_staff
go
grant insert, delete on transfer to branch_staff
go
grant execute on move_stock to branch_staff
go
grant create table, create procedure to buyer
go
revoke delete on transfer from branch_staff
go
