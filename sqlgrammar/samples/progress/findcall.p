TRIGGER PROCEDURE FOR FIND OF Ref-Call.
/* findcall.p: call notes are for the sales staff only. */
IF NOT CAN-DO("sales,manager", USERID(LDBNAME(1))) THEN RETURN ERROR.
