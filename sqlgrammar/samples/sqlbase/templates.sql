! The integrity triggers of copy as the model generates them from its
! SQLBase trigger templates: copy is lent by loan, charged by fine and
! mended by repair; title has it, branch holds it, donor gives it.
create trigger tU_copy after UPDATE on copy
! Qorva Builtin 06/19/95 09:12:44
! UPDATE trigger on copy
referencing old as o new as n
(execute inline (o.copy_id,o.isbn,o.branch_id,o.donor_id,n.copy_id,n.isbn,n.branch_id,n.donor_id)
procedure: pU_copy static
parameters
  Number: ocopy_id
  String: oisbn
  Number: obranch_id
  Number: odonor_id
  Number: ncopy_id
  String: nisbn
  Number: nbranch_id
  Number: ndonor_id
local variables
  Number: nCount
  Number: nParents
actions
  ! Qorva Builtin 06/19/95 09:12:44
  ! copy is lent by loan ON PARENT UPDATE RESTRICT
  If ocopy_id != ncopy_id
    Call SqlImmediate('SELECT COUNT(*) FROM loan WHERE copy_id = :ocopy_id INTO :nCount')
    If nCount > 0
      Return 386
  ! Qorva Builtin 06/19/95 09:12:44
  ! copy is charged by fine ON PARENT UPDATE CASCADE
  If ocopy_id != ncopy_id
    Call SqlImmediate('UPDATE fine SET copy_id = :ncopy_id WHERE copy_id = :ocopy_id')
  ! Qorva Builtin 06/19/95 09:12:44
  ! copy is mended by repair ON PARENT UPDATE SET NULL
  If ocopy_id != ncopy_id
    Call SqlImmediate('UPDATE repair SET copy_id = NULL WHERE copy_id = :ocopy_id')
  ! Qorva Builtin 06/19/95 09:12:44
  ! title has copy ON CHILD UPDATE RESTRICT
  If NOT SalIsNull(nisbn)
    Call SqlImmediate('SELECT COUNT(*) FROM title WHERE isbn = :nisbn INTO :nCount')
    If nCount = 0
      Return 382
  ! Qorva Builtin 06/19/95 09:12:44
  ! branch holds copy ON CHILD UPDATE CASCADE
  If NOT SalIsNull(nbranch_id)
    Call SqlImmediate('SELECT COUNT(*) FROM branch WHERE branch_id = :nbranch_id INTO :nCount')
    If nCount = 0
      Call SqlImmediate('INSERT INTO branch (branch_id) VALUES (:nbranch_id)')
  ! Qorva Builtin 06/19/95 09:12:44
  ! donor gives copy ON CHILD UPDATE SETNULL
  Call SqlImmediate('SELECT COUNT(*) FROM donor WHERE donor_id = :ndonor_id INTO :nCount')
  If nCount = 0
    Call SqlImmediate('UPDATE copy SET donor_id = NULL WHERE donor_id = :ndonor_id')
) for each row;

create trigger tD_copy before DELETE on copy
! Qorva Builtin 06/19/95 09:12:44
! DELETE trigger on copy
referencing old as o
(execute inline (o.copy_id,o.isbn,o.branch_id,o.donor_id)
procedure: pD_copy static
parameters
  Number: ocopy_id
  String: oisbn
  Number: obranch_id
  Number: odonor_id
local variables
  Number: nCount
  Number: nParents
actions
  ! Qorva Builtin 06/19/95 09:12:44
  ! copy is lent by loan ON PARENT DELETE RESTRICT
  Call SqlImmediate('SELECT COUNT(*) FROM loan WHERE copy_id = :ocopy_id INTO :nCount')
  If nCount > 0
    Return 383
  ! Qorva Builtin 06/19/95 09:12:44
  ! copy is charged by fine ON PARENT DELETE CASCADE
  Call SqlImmediate('DELETE FROM fine WHERE copy_id = :ocopy_id')
  ! Qorva Builtin 06/19/95 09:12:44
  ! copy is mended by repair ON PARENT DELETE SET NULL
  Call SqlImmediate('UPDATE repair SET copy_id = NULL WHERE copy_id = :ocopy_id')
  ! Qorva Builtin 06/19/95 09:12:44
  ! title has copy ON CHILD DELETE RESTRICT
  ! The trigger runs before the delete: the row being deleted is still counted.
  Call SqlImmediate('SELECT COUNT(*) FROM copy WHERE isbn = :oisbn INTO :nCount')
  Call SqlImmediate('SELECT COUNT(*) FROM title WHERE isbn = :oisbn INTO :nParents')
  If nCount = 1 AND nParents > 0
    Return 2000
  ! Qorva Builtin 06/19/95 09:12:44
  ! branch holds copy ON CHILD DELETE CASCADE
  ! The trigger runs before the delete: the row being deleted is still counted.
  Call SqlImmediate('SELECT COUNT(*) FROM copy WHERE branch_id = :obranch_id INTO :nCount')
  If nCount = 1
    Call SqlImmediate('DELETE FROM branch WHERE branch_id = :obranch_id')
) for each row;

