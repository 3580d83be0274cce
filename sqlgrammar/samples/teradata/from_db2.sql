/* The DB2 order tables as the conversion moved them to Teradata: the DB2
   placement clauses (table spaces, buffer pools, clustering) are still in
   the statements, which Teradata's grammar takes and the loader ignores.
   Run after retail.bteq, in the same session. */
DATABASE retwork;

CREATE TABLESPACE ordts IN orddb BUFFERPOOL BP1 ERASE NO;

CREATE TABLE ord_header
      (order_no     INTEGER      NOT NULL,
       cust_id      INTEGER      NOT NULL,
       order_date   DATE         NOT NULL FORMAT 'YYYY-MM-DD',
       status       CHAR(1)      NOT NULL WITH DEFAULT 'O' UPPERCASE,
       PRIMARY KEY (order_no))
       IN orddb.ordts;

CREATE TABLE ord_line
      (order_no     INTEGER      NOT NULL,
       line_no      SMALLINT     NOT NULL,
       item_id      INTEGER      NOT NULL,
       qty          INTEGER      NOT NULL WITH DEFAULT)
       IN DATABASE orddb;

CREATE UNIQUE INDEX ord_header_x1 ON ord_header (order_no ASC)
       CLUSTER BUFFERPOOL BP1 ERASE NO;
CREATE INDEX ord_line_x1 ON ord_line (order_no, line_no)
       CLUSTER;

EXPLAIN SELECT order_no, status FROM ord_header
         WHERE order_no = :ordno INDICATOR :ordind;

DROP ALIAS retwork.remote_orders;
DROP SYNONYM orders;
DROP TABLESPACE orddb.ordtswk;
