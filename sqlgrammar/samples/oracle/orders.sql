REM ORDERS.SQL - order entry schema for the sales office, Oracle version 6.
REM Run as the schema owner from SQL*Plus:  SQL> START orders
REM Sizes are for the first year; see the capacity sheet before changing them.

SET ECHO ON
SET FEEDBACK OFF
SET PAGESIZE 0;

REM ---- Clusters and tables -------------------------------------------

CREATE CLUSTER order_cluster (order_no NUMBER(8))
  PCTFREE 20 PCTUSED 60
  TABLESPACE sales_data
  STORAGE (INITIAL 200K NEXT 100K MINEXTENTS 1 MAXEXTENTS 99 PCTINCREASE 0);

CREATE INDEX order_cluster_ix ON CLUSTER order_cluster
  TABLESPACE sales_index STORAGE (INITIAL 50K NEXT 50K);

CREATE TABLE region (
  region_id   NUMBER(3) NOT NULL,
  name        VARCHAR2(30) NOT NULL,
  manager_id  NUMBER(6),
  CONSTRAINT region_pk PRIMARY KEY (region_id)
)
  PCTFREE 5 PCTUSED 90 INITRANS 1 MAXTRANS 4
  TABLESPACE sales_data
  STORAGE (INITIAL 10K NEXT 10K PCTINCREASE 0);

CREATE TABLE department (
  dept_no     NUMBER(4) NOT NULL,
  dept_name   VARCHAR2(30) NOT NULL,
  region_id   NUMBER(3) NOT NULL REFERENCES region (region_id),
  budget      NUMBER(12, 2) DEFAULT 0 CHECK (budget >= 0),
  CONSTRAINT department_pk PRIMARY KEY (dept_no)
    USING INDEX TABLESPACE sales_index STORAGE (INITIAL 10K),
  CONSTRAINT department_uk UNIQUE (dept_name)
)
  TABLESPACE sales_data;

CREATE TABLE employee (
  emp_no      NUMBER(6) NOT NULL,
  last_name   VARCHAR2(30) NOT NULL,
  first_name  VARCHAR2(20),
  manager_no  NUMBER(6),
  dept_no     NUMBER(4) NOT NULL,
  hired       DATE DEFAULT SYSDATE NOT NULL,
  salary      NUMBER(9, 2) CHECK (salary BETWEEN 1000 AND 250000),
  login       VARCHAR2(30) DEFAULT USER,
  CONSTRAINT employee_pk PRIMARY KEY (emp_no),
  CONSTRAINT employee_dept_fk FOREIGN KEY (dept_no) REFERENCES department (dept_no),
  CONSTRAINT employee_mgr_fk FOREIGN KEY (manager_no) REFERENCES employee (emp_no)
    ON DELETE SET NULL
)
  PCTFREE 10 PCTUSED 70
  TABLESPACE sales_data
  STORAGE (INITIAL 100K NEXT 50K MAXEXTENTS 50);

CREATE TABLE customer (
  cust_no     NUMBER(8) NOT NULL,
  name        VARCHAR2(40) NOT NULL,
  street      VARCHAR2(40),
  city        VARCHAR2(30),
  zip         CHAR(5),
  phone       VARCHAR2(20),
  credit_limit NUMBER(9, 2) DEFAULT 5000,
  sales_rep   NUMBER(6) REFERENCES employee (emp_no),
  CONSTRAINT customer_pk PRIMARY KEY (cust_no),
  CHECK (zip IS NULL OR zip LIKE '_____')
)
  TABLESPACE sales_data
  STORAGE (INITIAL 500K NEXT 250K);

CREATE TABLE product (
  product_no  NUMBER(6) NOT NULL,
  description VARCHAR2(60) NOT NULL,
  unit        CHAR(3) DEFAULT 'EA',
  discontinued CHAR(1) DEFAULT 'N' CHECK (discontinued IN ('Y', 'N')),
  CONSTRAINT product_pk PRIMARY KEY (product_no)
);

CREATE TABLE price (
  product_no  NUMBER(6) NOT NULL,
  valid_from  DATE NOT NULL,
  valid_to    DATE,
  list_price  NUMBER(9, 2) NOT NULL,
  CONSTRAINT price_pk PRIMARY KEY (product_no, valid_from),
  CONSTRAINT price_product_fk FOREIGN KEY (product_no) REFERENCES product
    ON DELETE CASCADE,
  CHECK (valid_to IS NULL OR valid_to > valid_from)
);

