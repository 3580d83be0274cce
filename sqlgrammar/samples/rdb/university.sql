-- UNIVERSITY.SQL: domains, tables, indexes, storage maps, views and
-- triggers of the UNIVERSITY database (see UNIV_DB.SQL).

SET TRANSACTION READ WRITE;

-- ---- Domains ------------------------------------------------------

CREATE DOMAIN id_number IS CHAR(9)
  EDIT STRING IS '999-99-9999'
  QUERY HEADER IS 'Id' / 'Number'
  QUERY NAME FOR DATATRIEVE IS 'ID';
CREATE DOMAIN person_name CHAR(30)
  COLLATING SEQUENCE IS french
  QUERY NAME FOR DTR IS 'NAME';
CREATE DOMAIN course_code CHAR(8)
  NO COLLATING SEQUENCE
  CHECK (VALUE STARTING WITH 'C' OR VALUE CONTAINING '-');
CREATE DOMAIN grade_points SMALLINT
  DEFAULT 0
  CHECK (VALUE BETWEEN 0 AND 4)
  COMMENT IS 'Points of a grade, 0 to 4';
CREATE DOMAIN money_amount INTEGER(2) DEFAULT NULL;
CREATE DOMAIN term_code CHAR(6) NOT NULL;
CREATE DOMAIN local_name NATIONAL CHAR(30);
CREATE DOMAIN kanji_name CHAR(20) CHARACTER SET kanji;

-- ---- Tables -------------------------------------------------------

CREATE TABLE department (
  dept_code    CHAR(4) NOT NULL,
  dept_name    person_name NOT NULL,
  building     CHAR(10),
  CONSTRAINT department_pk PRIMARY KEY (dept_code)
);

CREATE TABLE faculty (
  faculty_id   id_number CONSTRAINT faculty_id_nn NOT NULL,
  last_name    person_name NOT NULL,
  first_name   person_name,
  dept_code    CHAR(4) REFERENCES department (dept_code),
  hired        DATE VMS,
  salary       money_amount CHECK (salary > 0),
  CONSTRAINT faculty_pk PRIMARY KEY (faculty_id)
);

CREATE TABLE student (
  student_id   id_number NOT NULL,
  last_name    person_name NOT NULL,
  first_name   person_name,
  native_name  local_name,
  born         DATE ANSI,
  advisor_id   id_number REFERENCES faculty,
  entered      TIMESTAMP(2),
  photo        LIST OF BYTE VARYING,
  CONSTRAINT student_pk PRIMARY KEY (student_id)
);

CREATE TABLE term (
  term         term_code,
  starts       DATE ANSI NOT NULL,
  ends         DATE ANSI NOT NULL,
  CONSTRAINT term_pk PRIMARY KEY (term),
  CONSTRAINT term_dates CHECK (ends > starts)
);

CREATE TABLE course (
  course       course_code NOT NULL,
  title        VARCHAR(60) NOT NULL,
  dept_code    CHAR(4) NOT NULL,
  credits      SMALLINT DEFAULT 3 CHECK (credits IN (1, 2, 3, 4, 5)),
  description  LIST OF BYTE VARYING,
  CONSTRAINT course_pk PRIMARY KEY (course),
  CONSTRAINT course_dept_fk FOREIGN KEY (dept_code) REFERENCES department (dept_code)
);

CREATE TABLE prerequisite (
  course       course_code NOT NULL REFERENCES course,
  required     course_code NOT NULL REFERENCES course,
  UNIQUE (course, required),
  CHECK (course <> required)
);

CREATE TABLE room (
  building     CHAR(10) NOT NULL,
  room_no      CHAR(5) NOT NULL,
  seats        SMALLINT,
  PRIMARY KEY (building, room_no)
);

CREATE TABLE section (
  course       course_code NOT NULL,
  term         term_code,
  section_no   SMALLINT NOT NULL,
  faculty_id   id_number,
  building     CHAR(10),
  room_no      CHAR(5),
  meets_at     TIME(0),
  length       INTERVAL HOUR(2) TO MINUTE,
  CONSTRAINT section_pk PRIMARY KEY (course, term, section_no),
  CONSTRAINT section_course_fk FOREIGN KEY (course) REFERENCES course,
  CONSTRAINT section_term_fk FOREIGN KEY (term) REFERENCES term,
  CONSTRAINT section_faculty_fk FOREIGN KEY (faculty_id) REFERENCES faculty,
  CONSTRAINT section_room_fk FOREIGN KEY (building, room_no) REFERENCES room
);

CREATE TABLE enrollment (
  student_id   id_number NOT NULL,
  course       course_code NOT NULL,
  term         term_code,
  section_no   SMALLINT NOT NULL,
  enrolled     TIMESTAMP(2) DEFAULT CURRENT TIMESTAMP,
  grade        CHAR(2),
  points       grade_points,
  CONSTRAINT enrollment_pk PRIMARY KEY (student_id, course, term),
  CONSTRAINT enrollment_student_fk FOREIGN KEY (student_id) REFERENCES student,
  CONSTRAINT enrollment_section_fk FOREIGN KEY (course, term, section_no) REFERENCES section
);

CREATE TABLE degree (
  student_id   id_number NOT NULL REFERENCES student,
  degree       CHAR(3) NOT NULL,
  awarded      DATE ANSI,
  time_taken   INTERVAL YEAR(2) TO MONTH,
  PRIMARY KEY (student_id, degree)
);

CREATE TABLE fee_payment (
  student_id   id_number NOT NULL REFERENCES student,
  paid         TIMESTAMP(2) NOT NULL,
  amount       money_amount NOT NULL,
  late_by      INTERVAL DAY(3) TO SECOND(2),
  CONSTRAINT fee_payment_pk PRIMARY KEY (student_id, paid)
);

