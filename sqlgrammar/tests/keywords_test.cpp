// The 18 keyword tables of SQLGRAM, read back through SQLTAB_FINDRESOURCE and
// SQLTAB_LOADRESOURCE: every word in its documented order, the tokens the
// grammars rely on, the end record, the padding, and the grammars' %token
// declarations written from the same source.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "sqlgram_test.h"

namespace {

// Pairs a resource id with the words its table must hold, as one space-separated string. Words
// splits it, so line breaks in the literal don't matter as long as a space stays between two
// words. Without it, "GRANT " "IN" would merge into one word and the order check would fail.
struct Listed {
  unsigned id;
  const char *words;
};

// The words of each SQL table in stored order, and the model-description
// table with its tokens, as the tables are documented.
const Listed kSqlTables[] = {
    {12000,
     "ADD ALIAS ALL ALTER AND ANY ASC AUDIT BETWEEN BIT BUFFERPOOL CAPTURE CASCADE CHANGES CLOSE CLUSTER "
     "COLUMN COMMENT COMMIT COMPRESS CREATE DATA DATABASE DEFAULT DEFER DELETE DESC DISTINCT DROP DSETPASS "
     "DUMP EDITPROC ERASE ESCAPE EXISTS EXPLAIN FIELDPROC FOR FOREIGN FREEPAGE FROM GRANT IN INDEX "
     "INDICATOR INSERT INTO IS KEY LABEL LIKE LOCK LOCKSIZE MIXED NO NONE NOT NULL NUMPARTS OBID ON OWNER "
     "OR PAGE PART PASSWORD PCTFREE PRIMARY PRIQTY READ REFERENCES RESTRICT REVOKE ROLLBACK ROSHARE SBCS "
     "SECQTY SEGSIZE SELECT SET STOGROUP SUBPAGES SYNONYM TABLE TABLESPACE TO UNIQUE UPDATE USER USING "
     "VALIDPROC VALUES VCAT VIEW VOLUMES WHERE WITH WORK YES"},
    {12001,
     "ADD ALL ALLOW_DUP_ROW ALTER AND ANY AS BEGIN BETWEEN BY CHECK CLUSTERED COLUMN SQLSERVER_COMMENT "
     "COMMIT CONSTRAINT CREATE DATABASE DBCC DEFAULT DELETE DISK DISTINCT DROP DUMP ELSE END ESCAPE EXEC "
     "EXECUTE EXISTS FILLFACTOR FOR FOREIGN FROM GO GRANT GROUP HAVING HOLDLOCK IF IGNORE_DUP_KEY "
     "IGNORE_DUP_ROW IN INDEX INDICATOR INSERT INTO IS KEY LIKE LOAD NONCLUSTERED NONULL NOT NULL ON OR "
     "PRIMARY PROCEDURE PROC PUBLIC REFERENCES REPLACE REVOKE ROLLBACK RULE SELECT SET SETUSER SORTED_DATA "
     "TABLE TIMESTAMP TO TRANSACTION TRAN TRIGGER TRUNCATE UNIQUE UPDATE VALUES VIEW WHERE WITH WRITETEXT "
     "print checkpoint sp_addalias sp_addgroup sp_addlogin sp_addtype sp_addumpdevice sp_adduser "
     "sp_bindefault sp_bindrule sp_changedbowner sp_changegroup sp_commonkey sp_configure sp_dboption "
     "sp_defaultdb sp_depends sp_diskdefault sp_dropalias sp_dropdevice sp_dropgrp sp_dropkey sp_droplogin "
     "sp_droptype sp_dropuser sp_foreignkey sp_help sp_helpdb sp_helpdevice sp_helpgroup sp_helpindex "
     "sp_helpjoins sp_helpkey sp_helprotect sp_helpsql sp_helptext sp_helpuser sp_lock sp_logdevice "
     "sp_monitor sp_password sp_primarykey sp_rename sp_renamedb sp_spaceused sp_unbindefault "
     "sp_unbindrule sp_who use"},
    {12002,
     "ADD ALTER AND ASC BETWEEN BYTE CASCADE CHECK child_to_parent CLUSTER COLUMN COMMENT CONSTRAINT "
     "CREATE DATABASE DATETIME DEFAULT DEFINE_ONLY DELETE DESC DISTINCT DROP ESCAPE EXISTS FOREIGN FROM "
     "GRANT IN INDEX INDICATOR INTERVAL KEY NOT NULL ON OR parent_to_child PRIMARY REFERENCES RESTRICT "
     "SELECT SET TABLE TEXT TO UNIQUE UPDATE WHERE WITH"},
    {12003,
     "ADD ALL ALTER AND ANY ASC AUDIT BACKUP BETWEEN CASCADE CHECK CLUSTER COLUMN COMMENT COMMIT "
     "CONSTRAINT CREATE DATABASE DEFAULT DELETE DESC DISTINCT DROP ESCAPE EXISTS EXIT FOR FOREIGN FROM "
     "GRANT IN INDEX INDICATOR INITIAL INITRANS INSERT INTO IS KEY LIKE LOCK MAXEXTENTS MAXTRANS "
     "MINEXTENTS MODIFY NEXT NO NOAUDIT NOSORT NOT NULL ON OR PCTFREE PCTINCREASE PCTUSED PRIMARY PRIOR "
     "PRIQTY PUBLIC REFERENCES REM RENAME RESTRICT REVOKE ROLLBACK SAVEPOINT SELECT SEQUENCE SESSION SET "
     "STORAGE SYNONYM TABLE TABLESPACE TO UNIQUE UPDATE USER USING VALIDATE VALUES VIEW WHERE WITH"},
    {12004,
     "AFTER ALTER AND AS ASC BEFORE BEGIN COLUMN COMMENT COMPRESSION CREATE DECLARE DEFAULT DELETE "
     "DISTINCT DROP DUPLICATES END ESCAPE EXEC EXECUTE FILLFACTOR FROM IN INDEX INDICATOR INSERT INTEGRITY "
     "INTO IS JOURNALING KEY LEAFFILL LOCATION MAXPAGES MINPAGES MODIFY NEW NODUPLICATES NOJOURNALING "
     "NONLEAFFILL NOT NULL OF OLD ON OR PROCEDURE PROC RULE STRUCTURE TABLE TO UNIQUE UPDATE WHERE WITH"},
    {12005,
     "ADD AFTER ALTER AND AS ASC BEFORE BETWEEN BY BYTE CASCADE CHECK CLUSTER COLUMN COMMENT CONSTRAINT "
     "CREATE CURRENT DATABASE DATETIME DAY DBA DEFAULT DELETE DESC DISTINCT DOCUMENT DROP EACH END ESCAPE "
     "EXEC EXECUTE EXISTS EXPRESSION EXTENT FILLFACTOR FOR FOREIGN FRACTION FRAGMENT FROM GRANT HOUR IN "
     "INDEX INDICATOR INSERT INTO INTERVAL IS KEY LISTING LOCK MINUTE MODE MONTH NEW NEXT NOT NULL OF OLD "
     "ON OR PAGE PRIMARY PROC PROCEDURE REFERENCES REFERENCING REMAINDER RESTRICT REVOKE ROBIN ROUND ROW "
     "ROWIDS SECOND SELECT SET SIZE SYNONYM TABLE TEXT TO TRIGGER UNIQUE UPDATE VALUES WHERE WHEN WITH "
     "YEAR"},
    {12006,
     "ADD ALL ALTER AND ANY ASC BETWEEN CASE CLOSE COLUMN COMMENT COMMIT CREATE DATABASE DCOMPRESS DEFAULT "
     "DELETE DESC DISTINCT DROP ESCAPE FOR FROM GRANT IN INDEX INDICATOR INSERT INTO IS MOD NOT NULL ON OR "
     "OWNER OWNERACCESS PAGESIZE PREALLOCATE REPLACE REVOKE ROLLBACK SEG SELECT SET TABLE THRESHOLD TO "
     "UNIQUE UPDATE USER USING VALUES VIEW WHERE WITH"},
    {12007,
     "ADD ALIAS ALL ALTER AFTER AND ANY AS ASC AUDIT BACKUP BEFORE BETWEEN BIT BUFFERPOOL CASCADE CHECK "
     "CLOSE CLUSTER CLUSTERED COLUMN COMMENT COMMIT CREATE DATA DATABASE DBAREA DEFAULT DELETE DESC "
     "DISTINCT DROP DSETPASS DUMP EACH ERASE ESCAPE EXISTS EXPLAIN FOR FOREIGN FREEPAGE FROM GRANT HASHED "
     "IN INDEX INDICATOR INSERT IS KEY LABEL LIKE LOCK MODIFY NEW NO NOT NULL OF OLD ON OR PART PCTFREE "
     "PRIMARY PRIQTY PUBLIC REFERENCES REFERENCING REMARK RENAME RESTRICT REVOKE ROLLBACK ROW ROWS SECQTY "
     "SELECT SET SIZE STATEMENT STORE STOGROUP SUBPAGES SYNONYM TABLE TABLESPACE TO TRIGGER UNIQUE UPDATE "
     "USER USERERROR USING VALIDPROC VALUES VCAT VIEW WHERE WITH YES"},
    {12009,
     "ADD AFTER ALL ALTER AND ANY AS ASC AUDIT BACKUP BEFORE BETWEEN BY BYTE CASCADE CAST CHECK COLLATING "
     "CONTAINING CLUSTER COLUMN COMMENT COMMIT CONSTRAINT CREATE CURRENT DATABASE DATE DAY DEFAULT DELETE "
     "DESC DISTINCT DOMAIN DROP DTR DATATRIEVE EDIT ESCAPE EXISTS EXTERNAL EXTRACT FOR FOREIGN FRACTION "
     "FROM GRANT HEADER HOUR IGNORE IN INDEX INDICATOR INITIAL INITRANS INTERVAL INSERT IS KEY LIKE LIST "
     "LOCK MAPPING MAXEXTENTS MAXTRANS MINEXTENTS MINUTE MODIFY MONTH NAME NATIONAL NEW NEXT NO NOAUDIT "
     "NOSORT NOT NULL OF OLD ON OR PCTFREE PCTINCREASE PCTUSED PRIMARY PRIQTY PUBLIC QUERY REFERENCES "
     "REFERENCING RENAME RESTRICT REVOKE ROLLBACK ROW SAVEPOINT SECOND SELECT SEQUENCE SESSION SET SINGLE "
     "SIZE SOME STARTING STORAGE STORE STRING SUBSTRING SYNONYM TABLE TABLESPACE TIME TIMESTAMP TO TRIGGER "
     "TYPE UNIQUE UPDATE USER USING VALIDATE VALUE VALUES VIEW WHEN WHERE WITH WORK YEAR"},
    {12010,
     "ADD AFTER ALL ALTER AND ANY AS ASC AUDIT BACKUP BEFORE BETWEEN BY BYTE CASCADE CAST CHECK COLLATING "
     "CONTAINING CLUSTER COLUMN COMMENT COMMIT CONSTRAINT CREATE CURRENT DATABASE DATE DAY DEFAULT "
     "DEFERRABLE DELETE DESC DISTINCT DOMAIN DROP DTR DATATRIEVE EDIT ESCAPE EXISTS EXTERNAL EXTRACT FOR "
     "FOREIGN FRACTION FROM GRANT HEADER HOUR IGNORE IN INDEX INDICATOR INITIAL INITRANS INTERVAL INSERT "
     "IS KEY LIKE LIST LOCK MAPPING MAXEXTENTS MAXTRANS MINEXTENTS MINUTE MODIFY MONTH NAME NATIONAL NEW "
     "NEXT NO NOAUDIT NOSORT NOT NULL OF OLD ON OR PCTFREE PCTINCREASE PCTUSED PRIMARY PRIQTY PUBLIC QUERY "
     "REFERENCES REFERENCING RENAME RESTRICT REVOKE ROLLBACK ROW SAVEPOINT SECOND SELECT SEQUENCE SESSION "
     "SET SINGLE SIZE SOME STARTING STORAGE STORE STRING SUBSTRING SYNONYM TABLE TABLESPACE TIME TIMESTAMP "
     "TO TRIGGER TYPE UNIQUE UPDATE USER USING VALIDATE VALUE VALUES VIEW WHEN WHERE WITH WORK YEAR"},
    {12013,
     "ADD AFTER ALL ALTER AND ANY ARCHIVELOG AS ASC AUDIT BACKUP BEFORE BEGIN BETWEEN CASCADE CHARACTER "
     "CHECK CLUSTER COLUMN COMMENT COMMIT CONNECT CONSTRAINT CONTROLFILE CREATE DATABASE DATAFILE DECLARE "
     "DEFAULT DELETE DESC DISABLE DISTINCT DROP EACH ENABLE END ESCAPE EXCEPTIONS EXCLUSIVE EXISTS EXIT "
     "FOR FOREIGN FROM FREELIST FREELISTS GRANT GROUP GROUPS HASH HASHKEYS IN INDEX INDICATOR INITIAL "
     "INITRANS INSERT INTO IS KEY LIKE LOCK LOGFILE MAXDATAFILES MAXEXTENTS MAXINSTANCES MAXLOGFILES "
     "MAXLOGHISTORY MAXLOGMEMBERS MAXTRANS MINEXTENTS MODIFY NEW NEXT NO NOARCHIVELOG NOAUDIT NOSORT NOT "
     "NULL OF OFFLINE OLD ON ONLINE OPTIMAL OR OUT PCTFREE PCTINCREASE PCTUSED PRIMARY PRIOR PRIQTY "
     "PROCEDURE PUBLIC REFERENCES REFERENCING RENAME REM REPLACE RESTRICT REUSE REVOKE ROLLBACK ROW "
     "SAVEPOINT SEGMENT SELECT SEQUENCE SESSION SET SIZE SPOOL STORAGE SYNONYM TABLE TABLESPACE TO TRIGGER "
     "TRIGGERS UNIQUE UPDATE USER USING VALIDATE VALUES VIEW WHEN WHERE WITH"},
    {12032,
     "ADD AFTER ALL ALTER AND ANY AS ASC AUDIT AUTOINCREMENT BACKUP BEFORE BEGIN BETWEEN CASCADE CHECK "
     "CLUSTER COLUMN COMMENT COMMIT CONSTRAINT CREATE CURRENT DATABASE DECLARE DEFAULT DELETE DESC "
     "DISTINCT DROP EACH END ESCAPE EXISTS EXIT FOR FOREIGN FROM GRANT IN INDEX INDICATOR INITIAL INITRANS "
     "INOUT INSERT INTO IS KEY LIKE LOCK MAXEXTENTS MAXTRANS MINEXTENTS MODIFY NEW NEXT NO NOAUDIT NOSORT "
     "NOT NULL OF OLD ON OR OUT PCTFREE PCTINCREASE PCTUSED PRIMARY PRIOR PRIQTY PROCEDURE PUBLIC "
     "REFERENCES REFERENCING REM RENAME RESTRICT REVOKE ROLLBACK ROW SAVEPOINT SELECT SEQUENCE SESSION SET "
     "STORAGE SYNONYM TABLE TABLESPACE TIME TIMESTAMP TO TRIGGER UNIQUE UPDATE USER USING VALIDATE VALUES "
     "VIEW WHERE WHEN WITH"},
    {12033,
     "ADD ALL ALLOW_DUP_ROW ALTER AND ANY AS BEGIN BETWEEN BY CHECK CLUSTERED COLUMN SQLSERVER_COMMENT "
     "COMMIT CONSTRAINT CREATE DATABASE DBCC DEFAULT DELETE DISK DISTINCT DROP DUMP ELSE END ESCAPE EXEC "
     "EXECUTE EXISTS FILLFACTOR FOR FOREIGN FROM GO GRANT GROUP HAVING HOLDLOCK IDENTITY IF IGNORE_DUP_KEY "
     "IGNORE_DUP_ROW IN INDEX INDICATOR INSERT INTO IS KEY LIKE LOAD NONCLUSTERED NONULL NOT NULL ON OR "
     "PRIMARY PROCEDURE PROC PUBLIC REFERENCES REPLACE REVOKE ROLLBACK RULE SELECT SET SORTED_DATA TABLE "
     "TIMESTAMP TO TRANSACTION TRAN TRIGGER TRUNCATE UNIQUE UPDATE VALUES VIEW WHERE WITH WRITETEXT print "
     "checkpoint sp_addalias sp_addgroup sp_addlogin sp_addtype sp_addumpdevice sp_adduser sp_bindefault "
     "sp_bindrule sp_changedbowner sp_changegroup sp_commonkey sp_configure sp_dboption sp_defaultdb "
     "sp_depends sp_diskdefault sp_dropalias sp_dropdevice sp_dropgrp sp_dropkey sp_droplogin sp_droptype "
     "sp_dropuser sp_foreignkey sp_help sp_helpdb sp_helpdevice sp_helpgroup sp_helpindex sp_helpjoins "
     "sp_helpkey sp_helprotect sp_helpsql sp_helptext sp_helpuser sp_lock sp_logdevice sp_monitor "
     "sp_password sp_primarykey sp_rename sp_renamedb sp_spaceused sp_unbindefault sp_unbindrule sp_who "
     "use"},
    {12034,
     "ABBREVIATED ADD ALL ALTER AND ANY AS ASC ASCENDING ASSIGN CAN-CREATE CAN-DELETE CAN-READ CAN-WRITE "
     "CASE CASE-SENSITIVE CODEPAGE COLUMN COLUMN-LABEL CRC CREATE CYCLE-ON-LIMIT DATABASE DECIMALS DECLARE "
     "DEFAULT DELETE DESC DESCENDING DESCRIPTION DISABLE DISTINCT DROP DUMP-NAME EACH ENABLE END EXISTS "
     "EXIT EXTENT FIELD FILE FOR FORMAT FROM GRANT HELP IN INACTIVE INCREMENT INDEX INDEX-FIELD INITIAL "
     "INSERT INTO IS KEY LABEL LABEL-SA LENGTH LIKE MANDATORY MIN-VAL MAX-VAL NEW NEXT NO NOT NULL OF OLD "
     "ON OR ORDER OVERRIDE NO-OVERRIDE PRIMARY PSC PROCEDURE PROGRESS PUBLIC RENAME RESTRICT REVOKE "
     "ROLLBACK ROW SELECT SENSITIVE SEQUENCE SESSION SET SYNONYM TABLE TABLE-TRIGGER FIELD-TRIGGER TO TYPE "
     "UNIQUE UPDATE USER USING VALEXP VALMSG VALMSG-SA VALEXP-SA VIEW-AS VIEW WHEN WHERE WITH WORD WRITE "
     "YES"},
    {12035,
     "ACTION ADD ALL ALTER AND ANY AS ASC BIT CCSID BETWEEN CASCADE COLUMN COMMENT CONSTRAINT CREATE "
     "DATABASE DATA DEFAULT DELETE DESC DISTINCT DROP ENABLE END EXISTS FOR FOREIGN FROM GRANT IN INDEX "
     "INDICATOR INSERT INTO IS KEY LABEL LIKE MIXED NO NOT NULL OF OLD ON OR PRIMARY REFERENCES RESTRICT "
     "REVOKE ROLLBACK ROW SBCS SELECT SET SYNONYM TABLE TEXT TO UNIQUE UPDATE USING VALUES VIEW WHERE WITH"},
    {12036,
     "ABORT ACCOUNT ADD AFTER ALIAS ALL ALTER AND ANY AS ASC BEFORE BEGIN BETWEEN BY BYTES BUFFERPOOL "
     "CASESPECIFIC CD CHAR CLUSTER CM COLUMN COMMENT COMMIT COMPRESS CREATE CT DATABASE DEFAULT DELETE "
     "DESC DISTINCT DROP DUAL DUMP END ERASE ESCAPE EXISTS EXPLAIN FALLBACK FORMAT FROM GRANT GROUP IN "
     "INDEX INDICATOR INSERT INTO IS JOURNAL KEY LIKE LOCK MACRO MODIFY NAMED NO NOT NULL ON OR PERM "
     "PERMANENT PRIMARY PROTECTION RENAME REVOKE ROLLBACK SELECT SET SOME SPOOL SYNONYM TABLE TABLESPACE "
     "TITLE TO TRANSACTION UNIQUE UPDATE UPPERCASE USER USING VALUES VIEW WHERE WITH"},
    {12037,
     "ADD ALL ALLOW_DUP_ROW ALTER AND ANY AS BEGIN BETWEEN BY CHECK CLUSTERED COLUMN SQLSERVER_COMMENT "
     "COMMIT CONSTRAINT CREATE DATABASE DBCC DEFAULT DELETE DISK DISTINCT DROP DUMP ELSE END ESCAPE EXEC "
     "EXECUTE EXISTS FILLFACTOR FOR FOREIGN FROM GO GRANT GROUP HAVING HOLDLOCK IDENTITY IF IGNORE_DUP_KEY "
     "IGNORE_DUP_ROW IN INDEX INDICATOR INSERT INTO IS KEY LIKE LOAD NONCLUSTERED NONULL NOT NULL ON OR "
     "PRIMARY PROCEDURE PROC PUBLIC REFERENCES REPLACE REPLICATION REVOKE ROLLBACK RULE SELECT SET SETUSER "
     "SORTED_DATA TABLE TIMESTAMP TO TRANSACTION TRAN TRIGGER TRUNCATE UNIQUE UPDATE VALUES VIEW WHERE "
     "WITH WRITETEXT print checkpoint sp_addalias sp_addgroup sp_addlogin sp_addtype sp_addumpdevice "
     "sp_adduser sp_bindefault sp_bindrule sp_changedbowner sp_changegroup sp_commonkey sp_configure "
     "sp_dboption sp_defaultdb sp_depends sp_diskdefault sp_dropalias sp_dropdevice sp_dropgrp sp_dropkey "
     "sp_droplogin sp_droptype sp_dropuser sp_foreignkey sp_help sp_helpdb sp_helpdevice sp_helpgroup "
     "sp_helpindex sp_helpjoins sp_helpkey sp_helprotect sp_helpsql sp_helptext sp_helpuser sp_lock "
     "sp_logdevice sp_monitor sp_password sp_primarykey sp_rename sp_renamedb sp_spaceused sp_unbindefault "
     "sp_unbindrule sp_who use"},
};
// Entries have the form "WORD token", separated by commas and closed by a full stop, which is what
// ModelTable parses. A word can't hold a space or a comma, but a hyphen is fine, as in SQL-SERVER
// 336. Short forms stand as entries of their own with the same token: ENDENTITY and ENDE are both
// 303.
const char kModelTable[] =
    "ENDENTITY 303, ENDE 303, SHADOW 304, SHAD 304, ENTITY 305, ENTI 305, NONULL 306, NONU 306, "
    "GENERALIZATION 307, GENE 307, OF 308, BY 309, FOREIGN 310, FORE 310, ENTRY 311, ENTR 311, ROLE 312, "
    "FOR 313, KEY 314, ENDKEY 315, ENDK 315, MULTIPLE 319, MULT 319, CATEGORY 316, CATE 316, ALTERNATE "
    "317, ALTE 317, INVERSION 318, INVE 318, ENDALTERNATE 320, ENDA 320, ENDINVERSION 321, ENDI 321, "
    "ENDGENERALIZATION 322, ENDG 322, NOTES 302, NOTE 302, VIEW 292, ENDVIEW 293, ENDV 293, LEVEL 294, "
    "LEVE 294, STRUCTURE 295, STRU 295, ENDSTRUCTURE 296, ENDS 296, GENERAL 297, INFORMATION 290, INFO "
    "290, SHORT 298, SHOR 298, NAME 299, KB 300, ENVIRONMENT 268, ENVI 268, ENDENVIRONMENT 269, AUTHOR "
    "270, AUTH 270, ALIAS 271, ALIA 271, DESCRIPTION 272, DESC 272, CREATION 273, CREA 273, DATE 274, "
    "REVISION 275, REVI 275, DB2 276, INGRES 277, ORACLE 278, RDB 279, SUPRA 280, SQLBASE 335, SQL-SERVER "
    "336, SYBASE 337, WATCOM 338, INFORMIX 339, PROGRESS 340, AS-400 341, NETWARE 342, DBASE-III 343, "
    "DBASE-IV 344, FOXPRO 345, PARADOX 346, ACCESS 347, ATTRIBUTE 281, ATTR 281, TYPE 282, GROUP 283, "
    "GROU 283, BOOLEAN 284, BOOL 284, CHARACTER 285, CHAR 285, NUMERIC 286, NUME 286, LONG 287, DATATYPE "
    "288, DATA 288, SOURCE 257, SOUR 257, PREREQUISITE 258, PRER 258, COREQUISITE 259, CORE 259, "
    "POSTREQUISITE 260, POST 260, STATUS 261, STAT 261, TRAN 262, TRANSFORMATION 262, COMPOSE 263, "
    "NORMALIZE 264, EXCLUDE 265, CASCADE 266, SELECT 267, INSERT 328, INSE 328, DELETE 329, DELE 329, "
    "UPDATE 330, UPDATES 330, UPDA 330, REPLACE 331, RESTRICT 332, RESTRICTS 332, RESTRICTED 332, REST "
    "332, CASCADES 266, CASC 266, NULLIFY 333, NULLIFIES 333, NULL 333, PERFORMANCE 289, ENDPERFORMANCE "
    "291, UNENFORCED 334.";

// Splits on whitespace, with a run of spaces counting as one separator and an empty text giving no
// words. Order and duplicates are kept, because the stored-order test compares the result element
// by element.
std::vector<std::string> Words(const std::string &text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// The model-description table as (word, token) pairs.
std::vector<std::pair<std::string, unsigned>> ModelTable() {
  std::vector<std::pair<std::string, unsigned>> out;
  std::string text = kModelTable;
  text.pop_back();  // the closing full stop
  std::istringstream in(text);
  // Items after the first begin with the space that follows the comma, and the extraction below
  // skips it. So " ENDE 303" becomes ("ENDE", 303).
  for (std::string item; std::getline(in, item, ',');) {
    std::istringstream fields(item);
    std::string word;
    // Starts at 0 so that an entry without a number shows up as token 0 in the comparison and
    // doesn't carry an indeterminate value.
    unsigned token = 0;
    fields >> word >> token;
    out.emplace_back(word, token);
  }
  return out;
}

// One decoded keyword. The word is an owned copy, so it stays valid after Read has dropped the
// resource bytes.
struct Record {
  std::string word;
  unsigned token;
};

// What Read makes of a resource. The records keep their stored order, and the end record's token
// is held apart so that it can't be mistaken for a word's.
struct Table {
  std::vector<Record> records;  // before the end record
  unsigned end_token = 0;
  // Becomes true only when decoding reached the end record. A failed padding check doesn't clear
  // it, since those are non-fatal expectations that fail the test by themselves.
  bool well_formed = false;
};

// SQLGRAM is loaded once for the whole suite and shared through a static pointer. The tests only
// read from it, so they don't depend on the order in which they run.
class Keywords : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    sqlgram_ = new sqlgram_test::Exports("SQLGRAM");
    // The library has to be loaded before its exports can be bound, so a failed load stops here
    // and reports the loader's error.
    ASSERT_TRUE(sqlgram_->lib) << "SQLGRAM: error " << sqlgram_->lib.error();
    ASSERT_TRUE(sqlgram_->Bind());
  }
  static void TearDownTestSuite() {
    delete sqlgram_;
    // Cleared after the delete so that a repeated run of the suite in the same process starts from
    // a null pointer.
    sqlgram_ = nullptr;
  }

