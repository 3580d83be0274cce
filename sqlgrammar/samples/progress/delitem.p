TRIGGER PROCEDURE FOR DELETE OF Item.
/* delitem.p: an item still on order is not deleted; one still in stock is
   deleted only when the user says so. */
DEFINE VARIABLE lines AS INTEGER NO-UNDO.
DEFINE VARIABLE keep AS LOGICAL NO-UNDO.
DEFINE BUTTON b-delete LABEL "Delete".
DEFINE BUTTON b-keep LABEL "Keep" AUTO-ENDKEY.
DEFINE FRAME f-ask
  Item.Item-Name SKIP
  b-delete b-keep
  WITH ROW 5 CENTERED NO-LABELS VIEW-AS DIALOG-BOX TITLE "Delete item".

DECLARE c-lines CURSOR FOR
  SELECT COUNT(*) FROM Order-Line WHERE Order-Line.Item-Num = Item.Item-Num.
OPEN c-lines.
FETCH c-lines INTO lines.
CLOSE c-lines.
IF lines > 0 THEN DO:
  MESSAGE "Item" Item.Item-Num "is on" lines "order lines".
  RETURN ERROR.
END.

IF Item.On-Hand = 0 OR SESSION:BATCH-MODE THEN RETURN.
DISPLAY Item.Item-Name WITH FRAME f-ask.
ON CHOOSE OF b-keep DO:
  keep = TRUE.
END.
ENABLE b-delete b-keep WITH FRAME f-ask.
ASSIGN b-delete:SENSITIVE = Item.On-Hand < 10.
WAIT-FOR CHOOSE OF b-delete, b-keep.
IF keep THEN RETURN ERROR.
