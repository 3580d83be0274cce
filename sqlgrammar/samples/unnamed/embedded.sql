-- The booking program's statements against the generic target: host
-- variables, with indicators where a column may be null.
UPDATE booking SET status = :status WHERE course_no = :course AND delegate_no = :delegate;
UPDATE delegate SET email = :email INDICATOR :email_null, company_no = :company :company_null
  WHERE delegate_no = :delegate;
DELETE FROM booking WHERE course_no = :course AND status = 'X';