  // Table `id` as the exports hand it out, decoded; the stored length must be
  // the records rounded up to 16 bytes with zeros.
  static Table Read(unsigned id) {
    // Both early returns below hand back this empty table with well_formed false. A caller that
    // asserts well_formed therefore stops there and doesn't go on to compare an empty word list.
    Table t;
    HRSRC found = sqlgram_->find_resource(0, MAKEINTRESOURCE(id), RT_RCDATA);
    EXPECT_NE(found, 0) << id;
    if (!found) return t;
    // SizeofResource is called directly and not through the exports, so it needs the library's
    // real handle, where the two exported calls are given instance 0.
    DWORD size = SizeofResource(sqlgram_->lib.handle(), found);
    HGLOBAL loaded = sqlgram_->load_resource(0, found);
    EXPECT_NE(loaded, 0) << id;
    if (!loaded) return t;
    const auto *p = static_cast<const uint8_t *>(LockResource(loaded));
    // The bytes are copied while the resource is locked. It can then be unlocked and freed at
    // once, and no later return has to release it.
    std::vector<uint8_t> bytes(p, p + size);
    UnlockResource(loaded);
    // FreeResource returns 0 on success, so any other value means that the block was not released.
    EXPECT_EQ(FreeResource(loaded), 0);

    SqlgramKeyword k;
    uint32_t at = 0;
    int r;
    // The reader returns 1 for a word, 0 for the end record and something else when the bytes
    // can't be decoded. Each call starts at the offset the previous record gave in k.next, so
    // records are visited in stored order without knowing their lengths beforehand.
    while ((r = sqlgram_read_keyword(bytes.data(), size, at, &k)) == 1) {
      // The word is taken by its length, so the copy doesn't rely on a terminator following it.
      t.records.push_back({std::string(k.word, k.length), k.token});
      at = k.next;
    }
    // Anything but 0 means that decoding stopped before an end record. The words read so far are
    // returned, but well_formed stays false.
    if (r != 0) return t;
    // After a return of 0, k describes the end record: its token is the one kept here, and k.next
    // is the first offset behind it, where the padding begins.
    t.end_token = k.token;
    EXPECT_EQ(size % 16, 0u) << id;
    // Together with the check above, this allows only the smallest multiple of 16 that holds the
    // records. Records ending at offset 1203 need a size of 1216, with 13 zero bytes behind them;
    // records ending at 1216 need none. The subtraction is unsigned, so a k.next beyond size wraps
    // to a huge number and fails here too.
    EXPECT_LT(size - k.next, 16u) << id;
    for (uint32_t i = k.next; i < size; ++i) EXPECT_EQ(bytes[i], 0) << id << " byte " << i;
    t.well_formed = true;
    return t;
  }