CREATE TABLE change_log (
  changed      TIMESTAMP(2) NOT NULL,
  changed_by   CHAR(31) DEFAULT USER,
  table_name   CHAR(31),
  note         VARCHAR(200)
);

-- ---- Indexes and storage maps -----------------------------------

CREATE UNIQUE INDEX student_id_ix ON student (student_id)
  TYPE IS HASHED
  STORE IN people;
CREATE INDEX student_name_ix ON student (last_name ASC, first_name)
  TYPE IS SORTED
  NODE SIZE 430
  PERCENT FILL 70
  STORE IN people;
CREATE UNIQUE INDEX course_ix ON course (course)
  TYPE IS HASHED
  STORE USING (course)
    IN courses_a_m WITH LIMIT OF ('M')
    OTHERWISE IN courses_n_z;
CREATE INDEX enrollment_term_ix ON enrollment (term DESC, course);
CREATE INDEX section_no_ix ON section (section_no MAPPING VALUES 1 TO 40)
  TYPE IS HASHED;

CREATE STORAGE MAP student_map FOR student
  STORE IN people
  PLACEMENT VIA INDEX student_id_ix;
CREATE STORAGE MAP course_map FOR course
  STORE USING (course)
    IN courses_a_m WITH LIMIT OF ('M')
    OTHERWISE IN courses_n_z
  PLACEMENT VIA INDEX course_ix
  ENABLE COMPRESSION;
CREATE STORAGE MAP enrollment_map FOR enrollment
  STORE IN records
  DISABLE COMPRESSION;

-- ---- Views --------------------------------------------------------

CREATE VIEW honors_student (student_id, last_name, average) AS
  SELECT s.student_id, s.last_name, AVG(e.points)
  FROM student s, enrollment e
  WHERE e.student_id = s.student_id
    AND e.points >= SOME (SELECT points FROM enrollment WHERE grade = 'A');

CREATE VIEW class_list AS
  SELECT DISTINCT e.course, e.term, SUBSTRING(s.last_name FROM 1 FOR 10) AS short_name,
         EXTRACT(YEAR FROM s.born) AS born_in, CAST(e.points AS CHAR(1)) AS points
  FROM enrollment e, student s
  WHERE e.student_id = s.student_id
    AND s.last_name NOT LIKE '%*_TEST' ESCAPE '*'
    AND EXISTS (SELECT * FROM section c WHERE c.course = e.course AND c.term = e.term)
  WITH CHECK OPTION;

CREATE VIEW lone_section AS
  SELECT c.course, c.title FROM course c
  WHERE SINGLE (SELECT * FROM section s WHERE s.course = c.course)
    AND c.course NOT CONTAINING 'LAB';

CREATE VIEW morning_class AS
  SELECT course, term, section_no FROM section
  WHERE EXTRACT(HOUR FROM meets_at) < 12
    AND EXTRACT(MINUTE FROM meets_at) = 0
    AND EXTRACT(SECOND FROM meets_at) = 0
    AND EXTRACT(DAY FROM CAST(length AS INTERVAL DAY TO FRACTION)) = 0;

-- ---- Triggers -----------------------------------------------------

-- A student who leaves takes the enrollments along; one with a degree cannot leave.
CREATE TRIGGER student_delete
  BEFORE DELETE ON student
  REFERENCING OLD AS leaving
  WHEN (EXISTS (SELECT * FROM degree d WHERE d.student_id = leaving.student_id))
    (ERROR) FOR EACH ROW
  (DELETE FROM enrollment e WHERE e.student_id = leaving.student_id,
   DELETE FROM fee_payment f WHERE f.student_id = leaving.student_id)
    FOR EACH ROW;

CREATE TRIGGER grade_change
  AFTER UPDATE OF grade, points ON enrollment
  REFERENCING OLD AS old_grade NEW AS new_grade
  (INSERT INTO change_log (changed, table_name, note)
     VALUES (CURRENT TIMESTAMP, 'ENROLLMENT', new_grade.student_id))
    FOR EACH ROW;

CREATE TRIGGER course_retitle
  AFTER UPDATE ON course
  (UPDATE section SET faculty_id = NULL, room_no = NULL WHERE term = 'OLD',
   INSERT INTO change_log (changed, table_name) VALUES (CURRENT TIMESTAMP, 'COURSE'))
    FOR EACH STATEMENT;

-- ---- Changes, privileges and comments ----------------------------

ALTER TABLE student ADD COLUMN email VARCHAR(60);
ALTER TABLE student DROP COLUMN native_name;
ALTER TABLE room ADD CONSTRAINT room_seats CHECK (seats > 0);
ALTER TABLE course DROP CONSTRAINT course_dept_fk;

COMMENT ON TABLE enrollment IS 'One row per student, course and term';
COMMENT ON COLUMN student.photo IS 'Scanned from the admission form';

GRANT SELECT ON TABLE class_list TO PUBLIC;
GRANT SELECT, INSERT, UPDATE (grade, points) ON TABLE enrollment TO registrar;
GRANT ALL ON TABLE fee_payment TO bursar WITH GRANT OPTION;
REVOKE DELETE ON TABLE enrollment FROM registrar;

INSERT INTO term (term, starts, ends) VALUES ('1996SP', '19960115', '19960510');
UPDATE course SET credits = 4 WHERE course STARTING WITH 'CS';
DELETE FROM prerequisite WHERE required = course;

DROP VIEW morning_class;
DROP INDEX enrollment_term_ix;
DROP TABLE change_log CASCADE;
DROP DOMAIN kanji_name RESTRICT;
COMMIT WORK;
