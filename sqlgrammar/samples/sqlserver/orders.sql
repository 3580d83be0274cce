/*
 * ORDERS: the order-entry database of the sales office.
 * SQL Server, Sybase System 10 syntax; run with isql -i orders.sql.
 */
use master
go
disk init name = 'orders_dat', physname = 'c:\sql\data\orders.dat',
    vdevno = 5, size = 10240
go
disk init name = 'orders_log', physname = 'c:\sql\data\orders.log',
    vdevno = 6, size = 2560
go
sp_addumpdevice 'disk', 'orders_dump', 'c:\sql\backup\orders.dmp', 2
go
create database orders on orders_dat = 20 log on orders_log = 5
go
sp_dboption orders, 'select into/bulkcopy', true
go
use orders
go
checkpoint
go

/* ---- User types, defaults and rules ---- */
sp_addtype cust_no, 'int', 'not null'
go
sp_addtype money_amt, 'money', nonull
go
exec sp_addtype @typename = phone_no, @phystype = 'varchar(20)', @nulltype = 'null'
go
sp_addtype status_code, "char(1)"
go
create default zero_amount as 0
go
create default today as getdate()
go
create default open_status as 'O'
go
create rule positive_amount as @amount >= 0
go
create rule valid_status as @status in ('O', 'S', 'C', 'X')
go
create rule valid_phone as @phone like '[0-9]%' or @phone is null
go
create rule valid_discount as @discount between 0 and 50
go
sp_bindefault zero_amount, money_amt
go
sp_bindrule positive_amount, money_amt
go
sp_bindrule valid_status, status_code
go
sp_bindefault open_status, status_code
go

/* ---- Tables ---- */
create table region (
    region_id   char(2)      not null,
    name        varchar(30)  not null,
    constraint region_pk primary key clustered (region_id)
)
go
create table customer (
    cust_id     cust_no,
    name        varchar(40)  not null,
    region_id   char(2)      not null,
    phone       phone_no,
    credit      money_amt,
    since       datetime     default getdate() not null,
    constraint customer_pk primary key clustered (cust_id) with fillfactor = 80,
    constraint customer_region_fk foreign key (region_id) references region (region_id),
    check (credit <= 100000)
)
go
create table employee (
    emp_id      int          not null primary key nonclustered,
    name        varchar(40)  not null,
    manager_id  int          null references employee (emp_id),
    hired       datetime     not null,
    salary      money        not null check (salary > 0 and salary < 500000)
) on default
go
create table supplier (
    supp_id     int          not null,
    name        varchar(40)  not null unique nonclustered,
    phone       phone_no
)
go
create table category (
    cat_id      smallint     not null,
    name        varchar(30)  not null,
    parent_id   smallint     null
)
go
create table product (
    prod_id     int          not null,
    cat_id      smallint     not null,
    supp_id     int          not null,
    name        varchar(40)  not null,
    price       money_amt,
    discontinued bit         not null,
    picture     image        null,
    primary key nonclustered (prod_id) on default,
    unique (name),
    foreign key (cat_id) references category,
    foreign key (supp_id) references supplier (supp_id)
)
go
create table warehouse (
    wh_id       tinyint      not null,
    city        varchar(30)  not null,
    region_id   char(2)      not null references region
)
go
create table stock (
    wh_id       tinyint      not null,
    prod_id     int          not null,
    on_hand     int          default 0 not null,
    reorder_at  int          default (10) not null,
    primary key (wh_id, prod_id)
)
go
create table sales_order (
    order_id    int          not null,
    cust_id     cust_no,
    emp_id      int          not null,
    ordered     datetime     not null,
    status      status_code,
    total       money_amt,
    version     timestamp,
    constraint sales_order_pk primary key (order_id),
    constraint sales_order_cust_fk foreign key (cust_id) references customer (cust_id)
)
go
create table order_line (
    order_id    int          not null,
    line_no     smallint     not null,
    prod_id     int          not null,
    quantity    int          not null check (quantity > 0),
    price       money_amt,
    discount    tinyint      default 0 not null,
    primary key (order_id, line_no)
)
go
create table invoice (
    invoice_no  int          not null,
    order_id    int          not null,
    issued      datetime     not null,
    amount      money_amt,
    notes       text         null
)
go
create table payment (
    invoice_no  int          not null,
    paid        datetime     not null,
    amount      money_amt,
    method      char(1)      not null check (method in ('C', 'Q', 'T'))
)
go
alter table order_line add
    constraint order_line_order_fk foreign key (order_id) references sales_order,
    constraint order_line_prod_fk foreign key (prod_id) references product
go
alter table invoice add remarks varchar(255) null
go
alter table payment add constraint payment_invoice_fk foreign key (invoice_no) references invoice (invoice_no)
go
sp_bindrule valid_phone, 'customer.phone'
go
sp_bindrule valid_discount, 'order_line.discount'
go

