/* Lending library on NetWare SQL 3.0. Each table lives in its own Btrieve
   file on volume DATA:; the dictionary files go to DATA:\LIBRARY. */
CREATE DATABASE library USING 'DATA:\LIBRARY';

SET OWNER = 'Bk94x' FOR branch, book, copy, member, loan;

CREATE TABLE branch USING 'DATA:\LIBRARY\BRANCH.DAT' WITH REPLACE
      (branch_no     INTEGER       NOT NULL,
       branch_name   CHAR(30)      NOT NULL CASE,
       street        CHAR(40),
       town          CHAR(25)      CASE,
       phone         CHAR(15))
       PAGESIZE = 1024
       PREALLOCATE = 10
       OWNER = 'Bk94x'
       OWNERACCESS = 1;

CREATE TABLE publisher USING 'DATA:\LIBRARY\PUBLISH.DAT'
      (pub_no        INTEGER       NOT NULL,
       pub_name      CHAR(40)      NOT NULL CASE,
       country       CHAR(20)      DEFAULT 'UK')
       PAGESIZE 512;

CREATE TABLE author USING 'DATA:\LIBRARY\AUTHOR.DAT'
      (author_no     INTEGER       NOT NULL,
       surname       CHAR(30)      NOT NULL CASE,
       forenames     CHAR(30)      CASE,
       born          DATE          NULL);

CREATE TABLE subject
      (subject_code  CHAR(6)       NOT NULL,
       description   CHAR(40)      NOT NULL);

CREATE TABLE book USING 'DATA:\LIBRARY\BOOK.DAT' WITH REPLACE
      (isbn          CHAR(13)      NOT NULL,
       title         LVAR(200)     NOT NULL CASE,
       pub_no        INTEGER       NOT NULL,
       subject_code  CHAR(6)       NOT NULL,
       published     DATE,
       price         MONEY(8,2)    DEFAULT 0,
       synopsis      NOTE(2000))
       PAGESIZE = 2048
       PREALLOCATE = 100
       THRESHOLD = 20
       DCOMPRESS;

CREATE TABLE book_author
      (isbn          CHAR(13)      NOT NULL,
       author_no     INTEGER       NOT NULL,
       seq           SMALLINT      NOT NULL DEFAULT 1);

CREATE TABLE copy USING 'DATA:\LIBRARY\COPY.DAT'
      (copy_no       INTEGER       NOT NULL,
       isbn          CHAR(13)      NOT NULL,
       branch_no     INTEGER       NOT NULL,
       acquired      DATE          NOT NULL,
       withdrawn     LOGICAL       DEFAULT 0)
       PREALLOCATE 250
       THRESHOLD 10;

CREATE TABLE member USING 'DATA:\LIBRARY\MEMBER.DAT'
      (member_no     INTEGER       NOT NULL,
       surname       CHAR(30)      NOT NULL CASE,
       forenames     CHAR(30)      CASE,
       street        CHAR(40),
       town          CHAR(25),
       joined        DATE          NOT NULL,
       home_branch   INTEGER       NOT NULL,
       entered_by    CHAR(20)      DEFAULT USER)
       OWNER 'Bk94x' OWNERACCESS 3;

CREATE TABLE loan USING 'DATA:\LIBRARY\LOAN.DAT' WITH REPLACE
      (copy_no       INTEGER       NOT NULL,
       member_no     INTEGER       NOT NULL,
       lent          DATE          NOT NULL,
       due           DATE          NOT NULL,
       returned      DATE          NULL)
       DCOMPRESS;

CREATE TABLE reservation
      (isbn          CHAR(13)      NOT NULL,
       member_no     INTEGER       NOT NULL,
       reserved      TIMESTAMP     NOT NULL,
       branch_no     INTEGER       NOT NULL);

CREATE TABLE fine
      (member_no     INTEGER       NOT NULL,
       copy_no       INTEGER       NOT NULL,
       lent          DATE          NOT NULL,
       amount        MONEY(6,2)    NOT NULL,
       paid          LOGICAL       DEFAULT 0);

