/*
 * Retiring the phone book part of ORDERS: its rule, default, type, keys,
 * users and devices go; the database is renamed for the archive.
 */
use orders
go
sp_unbindrule 'customer.phone'
go
sp_unbindefault 'sales_order.status'
go
sp_dropkey primary, warehouse
go
sp_dropkey foreign, stock, warehouse
go
sp_rename 'customer.phone', contact_phone
go
if exists (select * from sysobjects where name = 'valid_phone' and type = 'R')
    drop rule valid_phone
go
drop default open_status, today
go
drop index customer.customer_name_x, sales_order.sales_order_cust_x
go
drop view slow_stock
go
drop trigger order_line_ins
go
drop procedure customer_orders
go
drop table payment, invoice
go
sp_droptype phone_no
go
sp_dropalias dbo_alias
go
sp_dropuser clerk
go
sp_dropgrp sales
go
use master
go
sp_droplogin clerk
go
sp_password 'mgr0001', 'mgr0002', manager
go
sp_defaultdb manager, orders
go
sp_changedbowner manager
go
sp_diskdefault orders_dat, defaultoff
go
sp_logdevice orders, orders_log
go
sp_dropdevice orders_dump
go
sp_renamedb orders, orders_1994
go
