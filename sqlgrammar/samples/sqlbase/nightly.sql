! The nightly run of LIBRARY, in SQLTalk.
REMARK Nightly run: lock, back up, tidy, unlock;
SET SERVER libserver;
AUDIT MESSAGE 'nightly run started' TO nightly;
LOCK DATABASE;
BACKUP DATABASE FROM library TO 'e:\backup\library';
BACKUP LOGS FROM library TO 'e:\backup\library';
DUMP DATABASE library;
DELETE FROM reservation WHERE placed < SYSDATETIME - 30;
ROLLBACK;
DELETE FROM reservation WHERE placed < SYSDATETIME - 60;
COMMIT;
EXPLAIN SELECT * FROM loan WHERE returned IS NULL;
AUDIT MESSAGE 'nightly run done' TO nightly;
