-- stops at 6:1 CREATE
-- The END that closes the procedure lacks its PROCEDURE.
CREATE PROCEDURE touch (n INTEGER)
  UPDATE item SET bought = TODAY WHERE item_no = n;
END
CREATE INDEX ix_item_bought ON item (bought);
