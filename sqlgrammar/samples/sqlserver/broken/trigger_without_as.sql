-- stops at 3:1 BEGIN
create trigger customer_del on customer for delete
begin
    delete sales_order from sales_order, deleted where sales_order.cust_id = deleted.cust_id
end
go
