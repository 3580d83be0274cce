TRIGGER PROCEDURE FOR ASSIGN OF Customer.Credit-Limit OLD VALUE old-limit.
/* crlimit.p: raising a credit limit by more than a fifth needs a manager. */
DEFINE VARIABLE pct AS DECIMAL NO-UNDO.

IF old-limit = 0 OR old-limit = ? THEN RETURN.
pct = (Customer.Credit-Limit - old-limit) * 100 / old-limit.
CASE TRUE:
  WHEN pct > 20 THEN DO:
    IF NOT CAN-DO("manager", USERID("sports")) THEN DO:
      MESSAGE "Only a manager may raise a credit limit by more than 20%"
        VIEW-AS ALERT-BOX.
      RETURN ERROR.
    END.
  END.
  WHEN pct < -50 THEN
    MESSAGE "Credit limit more than halved for" Customer.Name.
END CASE.