/* Btrieve keys: segmented where they have more than one column, modifiable
   where the application may change the key value. */
CREATE UNIQUE INDEX branch_k0 ON branch (branch_no);
CREATE INDEX branch_k1 ON branch (branch_name CASE MOD);
CREATE UNIQUE INDEX publisher_k0 ON publisher (pub_no);
CREATE UNIQUE INDEX author_k0 ON author (author_no);
CREATE INDEX author_k1 ON author (surname CASE SEG MOD, forenames CASE MOD);
CREATE UNIQUE INDEX subject_k0 ON subject (subject_code);
CREATE UNIQUE INDEX book_k0 ON book (isbn);
CREATE INDEX book_k1 ON book (title CASE MOD);
CREATE INDEX book_k2 ON book (pub_no MOD, published DESC MOD);
CREATE UNIQUE INDEX book_author_k0 ON book_author (isbn SEG, author_no);
CREATE UNIQUE INDEX copy_k0 ON copy (copy_no);
CREATE INDEX copy_k1 ON copy (isbn SEG MOD, branch_no MOD);
CREATE UNIQUE INDEX member_k0 ON member (member_no);
CREATE INDEX member_k1 ON member (surname ASC CASE SEG MOD, forenames ASC CASE MOD);
CREATE UNIQUE INDEX loan_k0 ON loan (copy_no SEG, lent DESC);
CREATE INDEX loan_k1 ON loan (member_no MOD, due ASC MOD);
CREATE UNIQUE INDEX reservation_k0 ON reservation (isbn SEG, member_no);
CREATE INDEX fine_k0 ON fine (member_no SEG, copy_no SEG, lent);

CREATE VIEW overdue (copy_no, member_no, surname, due) AS
       SELECT l.copy_no, l.member_no, m.surname, l.due
         FROM loan l, member m
        WHERE l.member_no = m.member_no
          AND l.returned IS NULL
          AND l.due < '01/03/96';

CREATE VIEW on_shelf AS
       SELECT DISTINCT c.copy_no, b.title, c.branch_no
         FROM copy c, book b
        WHERE c.isbn = b.isbn
          AND c.copy_no NOT IN (SELECT l.copy_no FROM loan l
                                 WHERE l.returned IS NULL)
          AND (c.withdrawn = 0 OR c.withdrawn IS NULL);

CREATE VIEW computing AS
       SELECT ALL isbn, title, price
         FROM book
        WHERE subject_code IN ('COMP', 'PROG', 'NETW')
          AND title LIKE '%NetWare%'
          AND price BETWEEN 10 AND 60
          AND price > ANY (SELECT amount FROM fine);

CREATE VIEW discounted AS
       SELECT isbn, title, price * 0.9
         FROM book
        WHERE title NOT LIKE '%!%%' ESCAPE '!';

COMMENT ON TABLE loan IS 'One row per issue of a copy';
COMMENT ON COLUMN loan.returned IS 'Null while the copy is out';

GRANT SELECT ON book TO PUBLIC;
GRANT SELECT, INSERT, UPDATE, DELETE ON loan TO counter;
GRANT UPDATE (returned) ON loan TO counter;
GRANT ALL ON member TO librarian;
REVOKE DELETE ON loan FROM counter;
REVOKE ALL ON member FROM PUBLIC;

ALTER TABLE member ADD email CHAR(60) CASE;

INSERT INTO subject VALUES ('COMP', 'Computing');
INSERT INTO subject (subject_code, description) VALUES ('NETW', 'Networking');
UPDATE subject SET description = 'Computer programming' WHERE subject_code = 'PROG';
COMMIT;
DELETE FROM reservation WHERE reserved < '01/01/95';
ROLLBACK;

DROP INDEX fine_k0;
DROP VIEW discounted;
DROP TABLE fine;
CLOSE DATABASE library;
