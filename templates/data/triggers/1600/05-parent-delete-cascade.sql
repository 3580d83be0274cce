    /* Qorva Builtin %Datetime */
    /* %Parent %VerbPhrase %Child ON PARENT DELETE CASCADE */
    FOR EACH %Child OF %Parent:
      DELETE %Child.