  // The token of `word` in table `id`; 0 when the table lacks it.
  static unsigned TokenOf(unsigned id, const std::string &word) {
    // Tables are decoded on first use and kept for the rest of the process, so a test can look up
    // many words without reading the resource again. A table that could not be read is kept as
    // well, and then lacks every word.
    static std::map<unsigned, Table> tables;
    if (!tables.count(id)) tables[id] = Read(id);
    for (const Record &r : tables[id].records)
      if (r.word == word) return r.token;
    // 0 can mean "not there" because no stored token is that low: the stored-order test holds the
    // SQL tables to 257 and above, and the model table's lowest token is 257.
    return 0;
  }

  // Valid only between SetUpTestSuite and TearDownTestSuite. Read uses it without a null check, so
  // Read and TokenOf must not be called from static initializers.
  static sqlgram_test::Exports *sqlgram_;
};
sqlgram_test::Exports *Keywords::sqlgram_ = nullptr;

// The 17 SQL tables. The model-description table 12031 is left out, since it has its own token
// numbers and its own end token and is tested separately.
std::vector<unsigned> SqlIds() {
  std::vector<unsigned> ids;
  for (const Listed &t : kSqlTables) ids.push_back(t.id);
  return ids;
}

// Sets of tables that the pins below address together. They are subsets of SqlIds, and a table can
// lack some of the words pinned for its set.
const std::vector<unsigned> kTsql = {12001, 12033, 12037};
const std::vector<unsigned> kOracleRdbWatcom = {12003, 12009, 12010, 12013, 12032};

