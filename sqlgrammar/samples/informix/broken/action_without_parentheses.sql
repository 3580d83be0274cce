-- stops at 5:5 INSERT
CREATE TRIGGER depot_new INSERT ON depot
  REFERENCING NEW AS d
  FOR EACH ROW
    INSERT INTO audit_log (what) VALUES ('new depot ' || d.name);
