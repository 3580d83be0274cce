/* PARTS at head office: accounts of the branches, the publishing database's upkeep, a branch closed. */
use master
go
sp_addlogin repl_agent, 'agent95', parts
go
sp_addlogin branch_mgr, 'mgr95'
go
sp_defaultdb branch_mgr, parts
go
sp_password 'mgr95', 'mgr96', branch_mgr
go
sp_addumpdevice 'disk', 'parts_dump', 'e:\mssql\backup\parts.dat'
go
sp_configure 'open objects', 1000
go
sp_diskdefault parts_dev, defaulton
go
use parts
go
sp_dboption parts, published, true
go
sp_logdevice parts, parts_log
go
sp_addgroup branch_staff
go
sp_addgroup buyer
go
sp_adduser branch_mgr, branch_mgr, branch_staff
go
sp_adduser repl_agent
go
sp_changegroup buyer, branch_mgr
go
sp_addalias repl_agent, dbo
go
sp_primarykey price_note, part_no
go
sp_foreignkey price_note, part, part_no
go
sp_commonkey part, supplier_part, part_no, part_no
go

/* ---- Upkeep ---- */
print 'Upkeep of parts'
go
checkpoint
go
dbcc checkdb (parts)
go
dbcc newalloc (parts)
go
dump database parts to parts_dump
go
dump transaction parts to parts_dump
go
sp_spaceused
go
sp_who
go
sp_lock
go
sp_monitor
go
sp_help part
go
sp_helpdb parts
go
sp_helpdevice parts_dump
go
sp_helpindex stock
go
sp_helpkey price_note
go
sp_helpjoins part, stock
go
sp_helprotect stock
go
sp_helptext move_stock
go
sp_helpuser branch_mgr
go
sp_helpgroup buyer
go
sp_helpsql 'grant'
go
sp_depends low_stock
go
setuser 'repl_agent'
go
if not exists (select * from price_note where part_no = 'BR-1001')
    insert price_note values ('BR-1001', null)
go
declare @note varbinary(16)
select @note = textptr(note) from price_note where part_no = 'BR-1001'
writetext price_note.note @note 'Sold in pairs only.'
go
setuser
go

/* ---- The Leeds branch closes ---- */
begin tran close_leeds
delete stock where branch_id = 4
delete bin where branch_id = 4
if @@error != 0
    rollback transaction close_leeds
else
begin
    delete branch where branch_id = 4
    commit transaction close_leeds
end
go
if exists (select * from sysobjects where name = 'leeds_stock' and type = 'V')
    drop view leeds_stock
go
truncate table transfer
go
sp_unbindrule 'part.part_no'
go
sp_unbindefault quantity
go
sp_rename 'supplier.terms', 'payment_terms'
go
sp_dropkey foreign, price_note, part
go
drop rule part_no_format
go
sp_droptype quantity
go
sp_dropalias repl_agent
go
sp_dropuser branch_mgr
go
sp_dropgrp buyer
go
use master
go
sp_droplogin branch_mgr
go
sp_changedbowner repl_agent
go
sp_renamedb parts, parts_old
go
sp_dropdevice parts_dump
go
load database parts_old from parts_dump
go
load transaction parts_old from parts_dump
go
