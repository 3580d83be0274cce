-- The integrity triggers of contract as the model generates them from its
-- Informix trigger templates: contract has hires, invoices and complaints;
-- customer signs it, depot issues it, salesman sells it.
create procedure qorva_raise_except(err int,msg varchar(255))
  raise exception err,0,msg;
end procedure;

create trigger tU_contract UPDATE on contract
  -- Qorva Builtin 05/02/95 16:40:12
  -- UPDATE trigger on contract
  referencing old as old_contract new as new_contract
  for each row
    -- every relationship adds its triggered action after a comma
    when (1 = 0) (execute procedure qorva_raise_except(0, ''))
    -- Qorva Builtin 05/02/95 16:40:12
    -- contract is billed by invoice ON PARENT UPDATE RESTRICT
    , when (
        (old_contract.contract_no <> new_contract.contract_no) and
        (select count(*) from invoice
          where invoice.contract_no = old_contract.contract_no) > 0
      ) (
        execute procedure qorva_raise_except(-746,
          'Cannot UPDATE "contract" because "invoice" exists.')
      )
    -- Qorva Builtin 05/02/95 16:40:12
    -- contract covers hire ON PARENT UPDATE CASCADE
    , when (old_contract.contract_no <> new_contract.contract_no) (
        update hire
          set contract_no = new_contract.contract_no
          where hire.contract_no = old_contract.contract_no
      )
    -- Qorva Builtin 05/02/95 16:40:12
    -- contract draws complaint ON PARENT UPDATE SET NULL
    , when (old_contract.contract_no <> new_contract.contract_no) (
        update complaint
          set contract_no = NULL
          where complaint.contract_no = old_contract.contract_no
      )
    -- Qorva Builtin 05/02/95 16:40:12
    -- customer signs contract ON CHILD UPDATE RESTRICT
    , when (
        new_contract.cust_no is not null and
        (select count(*) from customer
          where new_contract.cust_no = customer.cust_no) = 0
      ) (
        execute procedure qorva_raise_except(-746,
          'Cannot UPDATE "contract" because "customer" does not exist.')
      )
    -- Qorva Builtin 05/02/95 16:40:12
    -- depot issues contract ON CHILD UPDATE CASCADE
    , when (
        new_contract.depot_no is not null and
        (select count(*) from depot
          where new_contract.depot_no = depot.depot_no) = 0
      ) (
        insert into depot (depot_no)
          values (new_contract.depot_no)
      )
    -- Qorva Builtin 05/02/95 16:40:12
    -- salesman sells contract ON CHILD UPDATE SETNULL
    , when (
        (select count(*) from salesman
          where new_contract.sold_by = salesman.staff_no) = 0
      ) (
        update contract
          set sold_by = NULL
          where contract.contract_no = new_contract.contract_no
      )
;

create trigger tD_contract DELETE on contract
  -- Qorva Builtin 05/02/95 16:40:12
  -- DELETE trigger on contract
  referencing old as old_contract
  for each row
    -- every relationship adds its triggered action after a comma
    when (1 = 0) (execute procedure qorva_raise_except(0, ''))
    -- Qorva Builtin 05/02/95 16:40:12
    -- contract is billed by invoice ON PARENT DELETE RESTRICT
    , when (
        (select count(*) from invoice
          where invoice.contract_no = old_contract.contract_no) > 0
      ) (
        execute procedure qorva_raise_except(-746,
          'Cannot DELETE "contract" because "invoice" exists.')
      )
    -- Qorva Builtin 05/02/95 16:40:12
    -- contract covers hire ON PARENT DELETE CASCADE
    , (
        delete from hire
          where hire.contract_no = old_contract.contract_no
      )
    -- Qorva Builtin 05/02/95 16:40:12
    -- contract draws complaint ON PARENT DELETE SET NULL
    , (
        update complaint
          set contract_no = NULL
          where complaint.contract_no = old_contract.contract_no
      )
    -- Qorva Builtin 05/02/95 16:40:12
    -- customer signs contract ON CHILD DELETE RESTRICT
    , when (
        (select count(*) from customer
          where old_contract.cust_no = customer.cust_no) > 0 and
        (select count(*) from contract
          where cust_no = old_contract.cust_no) = 0
      ) (
        execute procedure qorva_raise_except(-746,
          'Cannot DELETE last "contract" because "customer" exists.')
      )
    -- Qorva Builtin 05/02/95 16:40:12
    -- depot issues contract ON CHILD DELETE CASCADE
    , when (
        (select count(*) from contract
          where depot_no = old_contract.depot_no) = 0
      ) (
        delete from depot
          where old_contract.depot_no = depot.depot_no
      )
    -- Qorva Builtin 05/02/95 16:40:12
    -- depot issues contract ON CHILD DELETE SET DEFAULT
    -- Application specific.  Left out intentionally.
;

create trigger tI_contract INSERT on contract
  -- Qorva Builtin 05/02/95 16:40:12
  -- INSERT trigger on contract
  referencing new as new_contract
  for each row
    -- every relationship adds its triggered action after a comma
    when (1 = 0) (execute procedure qorva_raise_except(0, ''))
    -- Qorva Builtin 05/02/95 16:40:12
    -- customer signs contract ON CHILD INSERT RESTRICT
    , when (
        new_contract.cust_no is not null and
        (select count(*) from customer
          where new_contract.cust_no = customer.cust_no) = 0
      ) (
        execute procedure qorva_raise_except(-746,
          'Cannot INSERT "contract" because "customer" does not exist.')
      )
    -- Qorva Builtin 05/02/95 16:40:12
    -- depot issues contract ON CHILD INSERT CASCADE
    , when (
        new_contract.depot_no is not null and
        (select count(*) from depot
          where new_contract.depot_no = depot.depot_no) = 0
      ) (
        insert into depot (depot_no)
          values (new_contract.depot_no)
      )
    -- Qorva Builtin 05/02/95 16:40:12
    -- salesman sells contract ON CHILD INSERT SETNULL
    , when (
        (select count(*) from salesman
          where new_contract.sold_by = salesman.staff_no) = 0
      ) (
        update contract
          set sold_by = NULL
          where contract.contract_no = new_contract.contract_no
      )
    -- Qorva Builtin 05/02/95 16:40:12
    -- contract covers hire ON PARENT INSERT RESTRICT
    , when (
        (select count(*) from hire
          where hire.contract_no = new_contract.contract_no) = 0
      ) (
        execute procedure qorva_raise_except(-746,
          'Cannot INSERT "contract" because "hire" does not exist.')
      )
;

create trigger tr_contract_log UPDATE on contract
  -- Qorva Builtin 05/02/95 16:40:12
  -- Custom trigger tr_contract_log on contract
  REFERENCING OLD AS old_contract NEW AS new_contract
  for each row
    (execute procedure log_change('contract ' || new_contract.contract_no))
;

create trigger tr_contract_rules DELETE on contract
  -- Qorva Builtin 05/02/95 16:40:12
  -- Default body for tr_contract_rules on contract
  referencing old as old_contract new as new_contract
  for each row
    -- every relationship adds its triggered action after a comma
    when (1 = 0) (execute procedure qorva_raise_except(0, ''))
    -- Qorva Builtin 05/02/95 16:40:12
    -- contract covers hire ON PARENT DELETE CASCADE
    , (
        delete from hire
          where hire.contract_no = old_contract.contract_no
      )
;
