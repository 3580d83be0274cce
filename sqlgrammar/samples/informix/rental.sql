{
  RENTAL: the equipment hire database of the depots, Informix OnLine 7.
  Run with dbaccess rental rental.sql.
}
CREATE DATABASE rental IN rootdbs WITH BUFFERED LOG;

-- ---- Tables ----
CREATE TABLE depot (
  depot_no     SERIAL NOT NULL,
  name         CHAR(30) NOT NULL UNIQUE CONSTRAINT depot_name_uq,
  city         CHAR(20) NOT NULL,
  opened       DATE DEFAULT TODAY,
  PRIMARY KEY (depot_no) CONSTRAINT depot_pk
) EXTENT SIZE 32 NEXT SIZE 16 LOCK MODE ROW;

CREATE TABLE category (
  cat_code     CHAR(4) NOT NULL PRIMARY KEY CONSTRAINT category_pk,
  title        VARCHAR(40, 10) NOT NULL,
  day_rate     MONEY(8, 2) NOT NULL CHECK (day_rate > 0) CONSTRAINT category_rate_ck
);

CREATE TABLE item (
  item_no      SERIAL(1000),
  cat_code     CHAR(4) NOT NULL REFERENCES category CONSTRAINT item_cat_fk,
  depot_no     INTEGER NOT NULL,
  serial_code  CHAR(20) DISTINCT CHECK (serial_code NOT MATCHES '*[?]*' ESCAPE '\'),
  bought       DATE NOT NULL,
  price        MONEY(10, 2),
  photo        BYTE IN blobspace1,
  PRIMARY KEY (item_no),
  FOREIGN KEY (depot_no) REFERENCES depot (depot_no) CONSTRAINT item_depot_fk
) FRAGMENT BY ROUND ROBIN IN dbspace1, dbspace2 EXTENT SIZE 64 NEXT SIZE 32;

CREATE TABLE customer (
  cust_no      SERIAL,
  name         CHAR(40) NOT NULL,
  company      CHAR(40),
  phone        CHAR(18),
  credit_ok    CHAR(1) DEFAULT 'Y' NOT NULL CHECK (credit_ok IN ('Y', 'N')),
  created      DATETIME YEAR TO SECOND DEFAULT CURRENT YEAR TO SECOND,
  created_by   CHAR(8) DEFAULT USER,
  notes        TEXT IN TABLE,
  PRIMARY KEY (cust_no) CONSTRAINT customer_pk
) FRAGMENT BY EXPRESSION
    cust_no < 10000 IN dbspace1,
    cust_no >= 10000 AND cust_no < 50000 IN dbspace2,
    REMAINDER IN dbspace3
  LOCK MODE PAGE;

CREATE TABLE contract (
  contract_no  SERIAL PRIMARY KEY,
  cust_no      INTEGER NOT NULL REFERENCES customer (cust_no) ON DELETE CASCADE,
  depot_no     INTEGER NOT NULL REFERENCES depot,
  signed       DATETIME YEAR TO MINUTE NOT NULL,
  deposit      MONEY(8, 2) DEFAULT 0.00
) WITH ROWIDS IN dbspace2;

CREATE TABLE hire (
  contract_no  INTEGER NOT NULL,
  item_no      INTEGER NOT NULL,
  out_at       DATETIME YEAR TO MINUTE NOT NULL,
  due_back     DATETIME YEAR TO MINUTE NOT NULL,
  back_at      DATETIME YEAR TO MINUTE,
  hire_length  INTERVAL DAY(3) TO HOUR,
  PRIMARY KEY (contract_no, item_no, out_at) CONSTRAINT hire_pk,
  FOREIGN KEY (contract_no) REFERENCES contract ON DELETE CASCADE CONSTRAINT hire_contract_fk,
  FOREIGN KEY (item_no) REFERENCES item CONSTRAINT hire_item_fk,
  CHECK (due_back > out_at) CONSTRAINT hire_dates_ck
);

CREATE TABLE service (
  item_no      INTEGER NOT NULL REFERENCES item,
  serviced     DATE NOT NULL,
  took         INTERVAL HOUR TO MINUTE,
  timed_at     DATETIME HOUR TO FRACTION(3),
  passed       CHAR(1) NOT NULL CHECK (passed = 'Y' OR passed = 'N'),
  DISTINCT (item_no, serviced) CONSTRAINT service_uq
);

CREATE TABLE price_history (
  cat_code     CHAR(4) NOT NULL,
  changed      DATETIME YEAR TO DAY NOT NULL,
  old_rate     MONEY(8, 2),
  new_rate     MONEY(8, 2),
  months_valid INTERVAL YEAR(2) TO MONTH
);

CREATE TABLE invoice (
  invoice_no   SERIAL(50000) PRIMARY KEY CONSTRAINT invoice_pk,
  contract_no  INTEGER NOT NULL,
  amount       MONEY(10, 2) NOT NULL,
  paid         CHAR(1) DEFAULT 'N'
);

CREATE TABLE payment (
  invoice_no   INTEGER NOT NULL,
  paid_on      DATE NOT NULL,
  amount       MONEY(10, 2) NOT NULL
);

CREATE TABLE staff (
  staff_no     SMALLINT NOT NULL CONSTRAINT staff_no_nn CHECK (staff_no BETWEEN 1 AND 9999),
  depot_no     INTEGER NOT NULL,
  name         CHAR(30) NOT NULL,
  login        CHAR(8) UNIQUE
);

CREATE TABLE audit_log (
  logged       DATETIME YEAR TO FRACTION(3) DEFAULT CURRENT YEAR TO FRACTION(3),
  who          CHAR(8) DEFAULT USER,
  what         CHAR(80)
);

-- ---- Later changes ----
ALTER TABLE invoice ADD CONSTRAINT FOREIGN KEY (contract_no) REFERENCES contract CONSTRAINT invoice_contract_fk;
ALTER TABLE payment ADD CONSTRAINT (PRIMARY KEY (invoice_no, paid_on) CONSTRAINT payment_pk,
  FOREIGN KEY (invoice_no) REFERENCES invoice CONSTRAINT payment_invoice_fk);
ALTER TABLE staff ADD (email CHAR(40) BEFORE login, hired DATE);
ALTER TABLE staff DROP (email);
ALTER TABLE staff ADD CONSTRAINT PRIMARY KEY (staff_no) CONSTRAINT staff_pk;
ALTER TABLE staff DROP CONSTRAINT staff_no_nn;
ALTER TABLE price_history LOCK MODE (ROW);

-- ---- Indexes ----
CREATE UNIQUE INDEX customer_name_ix ON customer (name, cust_no);
CREATE DISTINCT INDEX item_serial_ix ON item (serial_code);
CREATE CLUSTER INDEX hire_item_ix ON hire (item_no, out_at DESC) FILLFACTOR 80;
CREATE INDEX contract_cust_ix ON contract (cust_no ASC, signed DESC) IN dbspace3;
CREATE INDEX price_cat_ix ON price_history (cat_code)
  FRAGMENT BY EXPRESSION cat_code < 'M' IN dbspace1, REMAINDER IN dbspace2;

-- ---- Synonyms ----
CREATE SYNONYM depots FOR rental@central:informix.depot;
CREATE SYNONYM items FOR rental:"informix".item;

-- ---- Procedures ----
CREATE PROCEDURE hire_days (contract INTEGER, item INTEGER DEFAULT 0)
  RETURNING INTEGER;
  DEFINE days INTEGER;
  LET days = 0;
  FOREACH SELECT (back_at - out_at)::INTERVAL DAY(3) TO DAY INTO days
            FROM hire WHERE contract_no = contract AND item_no = item
    IF days IS NULL THEN
      LET days = 0;
    END IF;
  END FOREACH;
  RETURN days;
END PROCEDURE
DOCUMENT 'Days an item of a contract was out; 0 while it is out.',
         'Used by the invoice run.'
WITH LISTING IN '/tmp/hire_days.lst';

CREATE PROC log_change (what CHAR(80))
  BEGIN
    ON EXCEPTION IN (-239)
      RETURN;
    END EXCEPTION;
    INSERT INTO audit_log (what) VALUES (what);
  END
END PROCEDURE;

-- ---- Triggers ----
CREATE TRIGGER category_rate UPDATE OF day_rate ON category
  REFERENCING OLD AS was NEW AS now
  FOR EACH ROW
    WHEN (now.day_rate <> was.day_rate)
      (INSERT INTO price_history VALUES (now.cat_code, CURRENT YEAR TO DAY, was.day_rate, now.day_rate));

CREATE TRIGGER item_gone DELETE ON item
  REFERENCING OLD AS gone
  BEFORE (EXECUTE PROCEDURE log_change ('items deleted'))
  FOR EACH ROW (DELETE FROM service WHERE item_no = gone.item_no),
               (UPDATE hire SET back_at = CURRENT YEAR TO MINUTE
                  WHERE item_no = gone.item_no AND back_at IS NULL)
  AFTER (EXEC PROCEDURE log_change ('items deleted: done'));

CREATE TRIGGER invoice_paid INSERT ON payment
  REFERENCING NEW AS p
  FOR EACH ROW
    WHEN (EXISTS (SELECT * FROM invoice WHERE invoice_no = p.invoice_no AND paid = 'N'))
    (UPDATE invoice SET paid = 'Y'
       WHERE invoice_no = p.invoice_no
         AND amount <= (SELECT SUM(amount) FROM payment WHERE invoice_no = p.invoice_no));

-- ---- Reference data and permissions ----
INSERT INTO category (cat_code, title, day_rate) VALUES ('DRIL', 'Drills', 12.50);
INSERT INTO category VALUES ('LADD', 'Ladders', 8.00);
UPDATE category SET day_rate = 9.00 WHERE cat_code = 'LADD';
DELETE FROM category WHERE cat_code NOT IN ('DRIL', 'LADD');
EXECUTE PROCEDURE log_change ('categories loaded');

GRANT DBA TO manager;
GRANT CONNECT TO clerk, driver;
GRANT RESOURCE TO manager;
GRANT SELECT, INSERT, UPDATE (back_at) ON hire TO clerk;
GRANT SELECT, DELETE ON customer TO manager WITH GRANT OPTION;
GRANT EXECUTE ON hire_days TO PUBLIC;
REVOKE DELETE ON hire FROM clerk;
REVOKE CONNECT FROM driver;
REVOKE DBA FROM manager;
COMMENT ON TABLE hire IS 'One item on one contract, from going out to coming back';
COMMENT ON COLUMN hire.back_at IS 'Null while the item is out';

DROP TRIGGER invoice_paid;
DROP PROCEDURE log_change;
DROP SYNONYM items;
DROP INDEX price_cat_ix;
DROP TABLE audit_log RESTRICT;
