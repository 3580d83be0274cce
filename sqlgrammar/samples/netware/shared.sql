-- The shared statements NetWare SQL's table allows: no keys or constraints.
CREATE TABLE parts (
  partno  INTEGER NOT NULL,
  name    CHAR(20) DEFAULT 'unnamed',
  onhand  INTEGER NULL
);
CREATE UNIQUE INDEX partsx ON parts (partno ASC);
COMMENT ON TABLE parts IS 'Parts';
GRANT SELECT, UPDATE ON parts TO PUBLIC;
REVOKE ALL ON parts FROM PUBLIC;
DROP INDEX partsx;