/* The keys of the tables without declared keys, for sp_helpjoins. */
sp_primarykey category, cat_id
go
sp_primarykey supplier, supp_id
go
sp_primarykey warehouse, wh_id
go
sp_primarykey invoice, invoice_no
go
sp_foreignkey product, category, cat_id
go
sp_foreignkey category, category, parent_id
go
sp_foreignkey stock, warehouse, wh_id
go
execute sp_foreignkey stock, product, prod_id
go
sp_foreignkey invoice, sales_order, order_id
go
sp_commonkey sales_order, employee, emp_id, emp_id
go

/* ---- Indexes ---- */
create unique clustered index category_x on category (cat_id)
    with ignore_dup_key
go
create unique index supplier_x on supplier (supp_id)
go
create clustered index product_cat_x on product (cat_id, name)
    with fillfactor = 70, allow_dup_row
go
create nonclustered index customer_name_x on customer (name)
go
create clustered index order_line_x on order_line (order_id, line_no)
    with ignore_dup_row
go
create index sales_order_cust_x on sales_order (cust_id, ordered) on default
go
create unique clustered index invoice_x on invoice (invoice_no)
    with sorted_data, fillfactor = 100
go

/* ---- Views ---- */
create view open_orders (order_id, customer, ordered, total) as
    select o.order_id, c.name, o.ordered, o.total
    from sales_order o, customer c holdlock
    where o.cust_id = c.cust_id and o.status = 'O'
go
create view product_sales as
    select l.prod_id, count(*) lines, sum(l.quantity * l.price) revenue
    from order_line l
    group by l.prod_id
    having sum(l.quantity) > 0
go
create view big_customers as
    select distinct c.cust_id, c.name
    from customer c
    where c.credit > all (select avg(credit) from customer)
       or c.cust_id = any (select cust_id from sales_order where total > 10000)
go
create view slow_stock as
    select s.wh_id, p.name
    from stock s, product p
    where s.prod_id = p.prod_id
      and not exists (select * from order_line l where l.prod_id = s.prod_id)
      and p.name not like '%50\%%' escape '\'
go

/* ---- Triggers ---- */
create trigger sales_order_del on sales_order for delete as
begin
    if exists (select * from deleted d, invoice i where i.order_id = d.order_id)
    begin
        raiserror 30001 'Cannot delete an order that has been invoiced.'
        rollback transaction
        return
    end
    delete order_line from order_line, deleted where order_line.order_id = deleted.order_id
end
go
create trigger order_line_ins on order_line for insert, update as
    if update(quantity) or update(price)
        update sales_order
            set total = (select sum(quantity * price) from order_line l
                         where l.order_id = sales_order.order_id)
            from sales_order, inserted
            where sales_order.order_id = inserted.order_id
go

/* ---- Procedures ---- */
create procedure new_order @cust_id int, @emp_id int, @order_id int output
as
begin
    begin transaction
    select @order_id = isnull(max(order_id), 0) + 1 from sales_order holdlock
    insert sales_order (order_id, cust_id, emp_id, ordered, status, total)
        values (@order_id, @cust_id, @emp_id, getdate(), 'O', 0)
    commit transaction
end
go
create proc customer_orders @cust_id int = null, @since datetime = null
with recompile
as
    select order_id, ordered, total
    from sales_order
    where (cust_id = @cust_id or @cust_id is null)
      and ordered >= isnull(@since, '1/1/1990')
    order by ordered desc
go

/* ---- Reference data ---- */
begin tran load_regions
insert into region values ('NE', 'North East')
insert region (region_id, name) values ('SW', 'South West')
insert region values ('MW', 'Mid West')
update region set name = 'Midwest' where region_id = 'MW'
delete region where region_id not in ('NE', 'SW', 'MW')
commit tran load_regions
go

/* ---- Comments the model keeps ---- */
sqlserver_comment on table customer is 'Everyone who has ordered from us.'
go
sqlserver_comment on column customer.credit is 'Credit limit in dollars.'
go

/* ---- Logins, users and permissions ---- */
sp_addlogin clerk, 'clerk01', orders
go
sp_addlogin manager, 'mgr0001', orders
go
sp_addgroup sales
go
sp_adduser clerk, clerk, sales
go
sp_adduser manager
go
sp_changegroup sales, manager
go
sp_addalias dbo_alias, dbo
go
grant select on customer to public
go
grant select, insert, update, delete on sales_order to sales
go
grant update (quantity, price) on order_line to sales
go
grant execute on new_order to sales
go
grant all on product to manager
go
grant create table, create view, create procedure to manager
go
revoke delete on customer from sales
go
revoke create procedure from manager
go