// Takes ids by value and shrinks that copy, so the caller's list is untouched and the remaining
// ids keep their order. An id in out that ids doesn't have is simply ignored.
std::vector<unsigned> Except(std::vector<unsigned> ids, const std::vector<unsigned> &out) {
  std::erase_if(ids, [&](unsigned id) { return std::find(out.begin(), out.end(), id) != out.end(); });
  return ids;
}

// The words of the Transact-SQL tables that the grammar passes over alike:
// every system procedure but the five with a syntax of their own, and four
// commands.
const std::set<std::string> kOwnProcedures = {"sp_addtype", "sp_bindefault", "sp_bindrule", "sp_foreignkey",
                                              "sp_primarykey"};
// Builds the list from the table itself, so a new sp_ word in 12001 is expected to share the
// common token unless it is added to kOwnProcedures. At present the table has 46 sp_ words; less
// the five exceptions and plus the four commands, that makes 45.
std::string SystemCommands() {
  std::string out = "WRITETEXT print checkpoint use";
  // Index 1 is table 12001, so this depends on the order of kSqlTables. The words of 12001 stand
  // for all three Transact-SQL tables, and an sp_ word found only in 12033 or 12037 would be
  // missed.
  for (const std::string &w : Words(kSqlTables[1].words))
    if (w.starts_with("sp_") && !kOwnProcedures.count(w)) out += " " + w;
  return out;
}

