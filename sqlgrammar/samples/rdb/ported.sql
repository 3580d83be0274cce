-- LIBRARY.SQL: the library's loan tables as the head office keeps them for
-- its Oracle database. The campus copy runs against Rdb; the storage
-- clauses stay in the script for the head office.

CREATE TABLE book (
  book_no      INTEGER NOT NULL,
  title        VARCHAR(80) NOT NULL,
  shelf        CHAR(8),
  CONSTRAINT book_pk PRIMARY KEY (book_no)
)
  PCTFREE 10 PCTUSED 80 INITRANS 1 MAXTRANS 4
  TABLESPACE library_data
  STORAGE (INITIAL 100K NEXT 50K MINEXTENTS 1 MAXEXTENTS 50 PCTINCREASE 0);

CREATE TABLE loan (
  book_no      INTEGER NOT NULL REFERENCES book ON DELETE CASCADE,
  borrower     CHAR(9) NOT NULL,
  lent         DATE ANSI NOT NULL,
  due          DATE ANSI
)
  CLUSTER loan_cluster (book_no)
  PRIQTY 20;

CREATE INDEX loan_borrower ON loan (borrower) NOSORT;
CREATE SEQUENCE book_no_seq INCREMENT BY 1 START WITH 1;
CREATE PUBLIC SYNONYM book FOR library.book;

CREATE VIEW overdue AS
  SELECT l.book_no, l.borrower FROM loan l
  WHERE l.due < ANY (SELECT lent FROM loan WHERE borrower = l.borrower);

ALTER TABLE loan MODIFY due DATE ANSI NOT NULL;
INSERT INTO book VALUES (:book_no, :title, :shelf INDICATOR :shelf_ind);
SAVEPOINT books_in;
ROLLBACK WORK;
AUDIT INSERT, UPDATE ON loan BY SESSION;
NOAUDIT UPDATE ON loan;
VALIDATE INDEX loan_borrower;
RENAME loan TO book_loan;
ALTER TABLESPACE library_data BEGIN BACKUP;
