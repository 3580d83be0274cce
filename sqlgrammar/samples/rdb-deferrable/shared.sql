-- The shared statements for Rdb with deferrable constraints.
CREATE TABLE jobs (
  job_code  CHAR(4) NOT NULL PRIMARY KEY,
  wage_class CHAR(1) DEFAULT '2' CHECK (wage_class IN ('1', '2', '3')),
  title     VARCHAR(20) UNIQUE
);
CREATE INDEX jobs_title ON jobs (title);
COMMENT ON TABLE jobs IS 'Job codes';