// These twelve words share token 577 in table 12004. Some appear in other tables too, such as
// FILLFACTOR in 12001, but their tokens there are not pinned.
const char kIngresStorage[] =
    "COMPRESSION DUPLICATES FILLFACTOR JOURNALING LEAFFILL LOCATION MAXPAGES MINPAGES NODUPLICATES NOJOURNALING "
    "NONLEAFFILL STRUCTURE";

TEST_F(Keywords, OrdinalSevenBelongsToNoFunction) {
  // Looks up by number and not by name, so an export that took ordinal 7 under any name would be
  // noticed.
  EXPECT_EQ(sqlgram_->lib.Export<FARPROC>(WORD{7}), nullptr);
  EXPECT_EQ(sqlgram_->version(), 224u);
}

TEST_F(Keywords, EveryTableHoldsItsWordsInStoredOrderAndItsEndRecord) {
  for (const Listed &listed : kSqlTables) {
    // Puts the table id on every failure below, since most of those messages name only the word.
    SCOPED_TRACE(listed.id);
    Table t = Read(listed.id);
    // Fatal, because the comparisons below mean nothing for a table that was only partly decoded.
    // It ends the test, so later tables go unchecked until this one reads.
    ASSERT_TRUE(t.well_formed);
    std::vector<std::string> words;
    for (const Record &r : t.records) {
      words.push_back(r.word);
      EXPECT_GE(r.token, 257u) << r.word;
      EXPECT_LE(r.token, 732u) << r.word;
      // 673 lies inside the permitted range but is the token of the end record, so a word carrying
      // it would look to the parser like a word that the table doesn't have.
      EXPECT_NE(r.token, 673u) << r.word << " carries the token of an unlisted word";
    }
    // Compares whole lists, so a missing, extra, misspelt or swapped word fails, and the printed
    // lists show where they part.
    EXPECT_EQ(words, Words(listed.words));
    EXPECT_EQ(t.end_token, 673u);
  }
  // The model table is compared as word and token pairs, so all of its numbers are fixed, where
  // the SQL tables have only selected tokens pinned in the next test.
  Table model = Read(12031);
  ASSERT_TRUE(model.well_formed);
  std::vector<std::pair<std::string, unsigned>> got;
  for (const Record &r : model.records) got.emplace_back(r.word, r.token);
  EXPECT_EQ(got, ModelTable());
  // 301 is used by no word in kModelTable, just as 673 is kept away from the words of the SQL
  // tables.
  EXPECT_EQ(model.end_token, 301u);
  // A count that doesn't come from kModelTable, so an entry dropped from both the resource and the
  // literal is still noticed.
  EXPECT_EQ(model.records.size(), 136u);
}

