-- The shared statements in Watcom SQL.
CREATE TABLE DBA.customer (
  id      INTEGER NOT NULL,
  name    CHAR(35) NOT NULL,
  joined  TIMESTAMP,
  balance NUMERIC(12, 2) DEFAULT 0,
  region  CHAR(4) CHECK (region IN ('NORT', 'SOUT')),
  PRIMARY KEY (id),
  UNIQUE (name)
);
CREATE TABLE DBA.sale (
  id          INTEGER NOT NULL PRIMARY KEY,
  customer_id INTEGER NOT NULL,
  sold        TIME,
  FOREIGN KEY (customer_id) REFERENCES DBA.customer (id) ON UPDATE CASCADE ON DELETE RESTRICT
);
CREATE INDEX sale_customer ON DBA.sale (customer_id);
CREATE VIEW north AS SELECT * FROM DBA.customer WHERE region = 'NORT';
COMMENT ON TABLE DBA.sale IS 'One row per sale';
GRANT SELECT, UPDATE ON DBA.customer TO clerk;
