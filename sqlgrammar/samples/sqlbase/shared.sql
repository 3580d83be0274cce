! The shared statements in SQLBase; a line starting with ! is a comment.
CREATE TABLE sysadm.customer (
  custno  INTEGER NOT NULL,
  name    CHAR(30) NOT NULL,
  limit   DECIMAL(9, 2) DEFAULT 100,
  PRIMARY KEY (custno)
);
CREATE TABLE sysadm.invoice (
  invno   INTEGER NOT NULL,
  custno  INTEGER,
  FOREIGN KEY (custno) REFERENCES sysadm.customer ON DELETE SET NULL,
  CHECK (invno > 0)
);
CREATE UNIQUE INDEX custidx ON sysadm.customer (custno);
CREATE VIEW sysadm.big AS SELECT * FROM sysadm.customer WHERE limit > 1000;
COMMENT ON TABLE sysadm.customer IS 'Customers';
GRANT ALL ON sysadm.customer TO PUBLIC;
REVOKE UPDATE ON sysadm.customer FROM PUBLIC;