TEST_F(Keywords, TheGrammarsTokensHoldInEveryTable) {
  // States that wherever one of these words occurs in one of these tables, it has this token. The
  // same word may have several pins for different tables: DROP is 257 in the Transact-SQL tables,
  // 277 in 12004 and 447 in the others.
  struct Pin {
    std::vector<unsigned> tables;
    std::string words;
    unsigned token;
  } pins[] = {
      {SqlIds(), "ASC DESC", 674},
      {kTsql, SystemCommands(), 676},
      {kTsql, "SQLSERVER_COMMENT", 488},
      {kTsql, "DROP", 257},
      {{12004}, "DROP", 277},
      {Except(SqlIds(), {12001, 12033, 12037, 12004}), "DROP", 447},
      {{12004}, "CREATE", 272},
      {Except(SqlIds(), {12004}), "CREATE", 311},
      {{12010}, "CONSTRAINT", 722},
      {{12009}, "CONSTRAINT", 445},
      {kOracleRdbWatcom, "NOAUDIT RENAME SAVEPOINT VALIDATE", 444},
      {{12003, 12032, 12034}, "EXIT", 444},
      {{12034}, "RENAME", 444},
      {{12004}, kIngresStorage, 577},
      {{12013}, "TRIGGER", 385},
  };
  for (const Pin &pin : pins) {
    for (const std::string &word : Words(pin.words)) {
      bool somewhere = false;
      for (unsigned id : pin.tables) {
        unsigned token = TokenOf(id, word);
        // A word may be absent from some tables of its pin: 12004 has ASC but no DESC, and 12001
        // has neither. Such tables are passed over without a failure.
        if (!token) continue;
        somewhere = true;
        EXPECT_EQ(token, pin.token) << word << " in " << id;
      }
      // Guards the skip above. A misspelt word in a pin, or one removed from all of the pin's
      // tables, would otherwise check nothing and pass.
      EXPECT_TRUE(somewhere) << word << " is in none of its tables";
    }
  }
  // The loop can't express absence, since it skips missing words. TRIGGER is pinned for 12013
  // above, and this line fixes that 12003 doesn't have it at all.
  EXPECT_EQ(TokenOf(12003, "TRIGGER"), 0u);
}

