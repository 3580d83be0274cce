TRIGGER PROCEDURE FOR WRITE OF Customer.
/* Qorva Builtin 12 Mar 1996 10:41 */
/* Default body for tW_Customer on Customer */
DEFINE BUFFER oldCustomer FOR Customer.
FIND oldCustomer WHERE ROWID(oldCustomer) = ROWID(Customer) NO-LOCK NO-ERROR.
  /* Qorva Builtin 12 Mar 1996 10:41 */
  /* Salesrep serves Customer ON CHILD INSERT SETNULL */
  IF NOT CAN-FIND(FIRST Salesrep WHERE Customer.Sales-Rep = Salesrep.Sales-Rep) THEN
    ASSIGN Customer.Sales-Rep = ?.
  /* Qorva Builtin 12 Mar 1996 10:41 */
  /* Salesrep serves Customer ON CHILD UPDATE SETNULL */
  IF NOT CAN-FIND(FIRST Salesrep WHERE Customer.Sales-Rep = Salesrep.Sales-Rep) THEN
    ASSIGN Customer.Sales-Rep = ?.
  /* Qorva Builtin 12 Mar 1996 10:41 */
  /* Salesrep serves Customer ON CHILD DELETE CASCADE */
  DEFINE BUFFER r7 FOR Customer.
  IF NOT CAN-FIND(FIRST r7 WHERE r7.Sales-Rep = Customer.Sales-Rep
                  AND ROWID(r7) <> ROWID(Customer)) THEN
  FOR EACH Salesrep WHERE Customer.Sales-Rep = Salesrep.Sales-Rep:
    DELETE Salesrep.
  END.
  /* Qorva Builtin 12 Mar 1996 10:41 */
  /* Customer makes Ref-Call ON PARENT UPDATE SET NULL */
  IF AVAILABLE oldCustomer AND
     (oldCustomer.Cust-Num <> Customer.Cust-Num) THEN
  FOR EACH Ref-Call WHERE Ref-Call.Cust-Num = oldCustomer.Cust-Num:
    ASSIGN Ref-Call.Cust-Num = ?.
  END.
  /* Qorva Builtin 12 Mar 1996 10:41 */
  /* Customer places Order ON PARENT DELETE SET NULL */
  FOR EACH Order WHERE Order.Cust-Num = Customer.Cust-Num:
    ASSIGN Order.Cust-Num = ?.
  END.
/* Qorva Builtin 12 Mar 1996 10:41 */

