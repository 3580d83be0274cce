-- The shared statements with table 12002.
CREATE TABLE item (
  item_no  INTEGER NOT NULL,
  label    TEXT,
  photo    BYTE,
  CONSTRAINT item_pk PRIMARY KEY (item_no),
  CHECK (item_no BETWEEN 1 AND 99999)
);
CREATE TABLE part_of (
  item_no  INTEGER REFERENCES item ON DELETE RESTRICT,
  whole_no INTEGER,
  FOREIGN KEY (whole_no) REFERENCES item (item_no) ON UPDATE CASCADE
);
CREATE UNIQUE INDEX item_x ON item (item_no DESC);
ALTER TABLE item ADD weight DECIMAL(6, 2) DEFAULT 0;
GRANT SELECT, DELETE ON item TO clerk;
DROP TABLE part_of;
