{ The shared statements in Informix; braces enclose a comment. }
CREATE TABLE customer (
  customer_num INTEGER NOT NULL,
  fname        CHAR(15),
  company      CHAR(20) DEFAULT 'none',
  notes        TEXT,
  picture      BYTE,
  PRIMARY KEY (customer_num),
  UNIQUE (fname)
);
CREATE TABLE orders (
  order_num    INTEGER,
  customer_num INTEGER REFERENCES customer ON DELETE CASCADE,
  CHECK (order_num > 1000)
);
CREATE INDEX ord_cust ON orders (customer_num DESC);
ALTER TABLE orders ADD ship_date DATE;
COMMENT ON TABLE orders IS 'Orders';
GRANT SELECT ON customer TO public;
DROP TABLE orders;
