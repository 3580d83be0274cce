TRIGGER PROCEDURE FOR DELETE OF Customer.
/* Qorva Builtin 12 Mar 1996 10:41 */
/* DELETE trigger on Customer */
    /* Qorva Builtin 12 Mar 1996 10:41 */
    /* Customer places Order ON PARENT DELETE RESTRICT */
    IF CAN-FIND(FIRST Order WHERE Order.Cust-Num = Customer.Cust-Num) THEN DO:
      MESSAGE 'Cannot DELETE "Customer" because "Order" exists.'.
      RETURN ERROR.
    END.
    /* Qorva Builtin 12 Mar 1996 10:41 */
    /* Customer makes Ref-Call ON PARENT DELETE CASCADE */
    FOR EACH Ref-Call OF Customer:
      DELETE Ref-Call.
    /* Qorva Builtin 12 Mar 1996 10:41 */
    /* Salesrep serves Customer ON CHILD DELETE RESTRICT */
    DEFINE BUFFER r7 FOR Customer.
    IF CAN-FIND(FIRST Salesrep WHERE Customer.Sales-Rep = Salesrep.Sales-Rep) AND
       NOT CAN-FIND(FIRST r7 WHERE r7.Sales-Rep = Customer.Sales-Rep
                    AND ROWID(r7) <> ROWID(Customer)) THEN DO:
      MESSAGE 'Cannot DELETE last "Customer" because "Salesrep" exists.'.
      RETURN ERROR.
    END.
/* Qorva Builtin 12 Mar 1996 10:41 */

