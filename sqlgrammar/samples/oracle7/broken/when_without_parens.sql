-- stops at 4:8 NEW
CREATE TRIGGER salary_check
  BEFORE UPDATE OF salary ON employee FOR EACH ROW
  WHEN new.salary < 0
BEGIN
  raise_application_error(-20001, 'Negative salary');
END;
/