// Words share a token only as synonyms or where the grammar treats them alike;
// any other pair would leave the parser unable to tell them apart.
TEST_F(Keywords, OnlySynonymsAndWordsTreatedAlikeShareATokenWithinATable) {
  // The groups within which sharing is allowed. They apply to every SQL table, also to one that
  // holds only some of a group's words or gives them separate tokens.
  std::vector<std::set<std::string>> alike = {
      {"EXEC", "EXECUTE"}, {"PROC", "PROCEDURE"}, {"TRAN", "TRANSACTION"}, {"DTR", "DATATRIEVE"}, {"ASC", "DESC"}};
  std::vector<std::string> groups = {SystemCommands(), "NOAUDIT RENAME SAVEPOINT VALIDATE EXIT", kIngresStorage};
  for (const std::string &g : groups) {
    std::vector<std::string> w = Words(g);
    // Turning each list into a set sorts it, which std::includes below requires of both of its
    // ranges.
    alike.emplace_back(w.begin(), w.end());
  }
  // All words of one token must lie inside a single group. {EXEC, EXECUTE} passes, while {EXEC,
  // PROC} fails although each of the two is in some group.
  auto treated_alike = [&](const std::set<std::string> &words) {
    for (const auto &group : alike)
      if (std::includes(group.begin(), group.end(), words.begin(), words.end())) return true;
    return false;
  };
  for (unsigned id : SqlIds()) {
    // Inverts the table from word to token into token to words. The inner set counts a word once,
    // so only different words on one token are treated as sharing.
    std::map<unsigned, std::set<std::string>> by_token;
    // Read returns a temporary, and it lives through the loop because records is a data member of
    // it. If records became a function returning a reference, the table would have to be stored in
    // a variable first.
    for (const Record &r : Read(id).records) by_token[r.token].insert(r.word);
    for (const auto &[token, words] : by_token) {
      if (words.size() > 1) {
        EXPECT_TRUE(treated_alike(words)) << id << ": token " << token << " is shared";
      }
    }
    // The five procedures with their own syntax must each have a token to themselves. Tables
    // without them give token 0 and are skipped, so this takes effect in the Transact-SQL tables.
    for (const std::string &own : kOwnProcedures) {
      if (unsigned token = TokenOf(id, own)) {
        EXPECT_EQ(by_token[token].size(), 1u) << own << " in " << id;
      }
    }
  }
  // The model language's short forms and plurals share their word's token,
  // and DESC there is DESCRIPTION's.
  EXPECT_EQ(TokenOf(12031, "DESC"), 272u);
  EXPECT_EQ(TokenOf(12031, "DESCRIPTION"), 272u);
}

