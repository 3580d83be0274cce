-- RENTAL.SQL: the video rental store, Watcom SQL 4.
-- Read into ISQL with  READ rental.sql  while connected as DBA.

CREATE DBSPACE history AS 'c:\rental\history.db';

CREATE TABLE DBA.store (
  store_id     INTEGER NOT NULL DEFAULT AUTOINCREMENT,
  name         CHAR(40) NOT NULL,
  street       CHAR(40),
  city         CHAR(30) NOT NULL,
  opened       DATE DEFAULT CURRENT DATE,
  PRIMARY KEY (store_id),
  UNIQUE (name)
);

CREATE TABLE DBA.employee (
  emp_id       INTEGER NOT NULL DEFAULT AUTOINCREMENT PRIMARY KEY,
  store_id     INTEGER NOT NULL,
  last_name    CHAR(30) NOT NULL,
  first_name   CHAR(20),
  hired        DATE NOT NULL DEFAULT CURRENT DATE,
  login        CHAR(30) DEFAULT USER,
  hourly_wage  NUMERIC(6, 2) CHECK (hourly_wage >= 4.25),
  FOREIGN KEY works_at (store_id) REFERENCES DBA.store (store_id)
    ON UPDATE CASCADE ON DELETE RESTRICT
);

CREATE TABLE DBA.customer (
  cust_id      INTEGER NOT NULL DEFAULT AUTOINCREMENT,
  last_name    CHAR(30) NOT NULL,
  first_name   CHAR(20) NOT NULL,
  phone        CHAR(12),
  member_since DATE DEFAULT CURRENT DATE,
  home_store   INTEGER,
  deposit      NUMERIC(7, 2) DEFAULT 0,
  notes        LONG VARCHAR,
  PRIMARY KEY (cust_id),
  FOREIGN KEY (home_store) REFERENCES DBA.store ON DELETE SET NULL
);

CREATE TABLE DBA.category (
  category_id  SMALLINT NOT NULL PRIMARY KEY,
  name         CHAR(20) NOT NULL UNIQUE,
  daily_rate   NUMERIC(5, 2) NOT NULL DEFAULT 2.50
);

CREATE TABLE DBA.movie (
  movie_id     INTEGER NOT NULL DEFAULT AUTOINCREMENT,
  title        CHAR(60) NOT NULL,
  released     SMALLINT CHECK (released BETWEEN 1900 AND 2000),
  rating       CHAR(5) DEFAULT 'NR' CHECK (rating IN ('G', 'PG', 'PG-13', 'R', 'NC-17', 'NR')),
  category_id  SMALLINT NOT NULL DEFAULT 1,
  minutes      SMALLINT,
  PRIMARY KEY (movie_id),
  FOREIGN KEY of_kind (category_id) REFERENCES DBA.category (category_id)
    ON UPDATE CASCADE ON DELETE SET DEFAULT
);

CREATE TABLE DBA.tape (
  tape_id      INTEGER NOT NULL DEFAULT AUTOINCREMENT PRIMARY KEY,
  movie_id     INTEGER NOT NULL,
  store_id     INTEGER NOT NULL,
  bought       DATE,
  worn_out     CHAR(1) NOT NULL DEFAULT 'N',
  NOT NULL FOREIGN KEY copy_of (movie_id) REFERENCES DBA.movie,
  NOT NULL FOREIGN KEY kept_at (store_id) REFERENCES DBA.store
);

CREATE TABLE DBA.rental (
  rental_id    INTEGER NOT NULL DEFAULT AUTOINCREMENT,
  tape_id      INTEGER NOT NULL REFERENCES DBA.tape (tape_id),
  cust_id      INTEGER NOT NULL,
  emp_id       INTEGER,
  rented       TIMESTAMP NOT NULL DEFAULT CURRENT TIMESTAMP,
  due          DATE NOT NULL,
  returned     TIMESTAMP,
  PRIMARY KEY (rental_id),
  FOREIGN KEY rented_by (cust_id) REFERENCES DBA.customer (cust_id),
  FOREIGN KEY checked_out_by (emp_id) REFERENCES DBA.employee ON DELETE SET NULL,
  CHECK (returned IS NULL OR returned >= rented)
);

CREATE TABLE DBA.late_fee (
  rental_id    INTEGER NOT NULL PRIMARY KEY REFERENCES DBA.rental ON DELETE CASCADE,
  amount       NUMERIC(6, 2) NOT NULL,
  paid         CHAR(1) NOT NULL DEFAULT 'N'
);

CREATE TABLE DBA.reservation (
  cust_id      INTEGER NOT NULL,
  movie_id     INTEGER NOT NULL,
  reserved     TIMESTAMP NOT NULL DEFAULT CURRENT TIMESTAMP,
  PRIMARY KEY (cust_id, movie_id),
  FOREIGN KEY (cust_id) REFERENCES DBA.customer ON DELETE CASCADE,
  FOREIGN KEY (movie_id) REFERENCES DBA.movie ON DELETE CASCADE
);

CREATE TABLE DBA.shift (
  emp_id       INTEGER NOT NULL,
  work_date    DATE NOT NULL,
  starts       TIME NOT NULL DEFAULT '09:00',
  ends         TIME NOT NULL DEFAULT '17:00',
  PRIMARY KEY (emp_id, work_date),
  FOREIGN KEY (emp_id) REFERENCES DBA.employee ON DELETE CASCADE
);

CREATE TABLE DBA.rental_history (
  rental_id    INTEGER NOT NULL PRIMARY KEY,
  tape_id      INTEGER NOT NULL,
  cust_id      INTEGER NOT NULL,
  rented       TIMESTAMP NOT NULL,
  returned     TIMESTAMP,
  archived     TIMESTAMP DEFAULT TIMESTAMP,
  archived_by  CHAR(30) DEFAULT CURRENT USER,
  archived_at  TIME DEFAULT CURRENT TIME
) IN history;

