-- stops at 6:1 $end
CREATE PROCEDURE touch (n INTEGER)
  UPDATE item SET bought = TODAY WHERE item_no = n;
  IF n > 0 THEN
    RETURN;
