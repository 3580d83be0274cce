TRIGGER PROCEDURE FOR WRITE OF Salesrep NEW BUFFER new-rep OLD BUFFER old-rep.
/* wrrep.p: a rep who changes region hands over the region's customers. */
DEFINE BUFFER other-rep FOR Salesrep.

IF SESSION:BATCH-MODE THEN RETURN.
IF new-rep.Region = "" THEN DO:
  MESSAGE "Every rep works in a region" VIEW-AS ALERT-BOX.
  RETURN ERROR.
END.
IF new-rep.Region = old-rep.Region THEN RETURN.
FIND FIRST other-rep USING Region WHERE other-rep.Sales-Rep <> new-rep.Sales-Rep
  NO-LOCK NO-ERROR.
IF NOT AVAILABLE other-rep THEN RETURN.
DISABLE TRIGGERS FOR LOAD OF Customer.
FOR EACH Customer WHERE Customer.Sales-Rep = old-rep.Sales-Rep EXCLUSIVE-LOCK:
  IF Customer.Balance > Customer.Credit-Limit THEN NEXT.
  ASSIGN Customer.Sales-Rep = other-rep.Sales-Rep.
END.
