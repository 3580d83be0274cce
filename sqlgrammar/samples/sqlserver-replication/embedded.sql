/* The stock-taking program of the branches (STOCK.SQC): its statements
   with host variables and null indicators. */
select on_hand, minimum from stock where branch_id = :branch and part_no = :part
go
update stock set on_hand = :counted, minimum = :minimum indicator :minimum_null
    where branch_id = :branch and part_no = :part
go
insert into transfer (from_branch, to_branch, part_no, moved, sent)
    values (:from_branch, :to_branch, :part, :qty, getdate())
go
