/*
 * HOTEL: reservations and billing of the hotel group, for SQL Server 6.
 * Surrogate keys are identity columns.
 */
use master
go
disk init name = 'hotel_data', physname = 'd:\mssql\data\hotel.dat',
    vdevno = 3, size = 25600
go
create database hotel on hotel_data = 50 log on hotel_log = 10
go
use hotel
go

/* ---- Types, defaults and rules ---- */
exec sp_addtype guest_name, 'varchar(50)', 'not null'
go
exec sp_addtype amount, 'money', 'not null'
go
exec sp_addtype flag, 'char(1)', nonull
go
create default no_charge as 0
go
create default flag_no as 'N'
go
create rule yes_no as @flag = 'Y' or @flag = 'N'
go
create rule room_floor as @floor between -2 and 40
go
create rule rate_range as @rate >= 0 and @rate < 5000
go
exec sp_bindefault no_charge, amount
go
exec sp_bindrule rate_range, amount
go
exec sp_bindrule yes_no, flag
go
exec sp_bindefault flag_no, flag
go

/* ---- Tables ---- */
create table hotel (
    hotel_id    smallint     identity (1, 1),
    name        varchar(40)  not null,
    city        varchar(30)  not null,
    stars       tinyint      not null constraint hotel_stars_ck check (stars between 1 and 5),
    constraint hotel_pk primary key clustered (hotel_id)
)
go
create table room_type (
    type_code   char(3)      not null primary key,
    description varchar(40)  not null,
    beds        tinyint      not null,
    rate        amount
)
go
create table room (
    hotel_id    smallint     not null references hotel (hotel_id),
    room_no     smallint     not null,
    type_code   char(3)      not null references room_type,
    floor       smallint     not null,
    smoking     flag,
    constraint room_pk primary key (hotel_id, room_no) with fillfactor = 90
)
go
create table guest (
    guest_id    int          identity (1000, 1) not null,
    name        guest_name,
    address     varchar(120) null,
    phone       varchar(20)  null,
    vip         flag,
    constraint guest_pk primary key nonclustered (guest_id),
    constraint guest_name_uk unique clustered (name, guest_id)
)
go
create table staff (
    staff_id    smallint     identity,
    hotel_id    smallint     not null,
    name        varchar(40)  not null,
    position    varchar(20)  not null default 'Clerk',
    constraint staff_pk primary key (staff_id),
    constraint staff_hotel_fk foreign key (hotel_id) references hotel (hotel_id)
)
go
create table shift (
    staff_id    smallint     not null references staff,
    starts      datetime     not null,
    ends        datetime     not null,
    check (ends > starts),
    primary key (staff_id, starts)
)
go
create table reservation (
    res_id      int          identity (1, 1),
    guest_id    int          not null references guest (guest_id),
    hotel_id    smallint     not null references hotel (hotel_id),
    type_code   char(3)      not null references room_type (type_code),
    arrives     datetime     not null,
    nights      tinyint      not null check (nights > 0),
    booked_by   smallint     null references staff (staff_id),
    constraint reservation_pk primary key nonclustered (res_id) on default
)
go
create table stay (
    stay_id     int          identity (1, 1) primary key,
    res_id      int          null references reservation,
    hotel_id    smallint     not null,
    room_no     smallint     not null,
    checked_in  datetime     not null default getdate(),
    checked_out datetime     null,
    foreign key (hotel_id, room_no) references room (hotel_id, room_no)
)
go
create table charge (
    charge_id   int          identity (1, 1) primary key,
    stay_id     int          not null references stay (stay_id),
    posted      datetime     not null default getdate(),
    item        varchar(30)  not null,
    price       amount
)
go
create table invoice (
    invoice_no  int          identity (50000, 1) primary key,
    stay_id     int          not null unique references stay,
    issued      datetime     not null,
    total       amount,
    remarks     text         null
)
go
create table payment (
    invoice_no  int          not null references invoice,
    paid        datetime     not null,
    amount      amount,
    card        varchar(20)  null
)
go
create table maintenance (
    job_id      int          identity (1, 1),
    hotel_id    smallint     not null,
    room_no     smallint     not null,
    reported    datetime     not null,
    fixed       datetime     null,
    stamp       timestamp
)
go
alter table maintenance add
    constraint maintenance_pk primary key (job_id),
    constraint maintenance_room_fk foreign key (hotel_id, room_no) references room
