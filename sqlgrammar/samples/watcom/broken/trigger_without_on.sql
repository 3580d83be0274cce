-- stops at 2:53 IDENTIFIER
CREATE TRIGGER tape_out AFTER INSERT, UPDATE OF due DBA.rental
FOR EACH ROW
BEGIN
  UPDATE DBA.tape SET worn_out = 'N' WHERE tape_id = 0;
END;
