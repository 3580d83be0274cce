/* HOTEL operations: the accounts of a new season, the night audit and the year end. */

/* ---- A new season: logins, users, groups ---- */
use master
go
exec sp_addlogin 'nightaudit', 'n1ght', 'hotel'
go
exec sp_addlogin 'frontdesk', 'fr0nt'
go
exec sp_defaultdb 'frontdesk', 'hotel'
go
exec sp_password 'fr0nt', 'd3sk', 'frontdesk'
go
exec sp_addumpdevice 'tape', 'hotel_tape', '\\.\tape0', 40
go
exec sp_diskdefault 'master', defaultoff
go
exec sp_configure 'user connections', 50
go
use hotel
go
exec sp_addgroup 'front_desk'
go
exec sp_addgroup 'accounts'
go
exec sp_adduser 'frontdesk', 'frontdesk', 'front_desk'
go
exec sp_adduser 'nightaudit'
go
exec sp_changegroup 'accounts', 'nightaudit'
go
exec sp_addalias 'sa', 'dbo'
go
exec sp_dboption 'hotel', 'trunc. log on chkpt.', true
go
exec sp_logdevice 'hotel', 'hotel_log'
go
exec sp_commonkey reservation, stay, res_id, res_id
go

/* ---- The night audit ---- */
print 'Night audit started'
go
if (select count(*) from stay where checked_out is null) > 0
    print 'Guests in the house'
else
    print 'The house is empty'
go
dbcc checktable (charge)
go
dbcc checkcatalog (hotel)
go
truncate table shift
go
checkpoint
go
dump transaction hotel to hotel_tape
go
exec sp_spaceused charge
go
exec sp_monitor
go
exec sp_who 'nightaudit'
go
exec sp_lock
go
declare @text varbinary(16)
select @text = textptr(remarks) from invoice where invoice_no = 50001
writetext invoice.remarks @text 'Late check-out agreed with the manager.'
go

/* ---- Questions the auditors ask ---- */
exec sp_help reservation
go
exec sp_helpdb hotel
go
exec sp_helpdevice hotel_tape
go
exec sp_helpindex stay
go
exec sp_helpkey payment
go
exec sp_helpjoins stay, charge
go
exec sp_helprotect reservation
go
exec sp_helptext book_room
go
exec sp_helpuser frontdesk
go
exec sp_helpgroup front_desk
go
exec sp_helpsql 'select'
go
exec sp_depends guest
go

/* ---- Year end: the old objects go, the database is archived ---- */
if exists (select * from sysobjects where name = 'guest_phones')
begin
    drop view guest_phones
    drop procedure free_rooms
end
go
begin tran purge
delete charge where posted < '1/1/1995'
if @@error != 0
begin
    rollback transaction purge
    print 'Purge failed'
end
else
    commit transaction purge
go
exec sp_unbindrule 'room.floor'
go
exec sp_unbindefault flag
go
exec sp_rename 'guest.phone', 'telephone'
go
exec sp_dropkey 'foreign', payment, invoice
go
drop rule room_floor
go
exec sp_droptype flag
go
exec sp_dropalias 'sa'
go
exec sp_dropuser 'frontdesk'
go
exec sp_dropgrp 'front_desk'
go
dump database hotel to hotel_tape
go
use master
go
exec sp_droplogin 'frontdesk'
go
exec sp_changedbowner 'nightaudit'
go
exec sp_renamedb 'hotel', 'hotel_1994'
go
exec sp_dropdevice 'hotel_tape'
go
/* A copy for the auditors' server. */
load database hotel_1994 from hotel_tape
go
load transaction hotel_1994 from hotel_tape
go
