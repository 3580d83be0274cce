/* The front desk program's statements (FRONT.SQC), host variables and
   their null indicators as the precompiler passes them. */
select guest_id, name, phone from guest where guest_id = :guest_id
go
update guest set phone = :phone indicator :phone_ind, address = :address indicator :address_ind
    where guest_id = :guest_id
go
insert into charge (stay_id, item, price) values (:stay_id, :item, :price)
go
delete reservation where res_id = :res_id
go
