! LIBRARY: the lending system of the county libraries, SQLBase 6.
! Run in SQLTalk as SYSADM; the DB2 storage clauses are there for the
! copy of the schema the county's mainframe keeps, and SQLBase passes
! them over.

CREATE DBAREA lib_main AS 'c:\sqlbase\library\lib_main.dba' SIZE 50;
CREATE DBAREA lib_log AS 'd:\sqlbase\library\lib_log.dba' SIZE 20;
CREATE DBAREA lib_hash AS 'c:\sqlbase\library\lib_hash.dba';
CREATE STOGROUP lib_group USING lib_main, lib_hash;
CREATE DATABASE library IN lib_group;
SET DEFAULT STOGROUP lib_group;
CREATE TABLESPACE lib_ts IN library USING STOGROUP lib_group PRIQTY 2000 SECQTY 500
  ERASE NO FREEPAGE 10 PCTFREE 15 BUFFERPOOL BP0 CLOSE YES DSETPASS secret;
COMMIT;

CREATE TABLE branch (
  branch_id     SMALLINT NOT NULL,
  name          VARCHAR(40) NOT NULL,
  town          VARCHAR(30) NOT NULL,
  PRIMARY KEY (branch_id)
) IN lib_group PCTFREE 10;

CREATE TABLE member (
  member_id     INTEGER NOT NULL,
  name          VARCHAR(40) NOT NULL,
  address       VARCHAR(120),
  joined        DATE NOT NULL WITH DEFAULT,
  home_branch   SMALLINT NOT NULL,
  barcode       CHAR(12) FOR BIT DATA,
  PRIMARY KEY (member_id),
  FOREIGN KEY fk_home (home_branch) REFERENCES branch ON DELETE RESTRICT
) PCTFREE 20;

CREATE TABLE publisher (
  pub_id        INTEGER NOT NULL,
  name          VARCHAR(40) NOT NULL,
  PRIMARY KEY (pub_id)
);

CREATE TABLE category (
  cat_code      CHAR(3) NOT NULL,
  title         VARCHAR(30) NOT NULL,
  PRIMARY KEY (cat_code)
);

CREATE TABLE title (
  isbn          CHAR(10) NOT NULL,
  name          VARCHAR(80) NOT NULL,
  pub_id        INTEGER,
  cat_code      CHAR(3) NOT NULL,
  published     SMALLINT CHECK (published BETWEEN 1450 AND 2100),
  PRIMARY KEY (isbn),
  FOREIGN KEY fk_pub (pub_id) REFERENCES publisher ON DELETE SET NULL,
  FOREIGN KEY fk_cat (cat_code) REFERENCES category (cat_code)
) IN library.lib_ts VALIDPROC checkisb;

CREATE TABLE author (
  author_id     INTEGER NOT NULL,
  name          VARCHAR(40) NOT NULL,
  PRIMARY KEY (author_id)
);

CREATE TABLE title_author (
  isbn          CHAR(10) NOT NULL,
  author_id     INTEGER NOT NULL,
  PRIMARY KEY (isbn, author_id),
  FOREIGN KEY fk_ta_title (isbn) REFERENCES title ON DELETE CASCADE,
  FOREIGN KEY fk_ta_author (author_id) REFERENCES author ON DELETE CASCADE
);

CREATE TABLE copy (
  copy_id       INTEGER NOT NULL,
  isbn          CHAR(10) NOT NULL,
  branch_id     SMALLINT NOT NULL,
  bought        DATE,
  price         DECIMAL(7, 2) DEFAULT 0,
  PRIMARY KEY (copy_id)
);

CREATE TABLE loan (
  copy_id       INTEGER NOT NULL,
  member_id     INTEGER NOT NULL,
  lent          DATE NOT NULL,
  due           DATE NOT NULL,
  returned      DATE,
  lent_by       CHAR(8) DEFAULT USER,
  PRIMARY KEY (copy_id, lent)
);

CREATE TABLE reservation (
  isbn          CHAR(10) NOT NULL,
  member_id     INTEGER NOT NULL,
  placed        TIMESTAMP NOT NULL,
  PRIMARY KEY (isbn, member_id)
);

CREATE TABLE fine (
  member_id     INTEGER NOT NULL,
  copy_id       INTEGER NOT NULL,
  amount        DECIMAL(6, 2) NOT NULL CHECK (amount > 0),
  paid          CHAR(1) DEFAULT 'N' CHECK (paid IN ('Y', 'N'))
);

CREATE TABLE staff (
  login         CHAR(8) NOT NULL,
  name          VARCHAR(40) NOT NULL,
  branch_id     SMALLINT NOT NULL,
  grade         CHAR(2)
);

! Keys added once the tables were loaded.
ALTER TABLE copy PRIMARY KEY (copy_id);
ALTER TABLE copy FOREIGN KEY fk_copy_title (isbn) REFERENCES title ON DELETE CASCADE;
ALTER TABLE copy FOREIGN KEY fk_copy_branch (branch_id) REFERENCES branch ON DELETE RESTRICT;
ALTER TABLE loan FOREIGN KEY fk_loan_copy (copy_id) REFERENCES copy ON DELETE CASCADE;
ALTER TABLE loan FOREIGN KEY fk_loan_member (member_id) REFERENCES member ON DELETE RESTRICT;
ALTER TABLE fine FOREIGN KEY fk_fine_member (member_id) REFERENCES member;
ALTER TABLE staff PRIMARY KEY (login);
ALTER TABLE staff FOREIGN KEY fk_staff_branch (branch_id) REFERENCES branch;
ALTER TABLE loan USERERROR 20001 FOR DELETE_PARENT OF PRIMARY KEY;
ALTER TABLE loan USERERROR 20002 FOR INSERT_DEPENDENT OF FOREIGN KEY fk_loan_member;
ALTER TABLE staff ADD phone CHAR(12);
ALTER TABLE staff MODIFY grade NOT NULL;
ALTER TABLE staff RENAME grade pay_grade;
ALTER TABLE staff DROP phone;
ALTER TABLE reservation DROP PRIMARY KEY;
ALTER TABLE staff DROP FOREIGN KEY fk_staff_branch;
ALTER TABLE reservation RENAME TABLE hold;

