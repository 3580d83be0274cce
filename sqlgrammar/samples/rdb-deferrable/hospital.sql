-- HOSPITAL.SQL: wards, patients and their stays, Rdb with deferrable
-- constraints. The admission constraints are checked at commit, so a stay
-- and its first treatment can go in either order.

CREATE DATABASE ALIAS hospital
  NUMBER OF USERS IS 120
  SNAPSHOT IS ENABLED DEFERRED
  SECURITY CHECKING IS EXTERNAL
  LOCK TIMEOUT INTERVAL IS 20 SECONDS
  CREATE STORAGE AREA wards FILENAME 'DUA1:[HOSP]WARDS' PAGE SIZE IS 2 BLOCKS
  CREATE STORAGE AREA stays FILENAME 'DUA2:[HOSP]STAYS' ALLOCATION IS 4000 PAGES
  CREATE STORAGE AREA stays_old FILENAME 'DUA3:[HOSP]STAYS_OLD'
    WRITE ONCE IS IGNORE;

CREATE DOMAIN patient_no CHAR(8)
  EDIT STRING IS 'XX-999999'
  QUERY HEADER IS 'Patient'
  QUERY NAME FOR DTR IS 'PATIENT';
CREATE DOMAIN ward_code IS CHAR(4)
  COLLATING SEQUENCE IS ward_order
  QUERY NAME FOR DATATRIEVE IS 'WARD'
  CHECK (VALUE CONTAINING 'W' OR VALUE STARTING WITH 'ICU');
CREATE DOMAIN staff_name NATIONAL CHAR(40)
  NO COLLATING SEQUENCE;
CREATE DOMAIN dose_amount DECIMAL(7, 2) DEFAULT 0;

CREATE TABLE ward (
  ward         ward_code CONSTRAINT ward_pk PRIMARY KEY NOT DEFERRABLE,
  beds         SMALLINT CONSTRAINT ward_beds_ck CHECK (beds BETWEEN 1 AND 60) NOT DEFERRABLE,
  floor_no     SMALLINT
);

CREATE TABLE physician (
  physician_id CHAR(6) CONSTRAINT physician_id_nn NOT NULL NOT DEFERRABLE,
  full_name    staff_name NOT NULL,
  pager        CHAR(4),
  CONSTRAINT physician_pk PRIMARY KEY (physician_id) NOT DEFERRABLE
);

CREATE TABLE patient (
  patient      patient_no NOT NULL,
  full_name    staff_name NOT NULL,
  born         DATE VMS,
  admitted     TIMESTAMP(2) DEFAULT CURRENT TIMESTAMP,
  x_ray        LIST OF BYTE VARYING,
  CONSTRAINT patient_pk PRIMARY KEY (patient) NOT DEFERRABLE
);

CREATE TABLE stay (
  patient      patient_no NOT NULL,
  starts       TIMESTAMP(2) NOT NULL,
  ward         ward_code,
  physician_id CHAR(6),
  length       INTERVAL DAY(3),
  CONSTRAINT stay_pk PRIMARY KEY (patient, starts),
  CONSTRAINT stay_patient_fk FOREIGN KEY (patient) REFERENCES patient DEFERRABLE,
  CONSTRAINT stay_ward_fk FOREIGN KEY (ward) REFERENCES ward (ward) DEFERRABLE,
  CONSTRAINT stay_physician_fk FOREIGN KEY (physician_id) REFERENCES physician
    ON DELETE SET NULL DEFERRABLE
);

CREATE TABLE treatment (
  patient      patient_no NOT NULL,
  given        TIMESTAMP(2) NOT NULL,
  drug         CHAR(12) NOT NULL,
  dose         dose_amount,
  every        INTERVAL HOUR TO MINUTE,
  CONSTRAINT treatment_stay_fk FOREIGN KEY (patient) REFERENCES patient DEFERRABLE,
  UNIQUE (patient, given, drug)
);

CREATE TABLE visit (
  patient      patient_no NOT NULL,
  visitor      VARCHAR(40),
  arrived      TIME(0),
  stayed_for   INTERVAL MINUTE(3) TO SECOND,
  CHECK (arrived IS NOT NULL)
);

CREATE INDEX patient_name ON patient (full_name ASC) TYPE IS SORTED NODE SIZE 500;
CREATE UNIQUE INDEX stay_key ON stay (patient, starts DESC)
  STORE USING (starts)
    IN stays WITH LIMIT OF ('01-JAN-1996 00:00:00.00')
    OTHERWISE IN stays_old;
CREATE INDEX ward_code_ix ON ward (ward MAPPING VALUES 'A' TO 'Z') TYPE IS HASHED STORE IN wards;

