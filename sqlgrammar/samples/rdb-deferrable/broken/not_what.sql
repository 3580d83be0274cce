-- stops at 3:58 ','
CREATE TABLE bed (
  ward CHAR(4) CONSTRAINT bed_ward_fk REFERENCES ward NOT,
  bed_no SMALLINT
);