// The %token declarations the same source writes: every token the tables
// carry is declared with its number, and bison takes the file as it is.
TEST_F(Keywords, TheTokenDeclarationsDeclareEveryTokenTheTablesCarry) {
  // One declaration file with the tables that it has to cover. The unlisted token is given
  // separately because it stands only on end records, which Read keeps out of records.
  struct Grammar {
    const char *file;
    std::vector<unsigned> tables;
    unsigned unlisted;
  } grammars[] = {{"sql_tokens.y", SqlIds(), 673}, {"model_tokens.y", {12031}, 301}};
  for (const Grammar &g : grammars) {
    SCOPED_TRACE(g.file);
    std::string path = std::string(SQLGRAM_TOKEN_DIR) + "/" + g.file;
    std::ifstream in(path);
    ASSERT_TRUE(in) << path;
    // Collected over the whole file before anything is looked up, so the order of the declarations
    // doesn't matter.
    std::set<unsigned> declared;
    std::set<std::string> names;
    for (std::string line; std::getline(in, line);) {
      // Other lines, such as comments or blank ones, are ignored here; bison judges them further
      // down. The prefix is 7 characters with its space, which is what substr(7) removes.
      if (!line.starts_with("%token ")) continue;
      std::istringstream fields(line.substr(7));
      std::string name;
      unsigned number = 0;
      fields >> name >> number;
      // insert reports false for an element already there, so a repeated name or number fails at
      // the second line that has it. A line without a number counts as 0, so a second such line is
      // reported as a repeat.
      EXPECT_TRUE(names.insert(name).second) << name << " twice";
      EXPECT_TRUE(declared.insert(number).second) << number << " twice";
    }
    // No word record carries this token, so the loop over the tables would not notice if its
    // declaration were gone.
    EXPECT_TRUE(declared.count(g.unlisted));
    for (unsigned id : g.tables)
      for (const Record &r : Read(id).records) EXPECT_TRUE(declared.count(r.token)) << r.word << " in " << id;

    // The declarations alone are not a grammar, since bison needs a rules section. A copy in the
    // temporary directory gets one empty rule, and the generated file stays unchanged.
    std::string grammar = std::string(::testing::TempDir()) + "sqlgram_" + g.file;
    {
      // The enclosing block closes the stream before bison starts. Without it, the text could
      // still be in the buffer and bison would read an incomplete file.
      std::ofstream y(grammar);
      y << std::ifstream(path).rdbuf() << "%%\ninput: %empty ;\n%%\n";
    }
    // -Werror turns warnings into a failing exit status, and the generated parser is thrown away,
    // since only acceptance matters.
    std::string bison = "bison -Werror -o /dev/null " + grammar;
    // The status is also non-zero when bison isn't installed, which is why the message names the
    // package.
    EXPECT_EQ(std::system(bison.c_str()), 0) << bison << " (bison comes with the Debian package bison)";
    // Reached even after a failed run, because the check above is non-fatal, so no temporary
    // grammar stays behind.
    std::remove(grammar.c_str());
  }
}

}  // namespace
