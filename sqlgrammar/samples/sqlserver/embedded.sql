/*
 * The statements of the order entry program (ORDENT.SQC) as its embedded
 * SQL precompiler lists them: host variables, with indicators where a
 * column may be null.
 */
insert sales_order (order_id, cust_id, emp_id, ordered, status, total)
    values (:order_id, :cust_id, :emp_id, getdate(), 'O', 0)
go
update customer
    set phone = :phone indicator :phone_null, credit = :credit
    where cust_id = :cust_id
go
select name, replace(phone, '-', ' ') from customer where cust_id = :cust_id
go
delete order_line where order_id = :order_id and line_no = :line_no
go