CREATE INDEX rental_tape ON DBA.rental (tape_id);
CREATE INDEX rental_customer ON DBA.rental (cust_id, rented DESC);
CREATE UNIQUE INDEX movie_title ON DBA.movie (title ASC, released);

CREATE VIEW DBA.out_now (tape_id, title, cust_id, due) AS
  SELECT t.tape_id, m.title, r.cust_id, r.due
  FROM DBA.rental r, DBA.tape t, DBA.movie m
  WHERE r.tape_id = t.tape_id AND t.movie_id = m.movie_id AND r.returned IS NULL;

CREATE VIEW DBA.good_customer AS
  SELECT DISTINCT c.cust_id, c.last_name
  FROM DBA.customer c
  WHERE NOT EXISTS (SELECT * FROM DBA.late_fee f, DBA.rental r
                    WHERE f.rental_id = r.rental_id AND r.cust_id = c.cust_id AND f.paid = 'N')
    AND c.phone LIKE '555-%'
  WITH CHECK OPTION;

-- A tape goes back on the shelf: the fee is due when it is late.
CREATE TRIGGER return_tape AFTER UPDATE OF returned ON DBA.rental
REFERENCING OLD AS before_return NEW AS after_return
FOR EACH ROW
BEGIN
  DECLARE days_late INTEGER;
  IF after_return.returned IS NOT NULL AND before_return.returned IS NULL THEN
    SET days_late = DAYS(after_return.due, after_return.returned);
    IF days_late > 0 THEN
      INSERT INTO DBA.late_fee (rental_id, amount)
        VALUES (after_return.rental_id, days_late * 1.50);
    END IF;
  END IF;
END;

CREATE TRIGGER worn_tape BEFORE INSERT ON DBA.rental
REFERENCING NEW AS new_rental
FOR EACH ROW
BEGIN
  DECLARE tape_worn EXCEPTION FOR SQLSTATE '99001';
  IF EXISTS (SELECT * FROM DBA.tape WHERE tape_id = new_rental.tape_id AND worn_out = 'Y') THEN
    SIGNAL tape_worn;
  END IF;
END;

CREATE TRIGGER count_rentals AFTER INSERT, DELETE ON DBA.rental
FOR EACH STATEMENT
BEGIN
  UPDATE DBA.store SET name = name WHERE store_id = 0;
END;

-- The due date of a rental: one day, two over the weekend.
CREATE PROCEDURE DBA.due_date (IN rented DATE, IN category SMALLINT, OUT due DATE)
BEGIN
  DECLARE days INTEGER;
  SET days = 1;
  IF DOW(rented) = 6 THEN
    SET days = 2;
  END IF;
  SET due = DATEADD(DAY, days, rented);
END;

CREATE PROCEDURE DBA.archive_rentals (INOUT moved INTEGER, before_date DATE DEFAULT CURRENT DATE)
BEGIN
  DECLARE err_notfound EXCEPTION FOR SQLSTATE '02000';
  DECLARE id INTEGER;
  DECLARE old_rentals CURSOR FOR
    SELECT rental_id FROM DBA.rental WHERE returned < before_date;
  OPEN old_rentals;
  archive_loop:
  LOOP
    FETCH NEXT old_rentals INTO id;
    IF SQLSTATE = err_notfound THEN
      LEAVE archive_loop;
    END IF;
    INSERT INTO DBA.rental_history (rental_id, tape_id, cust_id, rented, returned)
      SELECT rental_id, tape_id, cust_id, rented, returned FROM DBA.rental WHERE rental_id = id;
    DELETE FROM DBA.rental WHERE rental_id = id;
    SET moved = moved + 1;
  END LOOP;
  CLOSE old_rentals;
END;

CREATE PROCEDURE DBA.last_rental (IN customer INTEGER)
RESULT (rental_id INTEGER, title CHAR(60))
BEGIN
  DECLARE cur CURSOR FOR
    SELECT r.rental_id, m.title FROM DBA.rental r, DBA.tape t, DBA.movie m
    WHERE r.cust_id = customer AND r.tape_id = t.tape_id AND t.movie_id = m.movie_id
    ORDER BY r.rented;
  OPEN cur;
  FETCH LAST cur;
  FETCH PRIOR cur;
  CLOSE cur;
END;

ALTER TABLE DBA.customer ADD email CHAR(60);
ALTER TABLE DBA.customer MODIFY phone CHAR(14);
ALTER TABLE DBA.customer DELETE notes;
ALTER TABLE DBA.movie ADD FOREIGN KEY sold_as (category_id) REFERENCES DBA.category;
ALTER TABLE DBA.tape DELETE FOREIGN KEY kept_at;

COMMENT ON TABLE DBA.rental IS 'One row each time a tape goes out';
COMMENT ON COLUMN DBA.rental.due IS 'Set by DBA.due_date';

INSERT INTO DBA.category (category_id, name, daily_rate) VALUES (1, 'NEW RELEASE', 3.50);
INSERT INTO DBA.category VALUES (2, 'CLASSIC', 1.99);
COMMIT WORK;

GRANT CONNECT TO clerk IDENTIFIED BY tape;
GRANT SELECT, INSERT, UPDATE ON DBA.rental TO clerk;
GRANT SELECT ON DBA.out_now TO PUBLIC;
GRANT ALL ON DBA.customer TO manager WITH GRANT OPTION;
REVOKE UPDATE ON DBA.rental FROM clerk;