CREATE STORAGE MAP stay_map FOR stay
  STORE USING (starts)
    IN stays WITH LIMIT OF ('01-JAN-1996 00:00:00.00')
    OTHERWISE IN stays_old
  PLACEMENT VIA INDEX stay_key;

CREATE VIEW long_stay (patient, ward, days) AS
  SELECT DISTINCT s.patient, s.ward, EXTRACT(DAY FROM s.length)
  FROM stay s
  WHERE EXTRACT(YEAR FROM s.starts) >= 1995
    AND EXTRACT(MONTH FROM s.starts) > 0
    AND s.ward = SOME (SELECT ward FROM ward WHERE floor_no > 2);

CREATE VIEW drug_round AS
  SELECT t.patient, SUBSTRING(t.drug FROM 1 FOR 6) AS drug_group, CAST(t.dose AS INTEGER) AS dose
  FROM treatment t
  WHERE SINGLE (SELECT * FROM stay s WHERE s.patient = t.patient)
    AND t.drug NOT LIKE 'TEST#%' ESCAPE '#'
    AND NOT EXISTS (SELECT * FROM visit v WHERE v.patient = t.patient)
    AND EXTRACT(HOUR FROM t.given) BETWEEN 6 AND 22
    AND EXTRACT(MINUTE FROM t.every) = 0
    AND EXTRACT(SECOND FROM t.given) < 60
    AND EXTRACT(FRACTION FROM t.given) = 0
  WITH CHECK OPTION;

CREATE TRIGGER stay_ward_full
  BEFORE INSERT ON stay
  REFERENCING NEW AS arriving
  WHEN ((SELECT COUNT(*) FROM stay s WHERE s.ward = arriving.ward) >=
        (SELECT beds FROM ward w WHERE w.ward = arriving.ward))
    (ERROR)
  FOR EACH ROW;

CREATE TRIGGER patient_leaves
  AFTER DELETE ON patient
  REFERENCING OLD AS gone
  (DELETE FROM treatment t WHERE t.patient = gone.patient,
   DELETE FROM visit v WHERE v.patient = gone.patient)
  FOR EACH ROW;

ALTER TABLE treatment ADD CONSTRAINT treatment_dose_ck CHECK (dose > 0) NOT DEFERRABLE;
ALTER TABLE visit DROP CONSTRAINT visit_arrived_ck;
ALTER TABLE ward ADD COLUMN phone CHAR(4);

COMMENT ON TABLE stay IS 'One row per admission';
GRANT SELECT, INSERT ON TABLE stay TO admissions;
GRANT SELECT ON TABLE drug_round TO PUBLIC;
GRANT ALL ON TABLE treatment TO head_nurse;
REVOKE INSERT ON TABLE stay FROM admissions;
UPDATE ward SET beds = 30 WHERE floor_no = 1;
INSERT INTO ward (ward, beds, floor_no) VALUES ('W1', 24, 1);
DELETE FROM visit WHERE visitor IS NULL;
COMMIT WORK;

-- The pharmacy's tables as the head office's Oracle script has them.
CREATE TABLE drug (
  drug         CHAR(12) CONSTRAINT drug_pk PRIMARY KEY NOT DEFERRABLE,
  maker        VARCHAR(40),
  kept_by      CHAR(31) DEFAULT USER
)
  PCTFREE 5 PCTUSED 90 INITRANS 2 MAXTRANS 8 PRIQTY 10
  TABLESPACE pharmacy
  STORAGE (INITIAL 40K NEXT 40K MINEXTENTS 1 MAXEXTENTS 20 PCTINCREASE 5)
  CLUSTER drug_cluster (drug);
CREATE INDEX drug_maker ON drug (maker) NOSORT;
CREATE SEQUENCE order_seq START WITH 100 INCREMENT BY 10;
CREATE SYNONYM medicine FOR pharmacy.drug;
CREATE VIEW cheap_drug AS
  SELECT drug FROM drug WHERE maker = ANY (SELECT maker FROM drug WHERE drug LIKE 'A%');
ALTER TABLE drug MODIFY maker VARCHAR(60);
INSERT INTO drug (drug, maker) VALUES (:drug, :maker INDICATOR :maker_null);
SAVEPOINT drugs_in;
ROLLBACK;
LOCK TABLE drug IN SHARE MODE;
AUDIT UPDATE ON drug BY SESSION;
NOAUDIT UPDATE ON drug;
VALIDATE INDEX drug_maker;
RENAME drug TO pharmacy_drug;
ALTER TABLESPACE pharmacy BEGIN BACKUP;
DROP TABLE visit CASCADE;
DROP DOMAIN dose_amount RESTRICT;
DROP STORAGE MAP stay_map;