CREATE TABLE warehouse (
  warehouse_no NUMBER(3) NOT NULL PRIMARY KEY,
  city         VARCHAR2(30) NOT NULL,
  region_id    NUMBER(3) REFERENCES region ON DELETE NO ACTION
);

CREATE TABLE inventory (
  product_no   NUMBER(6) NOT NULL REFERENCES product ON DELETE RESTRICT,
  warehouse_no NUMBER(3) NOT NULL REFERENCES warehouse,
  on_hand      NUMBER(8) DEFAULT 0 NOT NULL,
  reorder_at   NUMBER(8),
  CONSTRAINT inventory_pk PRIMARY KEY (product_no, warehouse_no)
)
  PCTFREE 30 PCTUSED 40;

REM Orders and their lines share the cluster: a line is read with its order.
CREATE TABLE sales_order (
  order_no    NUMBER(8) NOT NULL,
  cust_no     NUMBER(8) NOT NULL,
  ordered     DATE DEFAULT SYSDATE,
  shipped     DATE,
  status      CHAR(1) DEFAULT 'O' CHECK (status IN ('O', 'S', 'C')),
  CONSTRAINT sales_order_pk PRIMARY KEY (order_no),
  CONSTRAINT sales_order_cust_fk FOREIGN KEY (cust_no) REFERENCES customer (cust_no)
)
  CLUSTER order_cluster (order_no);

CREATE TABLE order_line (
  order_no    NUMBER(8) NOT NULL,
  line_no     NUMBER(3) NOT NULL,
  product_no  NUMBER(6) NOT NULL,
  quantity    NUMBER(6) NOT NULL CHECK (quantity > 0),
  price       NUMBER(9, 2),
  CONSTRAINT order_line_pk PRIMARY KEY (order_no, line_no),
  CONSTRAINT order_line_order_fk FOREIGN KEY (order_no) REFERENCES sales_order
    ON DELETE CASCADE,
  CONSTRAINT order_line_product_fk FOREIGN KEY (product_no) REFERENCES product
)
  CLUSTER order_cluster (order_no);

CREATE TABLE invoice (
  invoice_no  NUMBER(8) NOT NULL PRIMARY KEY,
  order_no    NUMBER(8) NOT NULL REFERENCES sales_order,
  issued      DATE NOT NULL,
  amount      NUMBER(12, 2) NOT NULL
)
  TABLESPACE sales_data
  STORAGE (INITIAL 200K NEXT 200K);

CREATE TABLE payment (
  invoice_no  NUMBER(8) NOT NULL REFERENCES invoice,
  paid        DATE NOT NULL,
  amount      NUMBER(12, 2) NOT NULL CHECK (amount <> 0),
  method      VARCHAR2(10),
  CONSTRAINT payment_pk PRIMARY KEY (invoice_no, paid)
);

REM ---- Indexes --------------------------------------------------------

CREATE INDEX employee_dept_ix ON employee (dept_no)
  TABLESPACE sales_index STORAGE (INITIAL 20K NEXT 20K);
CREATE INDEX customer_name_ix ON customer (name ASC)
  PCTFREE 10 INITRANS 2 MAXTRANS 8 TABLESPACE sales_index;
CREATE UNIQUE INDEX product_desc_ix ON product (description);
REM The orders are loaded in order number order, so the sort is not needed.
CREATE INDEX sales_order_date_ix ON sales_order (ordered DESC, order_no) NOSORT;
CREATE INDEX invoice_order_ix ON invoice (order_no)
  TABLESPACE sales_index PRIQTY 20;

REM ---- Sequences and synonyms -----------------------------------------

CREATE SEQUENCE order_no_seq INCREMENT BY 1 START WITH 10001 MAXVALUE 99999999 NOCYCLE CACHE 20;
CREATE SEQUENCE invoice_no_seq START WITH 500001 NOCACHE;
CREATE SEQUENCE sales.refund_seq INCREMENT BY -1 START WITH -1;

