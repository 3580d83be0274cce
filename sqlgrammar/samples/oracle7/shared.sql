-- The shared statements with the larger Oracle table, which has AS, GROUP
-- and CHARACTER.
CREATE TABLE accounts (
  id      NUMBER(10) NOT NULL PRIMARY KEY,
  owner   CHARACTER(30),
  opened  DATE DEFAULT SYSDATE,
  balance NUMBER(12, 2) DEFAULT 0 CHECK (balance >= -500)
);
CREATE VIEW big_accounts AS
  SELECT id, owner, balance * 100 AS cents FROM accounts WHERE balance > 10000;
GRANT SELECT ON big_accounts TO auditor;
