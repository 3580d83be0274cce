/*
 * The integrity triggers of sales_order as the model generates them from
 * its Transact-SQL trigger templates: sales_order contains order_line, is
 * invoiced by invoice and paid by payment; customer places it, employee
 * takes it and shipper carries it.
 */
create trigger tU_sales_order on sales_order for UPDATE as
/* Qorva Builtin 03/14/95 10:21:07 */
/* UPDATE trigger on sales_order */
begin
  declare  @numrows int,
           @nullcnt int,
           @validcnt int,
           @insorder_id int,
           @errno   int,
           @errmsg  varchar(255)

  select @numrows = @@rowcount
  /* Qorva Builtin 03/14/95 10:21:07 */
  /* sales_order contains order_line ON PARENT UPDATE RESTRICT */
  if
    /* %ParentPK(" or",update) */
    update(order_id)
  begin
    if exists (
      select * from deleted,order_line
      where
        /*  %JoinFKPK(order_line,deleted," = "," and") */
        order_line.order_id = deleted.order_id
    )
    begin
      select @errno  = 30005,
             @errmsg = 'Cannot UPDATE "sales_order" because "order_line" exists.'
      goto error
    end
  end
  /* Qorva Builtin 03/14/95 10:21:07 */
  /* customer places sales_order ON CHILD UPDATE RESTRICT */
  if
    /* %ChildFK(" or",update) */
    update(cust_id)
  begin
    select @nullcnt = 0
    select @validcnt = count(*)
      from inserted,customer
        where
          /* %JoinFKPK(inserted,customer) */
          inserted.cust_id = customer.cust_id
    select @nullcnt = count(*) from inserted where
      /* %NotnullFK(inserted," is null"," and") */
      inserted.cust_id is null
    if @validcnt + @nullcnt != @numrows
    begin
      select @errno  = 30007,
             @errmsg = 'Cannot UPDATE "sales_order" because "customer" does not exist.'
      goto error
    end
  end
  /* Qorva Builtin 03/14/95 10:21:07 */
  /* sales_order is invoiced by invoice ON PARENT UPDATE SET NULL */
  if
    /* %ParentPK(" or",update) */
    update(order_id)
  begin
    update invoice
      set
        /* %SetFK(invoice,NULL) */
        invoice.order_id = NULL
      from invoice,deleted
      where
        /* %JoinFKPK(invoice,deleted," = "," and") */
        invoice.order_id = deleted.order_id
  end
  /* Qorva Builtin 03/14/95 10:21:07 */
  /* employee takes sales_order ON CHILD UPDATE CASCADE */
  if
    /* %ChildFK(" or",update) */
    update(emp_id)
  begin
    insert employee (emp_id)
      select distinct inserted.emp_id
        from inserted
        where
          /* %NotnullFK(inserted," is not null"," and") */
          inserted.emp_id is not null and
          not exists (
            select * from employee
            where
              /* %JoinFKPK(inserted,employee) */
              inserted.emp_id = employee.emp_id
          )
  end
  /* Qorva Builtin 03/14/95 10:21:07 */
  /* shipper carries sales_order ON CHILD UPDATE SETNULL */
  if
    /* %ChildFK(" or",update) */
    update(ship_via)
  begin
    update sales_order
      set
        /* %SetFK(sales_order,NULL) */
        sales_order.ship_via = NULL
      from sales_order,inserted
      where
        /* %JoinPKPK(sales_order,inserted," = "," and") */
        sales_order.order_id = inserted.order_id and
        not exists (
          select * from shipper
          where
            /* %JoinFKPK(inserted,shipper," = "," and") */
            inserted.ship_via = shipper.shipper_id
        )
  end
  /* Qorva Builtin 03/14/95 10:21:07 */
  return
error:
    raiserror @errno @errmsg
    rollback transaction
end
go

create trigger tD_sales_order on sales_order for DELETE as
/* Qorva Builtin 03/14/95 10:21:07 */
/* DELETE trigger on sales_order */
begin
  declare  @errno   int,
           @errmsg  varchar(255)
    /* Qorva Builtin 03/14/95 10:21:07 */
    /* sales_order contains order_line ON PARENT DELETE CASCADE */
    delete order_line
      from order_line,deleted
      where
        /*  %JoinFKPK(order_line,deleted," = "," and") */
        order_line.order_id = deleted.order_id
    /* Qorva Builtin 03/14/95 10:21:07 */
    /* sales_order is invoiced by invoice ON PARENT DELETE SET NULL */
    update invoice
      set
        /* %SetFK(invoice,NULL) */
        invoice.order_id = NULL
      from invoice,deleted
      where
        /* %JoinFKPK(invoice,deleted," = "," and") */
        invoice.order_id = deleted.order_id
    /* Qorva Builtin 03/14/95 10:21:07 */
    /* customer places sales_order ON CHILD DELETE RESTRICT */
    if exists (
      select * from deleted,customer
      where
        /* %JoinFKPK(deleted,customer," = "," and") */
        deleted.cust_id = customer.cust_id and
        not exists (
          select * from sales_order
          where
            /* %JoinFKPK(sales_order,customer," = "," and") */
            sales_order.cust_id = customer.cust_id
        )
    )
    begin
      select @errno  = 30010,
             @errmsg = 'Cannot DELETE last "sales_order" because "customer" exists.'
      goto error
    end
    /* Qorva Builtin 03/14/95 10:21:07 */
    /* sales_order is paid by payment ON PARENT DELETE RESTRICT */
    if exists (
      select * from deleted,payment
      where
        /*  %JoinFKPK(payment,deleted," = "," and") */
        payment.order_id = deleted.order_id
    )
    begin
      select @errno  = 30001,
             @errmsg = 'Cannot DELETE "sales_order" because "payment" exists.'
      goto error
    end
    /* Qorva Builtin 03/14/95 10:21:07 */
    /* shipper carries sales_order ON CHILD DELETE CASCADE */
    delete shipper
      from shipper,deleted
      where
        /* %JoinFKPK(deleted,shipper," = "," and") */
        deleted.ship_via = shipper.shipper_id and
        not exists (
          select * from sales_order
          where
            /* %JoinFKPK(sales_order,shipper," = "," and") */
            sales_order.ship_via = shipper.shipper_id
        )
    /* Qorva Builtin 03/14/95 10:21:07 */
    return