CREATE PUBLIC SYNONYM customer FOR sales.customer;
CREATE PUBLIC SYNONYM product FOR sales.product;
CREATE SYNONYM emp FOR sales.employee;

REM ---- Views ----------------------------------------------------------

CREATE VIEW open_order (order_no, cust_no, ordered) AS
  SELECT order_no, cust_no, ordered FROM sales_order WHERE status = 'O'
  WITH CHECK OPTION;

CREATE VIEW current_price AS
  SELECT p.product_no, p.description, r.list_price
  FROM product p, price r
  WHERE r.product_no = p.product_no
    AND r.valid_from <= SYSDATE
    AND (r.valid_to IS NULL OR r.valid_to > SYSDATE);

REM Who reports to whom, from the top down.
CREATE VIEW reporting_line AS
  SELECT e.emp_no, e.last_name, e.manager_no
  FROM employee e
  START WITH e.manager_no IS NULL
  CONNECT BY PRIOR e.emp_no = e.manager_no;

CREATE VIEW big_customer AS
  SELECT c.cust_no, c.name FROM customer c
  WHERE c.credit_limit > ALL (SELECT credit_limit FROM customer WHERE city = 'BOSTON')
    AND c.credit_limit > ANY (SELECT budget FROM department)
    AND EXISTS (SELECT * FROM sales_order o WHERE o.cust_no = c.cust_no)
    AND c.name NOT LIKE '%\_TEST' ESCAPE '\';

REM ---- Changes made after the first release -------------------------

ALTER TABLE customer ADD (fax VARCHAR2(20), email VARCHAR2(60));
ALTER TABLE customer MODIFY (phone VARCHAR2(25));
ALTER TABLE employee MODIFY first_name VARCHAR2(30) NOT NULL;
ALTER TABLE product ADD CONSTRAINT product_unit_ck CHECK (unit IN ('EA', 'BOX', 'KG'));
ALTER TABLE payment ADD method_code CHAR(2) DEFAULT 'CH' MODIFY (method VARCHAR2(12));
ALTER TABLE invoice PCTFREE 15 STORAGE (NEXT 400K);
ALTER INDEX customer_name_ix STORAGE (NEXT 40K MAXEXTENTS 40);
ALTER SEQUENCE order_no_seq CACHE 50;
ALTER CLUSTER order_cluster PCTUSED 65;
RENAME payment TO customer_payment;

COMMENT ON TABLE sales_order IS 'One row per customer order';
COMMENT ON COLUMN sales_order.status IS 'O open, S shipped, C closed';

REM ---- Reference data -------------------------------------------------

INSERT INTO region VALUES (1, 'NORTHEAST', NULL);
INSERT INTO region (region_id, name) VALUES (2, 'MIDWEST');
INSERT INTO warehouse (warehouse_no, city, region_id)
  SELECT region_id * 10, 'TBD', region_id FROM region;
INSERT INTO product VALUES (:product_no INDICATOR :product_ind, :description, 'EA', 'N');
UPDATE region SET manager_id = NULL WHERE region_id = 2;
DELETE FROM warehouse WHERE city = 'TBD';
SAVEPOINT reference_data;
COMMIT;

REM ---- Privileges and auditing --------------------------------------

GRANT CONNECT, RESOURCE TO sales;
GRANT CONNECT TO clerk IDENTIFIED BY clerk;
GRANT SELECT, INSERT, UPDATE, DELETE ON sales_order TO clerk;
GRANT SELECT ON current_price TO PUBLIC;
GRANT UPDATE (credit_limit) ON customer TO manager WITH GRANT OPTION;
REVOKE DELETE ON sales_order FROM clerk;
REVOKE RESOURCE FROM sales;

AUDIT SELECT, UPDATE ON customer BY SESSION WHENEVER SUCCESSFUL;
AUDIT ALL ON employee BY ACCESS;
AUDIT SESSION;
NOAUDIT SELECT ON customer;

REM ---- Housekeeping ---------------------------------------------------

LOCK TABLE sales_order, order_line IN SHARE MODE NOWAIT;
VALIDATE INDEX sales_order_pk;
ALTER TABLESPACE sales_data BEGIN BACKUP;
ALTER DATABASE BACKUP CONTROLFILE TO '/backup/sales/control.ctl' REUSE;
ROLLBACK;
EXIT
