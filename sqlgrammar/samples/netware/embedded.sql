/* The statements the circulation program hands to the NetWare SQL
   requester; :due_ind marks a loan with no due date yet. */
INSERT INTO loan (copy_no, member_no, lent, due)
       VALUES (:copy_no, :member_no, :today, :due INDICATOR :due_ind);
UPDATE loan SET returned = :today
 WHERE copy_no = :copy_no AND returned IS NULL;
DELETE FROM reservation WHERE isbn = :isbn AND member_no = :member_no;
COMMIT;
