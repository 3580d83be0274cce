TRIGGER PROCEDURE FOR WRITE OF Customer.
/* Qorva Builtin 12 Mar 1996 10:41 */
/* WRITE trigger on Customer */
DEFINE BUFFER oldCustomer FOR Customer.
FIND oldCustomer WHERE ROWID(oldCustomer) = ROWID(Customer) NO-LOCK NO-ERROR.
    /* Qorva Builtin 12 Mar 1996 10:41 */
    /* Customer places Order ON PARENT UPDATE RESTRICT */
    IF AVAILABLE oldCustomer AND
       (oldCustomer.Cust-Num <> Customer.Cust-Num) AND
       CAN-FIND(FIRST Order WHERE Order.Cust-Num = oldCustomer.Cust-Num) THEN DO:
      MESSAGE 'Cannot UPDATE "Customer" because "Order" exists.'.
      RETURN ERROR.
    END.
    /* Qorva Builtin 12 Mar 1996 10:41 */
    /* Customer makes Ref-Call ON PARENT UPDATE CASCADE */
    IF AVAILABLE oldCustomer AND
       (oldCustomer.Cust-Num <> Customer.Cust-Num) THEN
    FOR EACH Ref-Call WHERE Ref-Call.Cust-Num = oldCustomer.Cust-Num:
      ASSIGN Ref-Call.Cust-Num = Customer.Cust-Num.
    END.
    /* Qorva Builtin 12 Mar 1996 10:41 */
    /* Salesrep serves Customer ON CHILD UPDATE RESTRICT */
    IF Customer.Sales-Rep <> ? AND
       NOT CAN-FIND(FIRST Salesrep WHERE Customer.Sales-Rep = Salesrep.Sales-Rep) THEN DO:
      MESSAGE 'Cannot UPDATE "Customer" because "Salesrep" does not exist.'.
      RETURN ERROR.
    END.
/* Qorva Builtin 12 Mar 1996 10:41 */

