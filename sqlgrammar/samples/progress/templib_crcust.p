TRIGGER PROCEDURE FOR CREATE OF Customer.
/* Qorva Builtin 12 Mar 1996 10:41 */
/* CREATE trigger on Customer */
    /* Qorva Builtin 12 Mar 1996 10:41 */
    /* Salesrep serves Customer ON CHILD INSERT RESTRICT */
    IF Customer.Sales-Rep <> ? AND
       NOT CAN-FIND(FIRST Salesrep WHERE Customer.Sales-Rep = Salesrep.Sales-Rep) THEN DO:
      MESSAGE 'Cannot INSERT "Customer" because "Salesrep" does not exist.'.
      RETURN ERROR.
    END.
    /* Qorva Builtin 12 Mar 1996 10:41 */
    /* Salesrep serves Customer ON CHILD INSERT CASCADE */
    /* Application specific.  Left out intentionally. */
/* Qorva Builtin 12 Mar 1996 10:41 */

