/* suppliers.p: the supplier tables of the sports database, made with the
   4GL's SQL. Run once against a copy of sports.db. */

CREATE TABLE supplier
  (supp-num    INTEGER      NOT NULL UNIQUE FORMAT ">>>>9" LABEL "Supplier",
   name        CHARACTER(30) NOT NULL FORMAT "x(30)" LABEL "Name"
               COLUMN-LABEL "Supplier!Name",
   country     CHARACTER(20) DEFAULT "UK" NOT CASE-SENSITIVE,
   rep         CHARACTER(8)  DEFAULT USER,
   discount    DECIMAL(5,2)  DECIMALS 2 FORMAT ">9.99",
   PRIMARY KEY (supp-num)).

CREATE TABLE supp-item
  (supp-num    INTEGER      NOT NULL,
   item-num    INTEGER      NOT NULL,
   part-code   CHARACTER(12) CASE-SENSITIVE FORMAT "x(12)",
   cost        DECIMAL(9,2)  NOT NULL DECIMALS 2,
   UNIQUE (supp-num, item-num)).

CREATE UNIQUE INDEX supp-num ON supplier (supp-num).
CREATE INDEX supp-name ON supplier (name ASC, country DESC).
CREATE INDEX supp-item ON supp-item (item-num, supp-num).

CREATE VIEW cheap-items (item-num, item-name, cost) AS
  SELECT i.item-num, i.item-name, s.cost
    FROM item i, supp-item s
   WHERE i.item-num = s.item-num
     AND s.cost < ALL (SELECT price FROM item WHERE item.item-num = i.item-num)
     AND i.item-name LIKE "Golf%"
  WITH CHECK OPTION.

CREATE VIEW uk-suppliers AS
  SELECT DISTINCT supp-num, name
    FROM supplier
   WHERE country = "UK"
      OR country IS NULL
     AND EXISTS (SELECT * FROM supp-item WHERE supp-item.supp-num = supplier.supp-num)
     AND discount > ANY (SELECT discount FROM supplier WHERE country IN ("US", "CA")).

CREATE SYNONYM vendor FOR supplier.

GRANT SELECT ON supplier TO PUBLIC.
GRANT SELECT, INSERT, UPDATE, DELETE ON supp-item TO buyer WITH GRANT OPTION.
REVOKE DELETE ON supp-item FROM buyer RESTRICT.

ALTER TABLE supplier ADD COLUMN phone CHARACTER(20) FORMAT "x(20)" LABEL "Phone".

INSERT INTO supp-item (supp-num, item-num, cost)
  SELECT 1, item-num, price * 0.6 FROM item WHERE item-name LIKE "Golf%".
UPDATE supplier SET discount = 2.5 WHERE supp-num = 1.
DELETE FROM supp-item WHERE cost = 0.
ROLLBACK.

DROP VIEW cheap-items.
DROP INDEX supp-name.
EXIT.