error:
    raiserror @errno @errmsg
    rollback transaction
end
go

create trigger tI_sales_order on sales_order for INSERT as
/* Qorva Builtin 03/14/95 10:21:07 */
/* INSERT trigger on sales_order */
begin
  declare  @numrows int,
           @nullcnt int,
           @validcnt int,
           @errno   int,
           @errmsg  varchar(255)

  select @numrows = @@rowcount
  /* Qorva Builtin 03/14/95 10:21:07 */
  /* customer places sales_order ON CHILD INSERT RESTRICT */
  if
    /* %ChildFK(" or",update) */
    update(cust_id)
  begin
    select @nullcnt = 0
    select @validcnt = count(*)
      from inserted,customer
        where
          /* %JoinFKPK(inserted,customer) */
          inserted.cust_id = customer.cust_id
    select @nullcnt = count(*) from inserted where
      /* %NotnullFK(inserted," is null"," and") */
      inserted.cust_id is null
    if @validcnt + @nullcnt != @numrows
    begin
      select @errno  = 30002,
             @errmsg = 'Cannot INSERT "sales_order" because "customer" does not exist.'
      goto error
    end
  end
  /* Qorva Builtin 03/14/95 10:21:07 */
  /* sales_order contains order_line ON PARENT INSERT RESTRICT */
  if exists (
    select * from inserted
    where
      not exists (
        select * from order_line
        where
          /* %JoinFKPK(order_line,inserted," = "," and") */
          order_line.order_id = inserted.order_id
      )
  )
  begin
    select @errno  = 30011,
           @errmsg = 'Cannot INSERT "sales_order" because "order_line" does not exist.'
    goto error
  end
  /* Qorva Builtin 03/14/95 10:21:07 */
  /* shipper carries sales_order ON CHILD INSERT SETNULL */
  update sales_order
    set
      /* %SetFK(sales_order,NULL) */
      sales_order.ship_via = NULL
    from sales_order,inserted
    where
      /* %JoinPKPK(sales_order,inserted," = "," and") */
      sales_order.order_id = inserted.order_id and
      not exists (
        select * from shipper
        where
          /* %JoinFKPK(inserted,shipper," = "," and") */
          inserted.ship_via = shipper.shipper_id
      )
  /* Qorva Builtin 03/14/95 10:21:07 */
  /* sales_order contains order_line ON PARENT INSERT SET DEFAULT */
  /* Application specific.  Left out intentionally. */
  /* Qorva Builtin 03/14/95 10:21:07 */
  return
error:
    raiserror @errno @errmsg
    rollback transaction
end
go

create trigger tr_sales_order_audit on sales_order for INSERT,UPDATE as
/* Qorva Builtin 03/14/95 10:21:07 */
/* Custom trigger tr_sales_order_audit on sales_order */
  insert order_audit (order_id, changed, changed_by)
    select order_id, getdate(), suser_name() from inserted
go

create trigger tr_sales_order_rules on sales_order for INSERT,UPDATE as
/* Qorva Builtin 03/14/95 10:21:07 */
/* Default body for tr_sales_order_rules on sales_order */
begin
  declare  @numrows int,
           @nullcnt int,
           @validcnt int,
           @insorder_id int,
           @errno   int,
           @errmsg  varchar(255)

  select @numrows = @@rowcount

  /* Qorva Builtin 03/14/95 10:21:07 */
  /* customer places sales_order ON CHILD INSERT CASCADE */
  insert customer (cust_id)
    select distinct inserted.cust_id
      from inserted
      where
        /* %NotnullFK(inserted," is not null"," and") */
        inserted.cust_id is not null and
        not exists (
          select * from customer
          where
            /* %JoinFKPK(inserted,customer) */
            inserted.cust_id = customer.cust_id
        )
  /* Qorva Builtin 03/14/95 10:21:07 */
  /* sales_order contains order_line ON PARENT UPDATE CASCADE */
  if
    /* %ParentPK(" or",update) */
    update(order_id)
  begin
    if @numrows = 1
    begin
      select @insorder_id = inserted.order_id
        from inserted
      update order_line
        set order_id = @insorder_id
        from order_line,deleted
        where
          /*  %JoinFKPK(order_line,deleted," = "," and") */
          order_line.order_id = deleted.order_id
    end
    else
    begin
      select @errno = 30006,
             @errmsg = 'Cannot cascade "sales_order" UPDATE to "order_line" because more than one row has been updated.'
      goto error
    end
  end

  /* Qorva Builtin 03/14/95 10:21:07 */
  return
error:
    raiserror @errno @errmsg
    rollback transaction
end
go

