-- stops at 2:15 HASHED
CREATE UNIQUE HASHED INDEX xh_loan ON loan (copy_id) SIZE 1000 ROWS;
