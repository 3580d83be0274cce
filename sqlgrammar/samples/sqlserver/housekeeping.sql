/*
 * Weekly housekeeping of the ORDERS database: checks, dumps, statistics
 * and the text columns loaded from the old system.
 */
use orders
go
print 'Checking orders'
go
dbcc checkdb (orders)
go
dbcc checkalloc (orders)
go
sp_helpdb orders
go
sp_spaceused
go
sp_helpdevice orders_dat
go
sp_who
go
sp_lock
go
sp_monitor
go
checkpoint
go
dump transaction orders to orders_dump
go
dump database orders to orders_dump
go
sp_configure 'recovery interval', 10
go

/* The work table of the nightly load starts empty. */
if exists (select * from sysobjects where name = 'load_work' and type = 'U')
    truncate table load_work
else
    print 'load_work is missing'
go

/* Notes of the invoices carried over from the old system. */
declare @notes varbinary(16), @invoice int
select @invoice = 1001
select @notes = textptr(notes) from invoice where invoice_no = @invoice
writetext invoice.notes @notes 'Delivered to the loading dock.'
go

/* Put a dropped procedure back from its source as dbo. */
setuser 'dbo'
go
if exists (select * from sysobjects where name = 'customer_orders' and type = 'P')
begin
    exec sp_helptext customer_orders
end
else
begin
    rollback transaction
    print 'customer_orders is missing'
end
go
setuser
go

/* What the schema depends on, for the change log. */
sp_help customer
go
sp_helpindex customer
go
sp_helpkey customer
go
sp_helpjoins sales_order, order_line
go
sp_depends open_orders
go
sp_helprotect customer
go
sp_helpuser clerk
go
sp_helpgroup sales
go
sp_helpsql 'create table'
go

/* Restoring the database from last week's dump, in the standby server. */
load database orders from orders_dump
go
load transaction orders from orders_dump
go