go
alter table payment add method char(1) null constraint payment_method_ck check (method in ('C', 'Q', 'V', 'A'))
go
sp_primarykey payment, invoice_no, paid
go
sp_foreignkey payment, invoice, invoice_no
go

/* ---- Indexes ---- */
create index reservation_arrival_x on reservation (hotel_id, arrives)
go
create unique nonclustered index guest_phone_x on guest (phone) with ignore_dup_key
go
create clustered index charge_stay_x on charge (stay_id, posted) with fillfactor = 75
go
create clustered index payment_x on payment (invoice_no) with allow_dup_row
go
create clustered index shift_x on shift (staff_id, starts) with ignore_dup_row, sorted_data
go

/* ---- Views ---- */
create view occupancy (hotel, rooms_in_use) as
    select h.name, count(*)
    from hotel h, stay s
    where s.hotel_id = h.hotel_id and s.checked_out is null
    group by h.name
go
create view open_invoices as
    select i.invoice_no, g.name, i.total - isnull(sum(p.amount), 0) due
    from invoice i, stay s, reservation r, guest g, payment p holdlock
    where s.stay_id = i.stay_id and r.res_id = s.res_id and g.guest_id = r.guest_id
      and p.invoice_no = i.invoice_no
    group by i.invoice_no, g.name, i.total
    having i.total > sum(p.amount)
go
create view guest_phones as
    select distinct name, replace(phone, ' ', '') phone
    from guest
    where phone not like '%[^0-9 ]%' escape '\'
      and exists (select * from reservation r where r.guest_id = guest.guest_id)
      and guest_id > any (select guest_id from guest where vip = 'Y')
      and guest_id < all (select max(guest_id) from guest)
go

/* ---- Triggers and procedures ---- */
create trigger stay_checkout on stay for update as
    if update(checked_out)
        insert invoice (stay_id, issued, total)
            select i.stay_id, getdate(), (select sum(price) from charge c where c.stay_id = i.stay_id)
            from inserted i, deleted d
            where i.stay_id = d.stay_id and d.checked_out is null and i.checked_out is not null
go
create trigger reservation_del on reservation for delete as
begin
    if exists (select * from stay s, deleted d where s.res_id = d.res_id)
    begin
        raiserror 30001 'A reservation with a stay cannot be deleted.'
        rollback tran
    end
end
go
create procedure book_room
    @guest_id int, @hotel_id smallint, @type_code char(3),
    @arrives datetime, @nights tinyint = 1, @res_id int = null output
as
    insert reservation (guest_id, hotel_id, type_code, arrives, nights)
        values (@guest_id, @hotel_id, @type_code, @arrives, @nights)
    select @res_id = @@identity
go
create proc free_rooms @hotel_id smallint as
    select r.room_no, t.description
    from room r, room_type t
    where r.hotel_id = @hotel_id and t.type_code = r.type_code
      and not exists (select * from stay s where s.hotel_id = r.hotel_id
                      and s.room_no = r.room_no and s.checked_out is null)
go

/* ---- Comments, data and permissions ---- */
sqlserver_comment on table reservation is 'A booking of a room type for some nights.'
go
sqlserver_comment on column stay.checked_out is 'Null while the guest is in the house.'
go
begin transaction room_types
insert into room_type values ('SGL', 'Single', 1, 80.00)
insert into room_type values ('DBL', 'Double', 2, 120.00)
insert room_type (type_code, description, beds, rate) values ('STE', 'Suite', 2, 300.00)
commit transaction room_types
go
grant select on room_type to public
go
grant select, insert, update on reservation to front_desk
go
grant execute on book_room to front_desk
go
grant all on charge to accounts
go
grant create view, create default, create rule to accounts
go
revoke update on reservation from front_desk
go
revoke all on charge from accounts
go