create trigger tI_copy after INSERT on copy
! Qorva Builtin 06/19/95 09:12:44
! INSERT trigger on copy
referencing new as n
(execute inline (n.copy_id,n.isbn,n.branch_id,n.donor_id)
procedure: pI_copy static
parameters
  Number: ncopy_id
  String: nisbn
  Number: nbranch_id
  Number: ndonor_id
local variables
  Number: nCount
  Number: nParents
actions
  ! Qorva Builtin 06/19/95 09:12:44
  ! title has copy ON CHILD INSERT RESTRICT
  If NOT SalIsNull(nisbn)
    Call SqlImmediate('SELECT COUNT(*) FROM title WHERE isbn = :nisbn INTO :nCount')
    If nCount = 0
      Return 382
  ! Qorva Builtin 06/19/95 09:12:44
  ! branch holds copy ON CHILD INSERT CASCADE
  If NOT SalIsNull(nbranch_id)
    Call SqlImmediate('SELECT COUNT(*) FROM branch WHERE branch_id = :nbranch_id INTO :nCount')
    If nCount = 0
      Call SqlImmediate('INSERT INTO branch (branch_id) VALUES (:nbranch_id)')
  ! Qorva Builtin 06/19/95 09:12:44
  ! donor gives copy ON CHILD INSERT SETNULL
  Call SqlImmediate('SELECT COUNT(*) FROM donor WHERE donor_id = :ndonor_id INTO :nCount')
  If nCount = 0
    Call SqlImmediate('UPDATE copy SET donor_id = NULL WHERE donor_id = :ndonor_id')
  ! Qorva Builtin 06/19/95 09:12:44
  ! copy is lent by loan ON PARENT INSERT RESTRICT
  Call SqlImmediate('SELECT COUNT(*) FROM loan WHERE copy_id = :ncopy_id INTO :nCount')
  If nCount = 0
    Return 2000
  ! Qorva Builtin 06/19/95 09:12:44
  ! copy is lent by loan ON PARENT INSERT CASCADE
  ! Application specific.  Left out intentionally.
) for each row;

create trigger tr_copy_price before UPDATE, INSERT on copy
! Qorva Builtin 06/19/95 09:12:44
! Custom trigger tr_copy_price on copy
referencing old as o new as n
(execute inline (o.copy_id,o.price,n.copy_id,n.price)
procedure: ptr_copy_price static
parameters
  Number: ocopy_id
  Number: oprice
  Number: ncopy_id
  Number: nprice
local variables
  Number: nCount
  Number: nParents
actions
  If nprice < 0
    Return 2001
) for each statement;

create trigger tr_copy_rules after DELETE on copy
! Qorva Builtin 06/19/95 09:12:44
! Default body for tr_copy_rules on copy
referencing old as o new as n
(execute inline (o.copy_id,o.isbn,n.copy_id,n.isbn)
procedure: ptr_copy_rules static
parameters
  Number: ocopy_id
  String: oisbn
  Number: ncopy_id
  String: nisbn
local variables
  Number: nCount
  Number: nParents
actions
  ! Qorva Builtin 06/19/95 09:12:44
  ! copy is charged by fine ON PARENT DELETE CASCADE
  Call SqlImmediate('DELETE FROM fine WHERE copy_id = :ocopy_id')
) for each row;

store sp_copy_count
  procedure sp_copy_count
  Actions
    Call SqlImmediate('SELECT COUNT(*) FROM copy INTO :nCount')
;
erase sp_copy_count ;
