-- stops at 3:8 '\''
CREATE DOMAIN phone_number CHAR(12)
  EDIT '999-999-9999';
