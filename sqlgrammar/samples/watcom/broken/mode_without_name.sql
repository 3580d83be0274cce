-- stops at 2:38 ')'
CREATE PROCEDURE DBA.count_tapes (OUT) BEGIN SELECT 1; END;
