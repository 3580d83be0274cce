-- stops at 3:25 IDENTIFIER
CREATE TRIGGER new_copy AFTER INSERT ON copy
  (EXECUTE count_copies copy.isbn)
  FOR EACH ROW;
