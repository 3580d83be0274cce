REM STOCK.SQL: the stock tables of the head office's Oracle schema, kept as
REM they were written there. The branch runs the same script against its
REM Watcom SQL database; the storage clauses stay for the head office.

SET OPTION ISOLATION_LEVEL = 1;

CREATE TABLE stock_item (
  item_no      INTEGER NOT NULL,
  description  CHAR(60) NOT NULL,
  unit_cost    NUMERIC(9, 2),
  part_of      INTEGER,
  CONSTRAINT stock_item_pk PRIMARY KEY (item_no)
    USING INDEX TABLESPACE stock_index STORAGE (INITIAL 20K NEXT 20K),
  CONSTRAINT stock_item_uk UNIQUE (description)
)
  PCTFREE 10 PCTUSED 80 INITRANS 1 MAXTRANS 8
  TABLESPACE stock_data
  STORAGE (INITIAL 100K NEXT 50K MINEXTENTS 1 MAXEXTENTS 40 PCTINCREASE 0);

CREATE TABLE stock_level (
  item_no      INTEGER NOT NULL,
  bin          CHAR(8) NOT NULL,
  quantity     INTEGER NOT NULL DEFAULT 0,
  CONSTRAINT stock_level_pk PRIMARY KEY (item_no, bin),
  CONSTRAINT stock_level_item_fk FOREIGN KEY (item_no) REFERENCES stock_item
    ON DELETE NO ACTION
)
  CLUSTER stock_cluster (item_no)
  PRIQTY 40;

CREATE INDEX stock_level_bin ON stock_level (bin) NOSORT;

CREATE SEQUENCE stock_item_seq START WITH 1000;
CREATE PUBLIC SYNONYM stock_item FOR stock.stock_item;

-- The parts of an assembly, from the assembly down.
CREATE VIEW stock_tree AS
  SELECT s.item_no, s.description, s.part_of FROM stock_item s
  WHERE s.unit_cost > ANY (SELECT 0 FROM stock_level)
    AND s.description NOT LIKE 'OLD\_%' ESCAPE '\'
  START WITH s.part_of IS NULL CONNECT BY PRIOR s.item_no = s.part_of;

CREATE PROCEDURE stock_value (IN item INTEGER, OUT value NUMERIC(12, 2))
BEGIN
  SELECT SUM(l.quantity * i.unit_cost) INTO value
    FROM stock_level l, stock_item i
    WHERE l.item_no = i.item_no AND i.item_no = item;
  SET value = CASE WHEN value IS NULL THEN 0 ELSE value END;
END;

INSERT INTO stock_item VALUES (:item_no, :description, :unit_cost INDICATOR :cost_ind, NULL);
SAVEPOINT items_loaded;
ROLLBACK;
LOCK TABLE stock_level IN EXCLUSIVE MODE;
AUDIT INSERT, DELETE ON stock_level BY SESSION;
NOAUDIT INSERT ON stock_level;
VALIDATE TABLE stock_level;
RENAME stock_level TO stock_bin;
ALTER TABLE stock_item DROP CONSTRAINT stock_item_uk;
ALTER DATABASE BACKUP CONTROLFILE TO 'stock.ctl';
DROP SEQUENCE stock_item_seq;
EXIT