! Indexes: the primary keys', then the ones the counter screens use.
CREATE UNIQUE INDEX xpk_branch ON branch (branch_id);
CREATE UNIQUE INDEX xpk_member ON member (member_id) PCTFREE 10;
CREATE UNIQUE INDEX xpk_title ON title (isbn);
CREATE UNIQUE INDEX xpk_author ON author (author_id);
CREATE UNIQUE INDEX xpk_title_author ON title_author (isbn, author_id);
CREATE UNIQUE CLUSTERED HASHED INDEX xpk_copy ON copy (copy_id) SIZE 200000 ROWS;
CREATE UNIQUE INDEX xpk_loan ON loan (copy_id, lent DESC);
CREATE UNIQUE INDEX xpk_staff ON staff (login);
CREATE CLUSTERED HASHED INDEX xh_fine ON fine (member_id) SIZE 5000 BUCKETS;
CREATE INDEX xloan_member ON loan (member_id ASC, due DESC) PCTFREE 25;
CREATE INDEX xtitle_name ON title (name)
  USING STOGROUP lib_group PRIQTY 400 SECQTY 100 ERASE YES FREEPAGE 0 PCTFREE 5
  CLUSTER SUBPAGES 4 BUFFERPOOL BP1 CLOSE NO DSETPASS secret;
CREATE INDEX xmember_name ON member (name) USING VCAT libcat
  CLUSTER (PART 1 VALUES ('M'), PART 2 VALUES ('Z'));

CREATE VIEW overdue (member, title, due) AS
  SELECT m.name, t.name, l.due
  FROM loan l, copy c, title t, member m
  WHERE l.returned IS NULL AND l.due < SYSDATE
    AND c.copy_id = l.copy_id AND t.isbn = c.isbn AND m.member_id = l.member_id;
CREATE VIEW popular AS
  SELECT DISTINCT t.isbn, t.name
  FROM title t
  WHERE EXISTS (SELECT * FROM reservation r WHERE r.isbn = t.isbn)
     OR t.isbn = ANY (SELECT isbn FROM copy WHERE price > 40)
     AND t.name NOT LIKE '%\_draft%' ESCAPE '\'
  WITH CHECK OPTION;
CREATE VIEW all_copies AS SELECT ALL isbn, branch_id FROM copy;

CREATE SYNONYM books FOR sysadm.title;
CREATE PUBLIC SYNONYM branches FOR sysadm.branch;
CREATE ALIAS members FOR sysadm.member;

LABEL ON TABLE loan IS 'Loans';
LABEL ON COLUMN loan.due IS 'Due back';
COMMENT ON TABLE loan IS 'A copy lent to a member, until it comes back.';
COMMENT ON COLUMN loan.returned IS 'Null while the copy is out.';

! A fine comes with every late return; the inline procedure works it out.
CREATE TRIGGER late_return AFTER UPDATE OF returned ON loan
  REFERENCING OLD AS o NEW AS n
  (EXECUTE INLINE (n.member_id, n.copy_id, n.due, n.returned)
   PROCEDURE: charge_fine STATIC
   PARAMETERS
     Number: nMember
     Number: nCopy
     Date/Time: dDue
     Date/Time: dBack
   LOCAL VARIABLES
     Number: nDays
   ACTIONS
     Set nDays = dBack - dDue
     If nDays > 0
       Call SqlImmediate('INSERT INTO fine VALUES (:nMember, :nCopy, :nDays * 0.10, "N")'))
  FOR EACH ROW;
CREATE TRIGGER keep_branch BEFORE DELETE ON branch
  REFERENCING OLD AS gone
  (EXECUTE check_branch (gone.branch_id))
  FOR EACH STATEMENT;
CREATE TRIGGER new_member AFTER INSERT ON member
  (EXECUTE welcome_letter (member.member_id));

! Stored commands of the counter application.
STORE find_member SELECT member_id, name FROM member WHERE name LIKE :1;
STORE member_loans
  PROCEDURE: member_loans STATIC
  PARAMETERS
    Number: nMember
  ACTIONS
    Call SqlImmediate('SELECT COUNT(*) FROM loan WHERE member_id = :nMember');
STORE renew_loan UPDATE loan SET due = :new_due
  WHERE copy_id = :copy AND returned = :back INDICATOR :back_null;
STORE drop_reservation DELETE FROM reservation WHERE isbn = :1 AND member_id = :2;
STORE add_reservation INSERT INTO reservation VALUES (:1, :2, SYSDATETIME);
ERASE find_member;

! Reference data.
INSERT INTO category VALUES ('FIC', 'Fiction');
INSERT INTO category (cat_code, title) VALUES ('REF', 'Reference');
UPDATE category SET title = 'Fiction and poetry' WHERE cat_code = 'FIC';
DELETE FROM category WHERE cat_code NOT IN ('FIC', 'REF');
COMMIT;

GRANT CONNECT TO counter IDENTIFIED BY desk;
GRANT RESOURCE TO librarian;
GRANT SELECT, INSERT, UPDATE (returned) ON loan TO counter;
GRANT ALL ON title TO librarian;
GRANT SELECT ON branch TO PUBLIC;
REVOKE UPDATE ON loan FROM counter;
REVOKE ALL ON title FROM librarian;
