-- COURSES: the training centre's schema as the model writes it for the
-- generic target: keys, checks, indexes, and each relationship's rules
-- with the way they act (parent_to_child, child_to_parent) and whether
-- the database enforces them (DEFINE_ONLY: the model only).
CREATE DATABASE courses;

CREATE TABLE venue (
  venue_no     INTEGER NOT NULL,
  name         CHAR(40) NOT NULL,
  capacity     SMALLINT DEFAULT 20 CHECK (capacity BETWEEN 1 AND 500),
  CONSTRAINT venue_pk PRIMARY KEY (venue_no)
);

CREATE TABLE subject (
  subject_code CHAR(6) NOT NULL,
  title        CHAR(60) NOT NULL,
  outline      TEXT,
  CONSTRAINT subject_pk PRIMARY KEY (subject_code),
  CONSTRAINT subject_code_ck CHECK (subject_code LIKE '%\_%' ESCAPE '\' OR subject_code IN ('INTRO', 'ADV'))
);

CREATE TABLE course (
  course_no    INTEGER NOT NULL,
  subject_code CHAR(6) NOT NULL,
  venue_no     INTEGER,
  starts       DATETIME YEAR TO MINUTE NOT NULL,
  runs_for     INTERVAL DAY(2) TO HOUR,
  CONSTRAINT course_pk PRIMARY KEY (course_no),
  CONSTRAINT course_subject_fk FOREIGN KEY (subject_code) REFERENCES subject (subject_code)
    ON DELETE RESTRICT parent_to_child ON UPDATE CASCADE parent_to_child,
  CONSTRAINT course_venue_fk FOREIGN KEY (venue_no) REFERENCES venue
    ON DELETE SET NULL parent_to_child DEFINE_ONLY
);

CREATE TABLE trainer (
  trainer_no   INTEGER NOT NULL PRIMARY KEY,
  name         CHAR(40) NOT NULL,
  photo        BYTE,
  rate         DECIMAL(7, 2) DEFAULT 0 CHECK (rate >= 0)
);

CREATE TABLE teaches (
  trainer_no   INTEGER NOT NULL REFERENCES trainer ON DELETE CASCADE,
  course_no    INTEGER NOT NULL REFERENCES course ON DELETE CASCADE child_to_parent,
  CONSTRAINT teaches_pk PRIMARY KEY (trainer_no, course_no)
);

CREATE TABLE company (
  company_no   INTEGER NOT NULL,
  name         CHAR(60) NOT NULL UNIQUE,
  CONSTRAINT company_pk PRIMARY KEY (company_no)
);

CREATE TABLE delegate (
  delegate_no  INTEGER NOT NULL,
  company_no   INTEGER,
  name         CHAR(40) NOT NULL,
  email        CHAR(60),
  CONSTRAINT delegate_pk PRIMARY KEY (delegate_no),
  CONSTRAINT delegate_company_fk FOREIGN KEY (company_no) REFERENCES company
    ON DELETE SET DEFAULT parent_to_child ON UPDATE RESTRICT child_to_parent
);

CREATE TABLE booking (
  course_no    INTEGER NOT NULL,
  delegate_no  INTEGER NOT NULL,
  booked       DATETIME YEAR TO SECOND NOT NULL,
  status       CHAR(1) DEFAULT 'P' NOT NULL CHECK (status IN ('P', 'C', 'X')),
  CONSTRAINT booking_pk PRIMARY KEY (course_no, delegate_no),
  CONSTRAINT booking_course_fk FOREIGN KEY (course_no) REFERENCES course
    ON DELETE CASCADE parent_to_child ON DELETE CASCADE child_to_parent,
  CONSTRAINT booking_delegate_fk FOREIGN KEY (delegate_no) REFERENCES delegate
    ON DELETE RESTRICT parent_to_child DEFINE_ONLY
);

CREATE TABLE invoice (
  invoice_no   INTEGER NOT NULL PRIMARY KEY,
  company_no   INTEGER NOT NULL REFERENCES company (company_no) ON DELETE RESTRICT,
  issued       DATETIME YEAR TO DAY,
  amount       DECIMAL(9, 2) NOT NULL
);

CREATE TABLE invoice_line (
  invoice_no   INTEGER NOT NULL,
  course_no    INTEGER NOT NULL,
  delegate_no  INTEGER NOT NULL,
  price        DECIMAL(9, 2) NOT NULL,
  CONSTRAINT invoice_line_pk PRIMARY KEY (invoice_no, course_no, delegate_no),
  CONSTRAINT invoice_line_fk FOREIGN KEY (invoice_no) REFERENCES invoice ON DELETE CASCADE,
  CONSTRAINT invoice_line_booking_fk FOREIGN KEY (course_no, delegate_no) REFERENCES booking
    DEFINE_ONLY,
  CHECK (EXISTS (SELECT DISTINCT course_no FROM course WHERE course.course_no = invoice_line.course_no))
);

CREATE TABLE feedback (
  course_no    INTEGER NOT NULL,
  delegate_no  INTEGER NOT NULL,
  score        SMALLINT CHECK (score BETWEEN 1 AND 5),
  remarks      TEXT,
  took         INTERVAL MINUTE TO SECOND
);

CREATE TABLE material (
  subject_code CHAR(6) NOT NULL,
  item_no      SMALLINT NOT NULL,
  handout      BYTE,
  CONSTRAINT material_pk PRIMARY KEY (subject_code, item_no)
);

ALTER TABLE feedback ADD CONSTRAINT feedback_booking_fk FOREIGN KEY (course_no, delegate_no)
  REFERENCES booking ON DELETE CASCADE parent_to_child;
ALTER TABLE material ADD CONSTRAINT material_subject_fk FOREIGN KEY (subject_code)
  REFERENCES subject ON UPDATE CASCADE parent_to_child ON DELETE CASCADE parent_to_child;
ALTER TABLE trainer ADD COLUMN phone CHAR(20);
ALTER TABLE company ADD (vat_no CHAR(12), credit_days SMALLINT DEFAULT 30);

CREATE UNIQUE INDEX subject_title_ix ON subject (title);
CREATE UNIQUE CLUSTER INDEX course_start_ix ON course (starts ASC, course_no);
CREATE CLUSTER INDEX booking_delegate_ix ON booking (delegate_no, booked DESC);
CREATE INDEX invoice_company_ix ON invoice (company_no);

COMMENT ON TABLE booking IS 'A delegate booked on a course';
COMMENT ON COLUMN booking.status IS 'P provisional, C confirmed, X cancelled';

GRANT SELECT ON course TO office;
GRANT SELECT, UPDATE, DELETE ON booking TO office WITH GRANT OPTION;

DROP INDEX invoice_company_ix;
DROP TABLE material;
