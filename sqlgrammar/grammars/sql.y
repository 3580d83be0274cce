/* Grammar 1: the SQL data-definition statements of the dialects whose keyword
 * tables SQLGRAM holds. The host's lexer reads a script with one dialect's
 * keyword table (tools/sqlparse/lexer.h): a word the table lists is its
 * token, any other word is IDENTIFIER, a whole '...' literal is the
 * character token ' (39) and a whole "..." one the character token " (34), a
 * number is NUMBER, and the dialect's statement ends all come as ';'. So one grammar serves every dialect, and a word that is a keyword in
 * one dialect is an identifier in another.
 *
 * sqlgram-tables packs the tables from this file (with the token
 * declarations keywords.txt gives it spliced in at the %include line);
 * `cmake --build <build dir> --target sqlgram_tables_update` regenerates
 * the committed tables in tables/.
 *
 * Layout:
 *   - The statements every dialect shares: CREATE TABLE (columns, types,
 *     NULL / NOT NULL, DEFAULT, PRIMARY KEY, UNIQUE, REFERENCES, FOREIGN
 *     KEY ... REFERENCES, CHECK), CREATE [UNIQUE] INDEX, CREATE VIEW ... AS
 *     SELECT, ALTER TABLE ... ADD, DROP, COMMENT ON, GRANT and REVOKE, with
 *     the search conditions CHECK and the views' queries use.
 *   - One section per group of dialects, after the shared part, each adding
 *     alternatives to the nonterminals the shared part marks "grows" (bison
 *     takes a nonterminal's rules from anywhere in the file) and rules of its
 *     own, with names that start with the section's prefix. Each section
 *     states its shift/reduce conflicts; %expect below is their sum.
 *     Sample scripts live in ../samples/<dialect>/, the ones that must fail
 *     in ../samples/<dialect>/broken/, each naming in its first line where
 *     it stops ("-- stops at LINE:COLUMN TOKEN").
 *
 * Conventions:
 *   - input: script is the start rule and appears nowhere else, so the state
 *     after it does nothing but accept at the end of the input.
 *   - No %nonassoc: the tables cannot make a token an error in a state that
 *     otherwise reduces. Expressions and conditions are layered instead of
 *     given precedences.
 *   - A state that can shift BODY takes a body: the lexer hands over the run
 *     of tokens up to where the dialect's bodies end (an empty one when the
 *     statement ends at once), so BODY must be the only token such a state
 *     expects.
 *   - Words a table does not list but the syntax needs (PRIVILEGES, OPTION)
 *     come as IDENTIFIER; the host checks their text.
 */

/* Shift/reduce conflicts, each section's count summed: shared part 0.
 * Reduce/reduce conflicts are errors. */
%expect 0

%include "sql_tokens.y"

%%

input
  : script
  ;

/* Statements, each ended by ';'; the last one may lack it. */
script
  : statements
  | statements statement
  ;

statements
  : %empty
  | statements statement_end
  | statements statement statement_end
  ;

/* grows */
statement_end
  : ';'
  ;

/* grows */
statement
  : create_table
  | create_index
  | create_view
  | alter_table
  | drop
  | comment_on
  | grant
  | revoke
  ;

/* ---- Names and literals ---- */

/* grows */
name
  : IDENTIFIER
  | '"'
  ;

qualified_name
  : name
  | name '.' name
  | name '.' name '.' name
  ;

name_list
  : name
  | name_list ',' name
  ;

column_list
  : '(' name_list ')'
  ;

opt_column_list
  : %empty
  | column_list
  ;

literal
  : NUMBER
  | '\''
  ;

/* ---- CREATE TABLE ---- */

create_table
  : CREATE TABLE qualified_name '(' table_elements ')'
  ;

table_elements
  : table_element
  | table_elements ',' table_element
  ;

table_element
  : column_definition
  | table_constraint
  ;

column_definition
  : name data_type column_options
  ;

data_type
  : type_words
  | type_words '(' NUMBER ')'
  | type_words '(' NUMBER ',' NUMBER ')'
  ;

type_words
  : type_word
  | type_words type_word
  ;

/* grows */
type_word
  : IDENTIFIER
  | CHAR
  | CHARACTER
  | DATE
  | TIME
  | TIMESTAMP
  | BIT
  | BYTE
  | TEXT
  ;

column_options
  : %empty
  | column_options column_option
  ;

/* grows */
column_option
  : DEFAULT default_value
  | NULL
  | NOT NULL
  | column_constraint
  | CONSTRAINT name column_constraint
  ;

/* grows */
default_value
  : literal
  | '-' NUMBER
  | '+' NUMBER
  | NULL
  | USER
  | IDENTIFIER
  ;

/* grows */
column_constraint
  : PRIMARY KEY
  | UNIQUE
  | references
  | check
  ;

table_constraint
  : constraint
  | CONSTRAINT name constraint
  ;

/* grows */
constraint
  : PRIMARY KEY column_list
  | UNIQUE column_list
  | FOREIGN KEY column_list references
  | check
  ;

references
  : REFERENCES qualified_name opt_column_list referential_actions
  ;

referential_actions
  : %empty
  | referential_actions referential_action
  ;

referential_action
  : ON DELETE referential_effect
  | ON UPDATE referential_effect
  ;

/* grows */
referential_effect
  : CASCADE
  | RESTRICT
  | SET NULL
  | SET DEFAULT
  ;

check
  : CHECK '(' condition ')'
  ;

/* ---- CREATE INDEX ---- */

create_index
  : CREATE opt_unique INDEX qualified_name ON qualified_name '(' index_columns ')'
  ;

opt_unique
  : %empty
  | UNIQUE
  ;

index_columns
  : index_column
  | index_columns ',' index_column
  ;

index_column
  : name
  | name SORT_ORDER
  ;

/* ---- CREATE VIEW and its query ---- */

create_view
  : CREATE VIEW qualified_name opt_column_list view_as query
  ;

/* AS, or the word AS where a table does not list it. */
view_as
  : AS
  | IDENTIFIER
  ;

query
  : SELECT opt_set_quantifier select_list FROM table_references opt_where opt_group_by opt_having
  ;

opt_set_quantifier
  : %empty
  | ALL
  | DISTINCT
  ;

select_list
  : '*'
  | select_items
  ;

select_items
  : select_item
  | select_items ',' select_item
  ;

select_item
  : expression
  | expression AS name
  | expression name
  | name '.' '*'
  ;

table_references
  : table_reference
  | table_references ',' table_reference
  ;

table_reference
  : qualified_name
  | qualified_name name
  ;

opt_where
  : %empty
  | WHERE condition
  ;

opt_group_by
  : %empty
  | GROUP BY column_references
  ;

column_references
  : qualified_name
  | column_references ',' qualified_name
  ;

opt_having
  : %empty
  | HAVING condition
  ;

/* ---- Search conditions ---- */

condition
  : condition_term
  | condition OR condition_term
  ;

condition_term
  : condition_factor
  | condition_term AND condition_factor
  ;

condition_factor
  : predicate
  | NOT condition_factor
  | '(' condition ')'
  ;

/* grows */
predicate
  : expression comparison expression
  | expression comparison quantifier '(' query ')'
  | expression opt_not BETWEEN expression AND expression
  | expression opt_not LIKE expression opt_escape
  | expression opt_not IN '(' in_values ')'
  | expression IS opt_not NULL
  | EXISTS '(' query ')'
  ;

/* '<=' and the like come as two character tokens. */
comparison
  : '='
  | '<'
  | '>'
  | '<' '='
  | '>' '='
  | '<' '>'
  | '!' '='
  | '^' '='
  ;

quantifier
  : ANY
  | ALL
  | SOME
  ;

opt_not
  : %empty
  | NOT
  ;

opt_escape
  : %empty
  | ESCAPE expression
  ;

in_values
  : expressions
  | query
  ;

expressions
  : expression
  | expressions ',' expression
  ;

/* ---- Expressions ---- */

expression
  : term
  | expression '+' term
  | expression '-' term
  | expression '|' '|' term
  ;

term
  : factor
  | term '*' factor
  | term '/' factor
  ;

factor
  : primary
  | '-' factor
  | '+' factor
  ;

/* grows */
primary
  : literal
  | column_name
  | host_variable
  | USER
  | function_call
  | '(' expression ')'
  ;

/* A column in an expression, perhaps qualified by its table and the table's
 * owner. Names of tables are qualified_name, which has forms (LIB/TABLE) an
 * expression could not tell from a division. */
column_name
  : name
  | name '.' name
  | name '.' name '.' name
  ;

host_variable
  : ':' name
  | ':' name ':' name
  | ':' name INDICATOR ':' name
  ;

function_call
  : name '(' ')'
  | name '(' expressions ')'
  | name '(' '*' ')'
  | name '(' DISTINCT expression ')'
  ;

/* ---- ALTER TABLE, DROP, COMMENT ON ---- */

alter_table
  : ALTER TABLE qualified_name ADD alter_addition
  ;

/* grows */
alter_addition
  : table_element
  | COLUMN column_definition
  | '(' table_elements ')'
  ;

/* grows */
drop
  : DROP TABLE qualified_name
  | DROP VIEW qualified_name
  | DROP INDEX qualified_name
  ;

/* grows */
comment_on
  : COMMENT ON TABLE qualified_name IS '\''
  | COMMENT ON COLUMN qualified_name IS '\''
  ;

/* ---- GRANT and REVOKE ---- */

grant
  : GRANT privileges ON opt_table qualified_name TO grantees opt_grant_option
  ;

revoke
  : REVOKE privileges ON opt_table qualified_name FROM grantees
  ;

opt_table
  : %empty
  | TABLE
  ;

/* ALL PRIVILEGES: PRIVILEGES is in no table. */
privileges
  : ALL
  | ALL IDENTIFIER
  | privilege_list
  ;

privilege_list
  : privilege
  | privilege_list ',' privilege
  ;

/* grows */
privilege
  : SELECT
  | INSERT
  | DELETE
  | UPDATE opt_column_list
  | REFERENCES opt_column_list
  | ALTER
  | INDEX
  ;

grantees
  : grantee
  | grantees ',' grantee
  ;

grantee
  : PUBLIC
  | name
  ;

/* WITH GRANT OPTION: OPTION is in no table. */
opt_grant_option
  : %empty
  | WITH GRANT IDENTIFIER
  ;

/* ==== Oracle, Watcom SQL, Rdb (prefix ora_, wat_, rdb_): 0 ==== */

/* ==== Transact-SQL, SQLBase, Informix (prefix tsql_, sqlbase_, ifx_): 0 ==== */

/* ==== DB2, DB2/400, Teradata, NetWare SQL, Ingres, Progress (prefix db2_, as400_, tera_, nw_, ing_, prog_): 0 ==== */

/* ---- DB2 (on the mainframe, and for the AS/400) ----
 * Storage groups, databases and table spaces with their space clauses;
 * tables with edit, validation and field procedures, audit and data-capture
 * clauses; partitioned and clustered indexes; aliases, synonyms, LABEL ON,
 * LOCK TABLE, COMMIT and ROLLBACK WORK, EXPLAIN and INSERT. Words the DB2
 * tables leave out come as IDENTIFIER: AS, CHECK, OPTION (WITH CHECK OPTION),
 * SHARE, EXCLUSIVE and MODE (LOCK TABLE), PLAN (EXPLAIN), the privileges on
 * databases and USE OF. */

statement
  : db2_create_stogroup
  | db2_create_database
  | db2_create_tablespace
  | db2_create_synonym
  | db2_alter
  | db2_label_on
  | db2_lock_table
  | db2_end_of_work
  | db2_explain
  | db2_insert
  ;

db2_create_stogroup
  : CREATE STOGROUP name VOLUMES '(' db2_volumes ')' VCAT name
  | CREATE STOGROUP name VOLUMES '(' db2_volumes ')' VCAT name PASSWORD name
  ;

/* A volume serial, or '*' for volumes the storage management picks. */
db2_volumes
  : db2_volume
  | db2_volumes ',' db2_volume
  ;

db2_volume
  : name
  | '\''
  ;

db2_create_database
  : CREATE DATABASE name
  | CREATE DATABASE name db2_database_options
  ;

db2_database_options
  : db2_database_option
  | db2_database_options db2_database_option
  ;

db2_database_option
  : STOGROUP name
  | BUFFERPOOL name
  | ROSHARE OWNER
  | ROSHARE READ
  | ROSHARE NONE
  ;

db2_create_tablespace
  : CREATE TABLESPACE name
  | CREATE TABLESPACE name db2_space_options
  ;

db2_space_options
  : db2_space_option
  | db2_space_options db2_space_option
  ;

db2_space_option
  : IN name
  | db2_storage_option
  | SEGSIZE NUMBER
  | NUMPARTS NUMBER
  | NUMPARTS NUMBER '(' db2_partitions ')'
  | LOCKSIZE ANY
  | LOCKSIZE PAGE
  | LOCKSIZE TABLESPACE
  | LOCKSIZE TABLE
  | COMPRESS db2_yes_no
  ;

/* The clauses table spaces, their partitions and indexes share. */
db2_storage_option
  : USING STOGROUP name
  | USING VCAT name
  | PRIQTY NUMBER
  | SECQTY NUMBER
  | ERASE db2_yes_no
  | FREEPAGE NUMBER
  | PCTFREE NUMBER
  | BUFFERPOOL name
  | CLOSE db2_yes_no
  | DSETPASS name
  ;

db2_storage_options
  : db2_storage_option
  | db2_storage_options db2_storage_option
  ;

db2_yes_no
  : YES
  | NO
  ;

db2_partitions
  : db2_partition
  | db2_partitions ',' db2_partition
  ;

db2_partition
  : PART NUMBER
  | PART NUMBER db2_storage_options
  ;

/* ---- DB2 tables and indexes ---- */

create_table
  : CREATE TABLE qualified_name '(' table_elements ')' db2_table_options
  ;

db2_table_options
  : db2_table_option
  | db2_table_options db2_table_option
  ;

db2_table_option
  : IN qualified_name
  | IN DATABASE name
  | EDITPROC name
  | OBID NUMBER
  | db2_table_attribute
  ;

/* What ALTER TABLE may change as well. */
db2_table_attribute
  : VALIDPROC name
  | VALIDPROC NULL
  | AUDIT NONE
  | AUDIT CHANGES
  | AUDIT ALL
  | DATA CAPTURE NONE
  | DATA CAPTURE CHANGES
  ;

column_option
  : WITH DEFAULT
  | WITH DEFAULT db2_constant
  | FOR db2_subtype DATA
  | FIELDPROC name
  | FIELDPROC name '(' db2_constants ')'
  ;

db2_subtype
  : BIT
  | SBCS
  | MIXED
  ;

db2_constant
  : literal
  | '-' NUMBER
  | USER
  ;

db2_constants
  : db2_constant
  | db2_constants ',' db2_constant
  ;

/* FOREIGN KEY may name its relationship. */
constraint
  : FOREIGN KEY name column_list references
  ;

create_index
  : CREATE opt_unique INDEX qualified_name ON qualified_name '(' index_columns ')' db2_index_options
  ;

db2_index_options
  : db2_index_option
  | db2_index_options db2_index_option
  ;

db2_index_option
  : db2_storage_option
  | CLUSTER
  | CLUSTER '(' db2_index_partitions ')'
  | SUBPAGES NUMBER
  | DEFER db2_yes_no
  ;

/* A partition of a partitioned index: the highest key values it holds. */
db2_index_partitions
  : db2_index_partition
  | db2_index_partitions ',' db2_index_partition
  ;

db2_index_partition
  : PART NUMBER VALUES '(' db2_constants ')'
  | PART NUMBER VALUES '(' db2_constants ')' db2_storage_options
  ;

/* WITH CHECK OPTION: CHECK and OPTION come as IDENTIFIER where a table does
 * not list them. */
create_view
  : CREATE VIEW qualified_name opt_column_list view_as query WITH db2_check_option
  ;

db2_check_option
  : IDENTIFIER IDENTIFIER
  | CHECK IDENTIFIER
  ;

db2_create_synonym
  : CREATE SYNONYM name FOR qualified_name
  | CREATE ALIAS qualified_name FOR qualified_name
  ;

/* ---- DB2 ALTER, DROP, LABEL ON, GRANT and the rest ---- */

alter_table
  : ALTER TABLE qualified_name db2_alteration
  ;

db2_alteration
  : constraint
  | DROP PRIMARY KEY
  | DROP FOREIGN KEY name
  | db2_table_attribute
  ;

db2_alter
  : ALTER TABLESPACE qualified_name db2_space_options
  | ALTER INDEX qualified_name db2_index_options
  | ALTER STOGROUP name ADD VOLUMES '(' db2_volumes ')'
  | ALTER DATABASE name db2_database_options
  ;

drop
  : DROP STOGROUP name
  | DROP DATABASE name
  | DROP TABLESPACE qualified_name
  | DROP SYNONYM name
  | DROP ALIAS qualified_name
  ;

/* COMMENT ON and LABEL ON a table's columns, several at once. */
comment_on
  : COMMENT ON qualified_name '(' db2_column_texts ')'
  ;

db2_label_on
  : LABEL ON TABLE qualified_name db2_text
  | LABEL ON COLUMN qualified_name db2_text
  | LABEL ON qualified_name '(' db2_column_texts ')'
  | LABEL ON COLUMN qualified_name '(' db2_column_texts ')'
  ;

db2_column_texts
  : db2_column_text
  | db2_column_texts ',' db2_column_text
  ;

db2_column_text
  : name db2_text
  ;

db2_text
  : IS '\''
  | TEXT IS '\''
  ;

/* Privileges on databases (DBADM, CREATETAB, ...), a system privilege
 * (SYSADM, CREATEDBA, ...), and USE OF a table space, storage group or
 * buffer pool. */
privilege
  : IDENTIFIER
  ;

grant
  : GRANT privileges ON DATABASE name_list TO grantees opt_grant_option
  | GRANT IDENTIFIER TO grantees opt_grant_option
  | GRANT IDENTIFIER IDENTIFIER db2_resource column_references TO grantees opt_grant_option
  ;

revoke
  : REVOKE privileges ON DATABASE name_list FROM grantees
  | REVOKE IDENTIFIER FROM grantees
  | REVOKE IDENTIFIER IDENTIFIER db2_resource column_references FROM grantees
  ;

db2_resource
  : TABLESPACE
  | STOGROUP
  | BUFFERPOOL
  ;

db2_lock_table
  : LOCK TABLE qualified_name IN IDENTIFIER IDENTIFIER
  ;

db2_end_of_work
  : COMMIT
  | COMMIT WORK
  | ROLLBACK
  | ROLLBACK WORK
  ;

/* EXPLAIN PLAN|ALL [SET QUERYNO = n] FOR a query. */
db2_explain
  : EXPLAIN db2_explained FOR query
  | EXPLAIN db2_explained SET IDENTIFIER '=' NUMBER FOR query
  ;

db2_explained
  : IDENTIFIER
  | ALL
  ;

db2_insert
  : INSERT INTO qualified_name opt_column_list VALUES '(' expressions ')'
  | INSERT INTO qualified_name opt_column_list query
  ;

/* ---- DB2 for the AS/400 ----
 * Names qualified by their library in the system's naming (LIB/TABLE) as
 * well as in SQL's (LIB.TABLE), coded character set ids, FOR ... DATA, the
 * referential actions with NO ACTION, constraints dropped by name, LABEL ON
 * with TEXT IS, and collections. */

qualified_name
  : name '/' name
  | name '/' name '.' name
  ;

column_option
  : CCSID NUMBER
  ;

referential_effect
  : NO ACTION
  ;

/* CREATE COLLECTION: COLLECTION, ASP and DICTIONARY come as IDENTIFIER. */
statement
  : as400_create_collection
  ;

as400_create_collection
  : CREATE IDENTIFIER name
  | CREATE IDENTIFIER name IN IDENTIFIER NUMBER
  | CREATE IDENTIFIER name WITH DATA IDENTIFIER
  ;

drop
  : DROP IDENTIFIER name
  ;

db2_alteration
  : DROP CONSTRAINT name
  | DROP CONSTRAINT name as400_drop_behaviour
  | DROP PRIMARY KEY as400_drop_behaviour
  ;

as400_drop_behaviour
  : CASCADE
  | RESTRICT
  ;

/* ---- Teradata ----
 * CT, CD and CM stand for CREATE TABLE, CREATE DATABASE and CREATE MACRO.
 * Tables with their protection and journal options and primary and
 * secondary indexes; column attributes; databases and users with their
 * space; macros, whose body is taken whole; the request modifiers USING
 * and LOCK; transactions; the commands of the batch tool (DOT_COMMAND, one
 * line each). Words the table leaves out come as IDENTIFIER: FOR, ROW,
 * ACCESS (LOCK ROW FOR ACCESS), PASSWORD and STARTUP (users), EXECUTE,
 * COLLECT and STATISTICS. */

statement
  : tera_create_table
  | tera_create_database
  | tera_modify_database
  | tera_create_macro
  | tera_create_index
  | tera_rename
  | tera_delete_database
  | tera_transaction
  | tera_explain
  | tera_database
  | tera_collect_statistics
  | tera_using
  | db2_update
  | db2_delete
  | DOT_COMMAND
  ;

create_table
  : CREATE TABLE qualified_name tera_table_options tera_table_body
  | CREATE TABLE qualified_name '(' table_elements ')' tera_indexes
  ;

tera_create_table
  : CT qualified_name tera_table_body
  | CT qualified_name tera_table_options tera_table_body
  ;

tera_table_body
  : '(' table_elements ')'
  | '(' table_elements ')' tera_indexes
  ;

/* Each option after a comma: ", NO FALLBACK, BEFORE JOURNAL". */
tera_table_options
  : ',' tera_table_option
  | tera_table_options ',' tera_table_option
  ;

tera_table_option
  : FALLBACK
  | FALLBACK PROTECTION
  | NO FALLBACK
  | NO FALLBACK PROTECTION
  | tera_image JOURNAL
  | NO tera_image JOURNAL
  | DUAL tera_image JOURNAL
  | WITH JOURNAL TABLE '=' qualified_name
  ;

tera_image
  : %empty
  | BEFORE
  | AFTER
  ;

tera_indexes
  : tera_index
  | tera_indexes tera_index
  | tera_indexes ',' tera_index
  ;

tera_index
  : opt_unique PRIMARY INDEX column_list
  | opt_unique PRIMARY INDEX name column_list
  | opt_unique INDEX column_list
  | opt_unique INDEX name column_list
  ;

column_option
  : CASESPECIFIC
  | NOT CASESPECIFIC
  | UPPERCASE
  | FORMAT '\''
  | TITLE '\''
  | NAMED name
  | COMPRESS
  | COMPRESS literal
  ;

/* CREATE INDEX [name] (columns) ON table, and DROP INDEX likewise. */
tera_create_index
  : CREATE opt_unique INDEX column_list ON qualified_name
  | CREATE opt_unique INDEX name column_list ON qualified_name
  ;

drop
  : DROP INDEX column_list ON qualified_name
  | DROP INDEX qualified_name ON qualified_name
  | DROP MACRO qualified_name
  | DROP USER name
  ;

/* ---- Teradata databases, users and macros ---- */

tera_create_database
  : CREATE DATABASE name FROM name AS tera_space_options
  | CREATE DATABASE name AS tera_space_options
  | CD name FROM name AS tera_space_options
  | CD name AS tera_space_options
  | CREATE USER name FROM name AS tera_space_options
  | CREATE USER name AS tera_space_options
  ;

tera_modify_database
  : MODIFY DATABASE name AS tera_space_options
  | MODIFY USER name AS tera_space_options
  ;

tera_space_options
  : tera_space_option
  | tera_space_options ',' tera_space_option
  ;

tera_space_option
  : tera_space '=' NUMBER
  | tera_space '=' NUMBER BYTES
  | ACCOUNT '=' '\''
  | DEFAULT JOURNAL TABLE '=' qualified_name
  | tera_table_option
  | IDENTIFIER '=' name
  | IDENTIFIER '=' literal
  ;

tera_space
  : PERM
  | PERMANENT
  | SPOOL
  ;

tera_create_macro
  : tera_macro_head AS BODY
  | tera_macro_head '(' tera_parameters ')' AS BODY
  ;

tera_macro_head
  : CREATE MACRO qualified_name
  | CM qualified_name
  ;

tera_parameters
  : column_definition
  | tera_parameters ',' column_definition
  ;

tera_rename
  : RENAME TABLE qualified_name TO qualified_name
  | RENAME VIEW qualified_name TO qualified_name
  | RENAME MACRO qualified_name TO qualified_name
  ;

/* DELETE DATABASE and DELETE USER empty them of their objects. */
tera_delete_database
  : DELETE DATABASE name
  | DELETE USER name
  ;

/* ---- Teradata changes, comments, privileges and requests ---- */

/* ALTER TABLE t, NO FALLBACK ADD c INTEGER, DROP d. */
alter_table
  : ALTER TABLE qualified_name tera_table_options
  | ALTER TABLE qualified_name tera_table_options tera_alterations
  | ALTER TABLE qualified_name ADD alter_addition ',' tera_alterations
  | ALTER TABLE qualified_name DROP name
  | ALTER TABLE qualified_name DROP name ',' tera_alterations
  ;

tera_alterations
  : tera_alteration
  | tera_alterations ',' tera_alteration
  ;

tera_alteration
  : ADD alter_addition
  | DROP name
  ;

comment_on
  : COMMENT ON tera_commented qualified_name tera_comment
  | COMMENT ON tera_commented qualified_name IS '\''
  | COMMENT ON TABLE qualified_name tera_comment
  | COMMENT ON COLUMN qualified_name tera_comment
  ;

tera_commented
  : DATABASE
  | USER
  | MACRO
  | VIEW
  ;

tera_comment
  : '\''
  | AS '\''
  ;

privilege
  : CREATE tera_object
  | DROP tera_object
  | DUMP
  ;

tera_object
  : TABLE
  | VIEW
  | MACRO
  | DATABASE
  | USER
  ;

/* LOCK ROW FOR ACCESS, LOCK TABLE t FOR ACCESS, before a view's query. */
create_view
  : CREATE VIEW qualified_name opt_column_list view_as tera_locking query
  ;

tera_locking
  : LOCK IDENTIFIER IDENTIFIER IDENTIFIER
  | LOCK TABLE qualified_name IDENTIFIER IDENTIFIER
  ;

tera_transaction
  : BEGIN TRANSACTION
  | END TRANSACTION
  | ABORT
  | ABORT '\''
  ;

tera_explain
  : EXPLAIN query
  ;

/* DATABASE d: the default database of the statements after it. */
tera_database
  : DATABASE name
  ;

/* COLLECT STATISTICS ON t INDEX (c) | COLUMN c. */
tera_collect_statistics
  : IDENTIFIER IDENTIFIER ON qualified_name INDEX column_list
  | IDENTIFIER IDENTIFIER ON qualified_name COLUMN name
  ;

/* USING (fields) names the fields of each record a data import brings. */
tera_using
  : USING '(' tera_parameters ')' db2_insert
  | USING '(' tera_parameters ')' db2_update
  ;

db2_update
  : UPDATE qualified_name SET db2_assignments
  | UPDATE qualified_name SET db2_assignments WHERE condition
  ;

db2_assignments
  : db2_assignment
  | db2_assignments ',' db2_assignment
  ;

db2_assignment
  : name '=' expression
  | name '=' NULL
  ;

db2_delete
  : DELETE FROM qualified_name
  | DELETE FROM qualified_name WHERE condition
  | DELETE qualified_name ALL
  ;

/* ---- Ingres ----
 * CREATE and DROP are tokens of their own here (CREATE_INGRES,
 * DROP_INGRES): Ingres' forms of them follow. Tables and indexes with their
 * WITH clauses, whose options are STORAGE_OPTION words; MODIFY ... TO a
 * storage structure; integrities; procedures, whose body (DECLARE ...
 * BEGIN ... END) is taken whole; rules that execute procedures. ADD and
 * REFERENCING come as IDENTIFIER, as do the storage structures (BTREE,
 * HASH, ...). */

statement
  : ing_create_table
  | ing_create_index
  | ing_modify
  | ing_create_integrity
  | ing_create_procedure
  | ing_create_rule
  | ing_drop
  | ing_alter_table
  ;

ing_create_table
  : CREATE_INGRES TABLE qualified_name '(' table_elements ')'
  | CREATE_INGRES TABLE qualified_name '(' table_elements ')' WITH ing_options
  ;

/* NOT NULL NOT DEFAULT, WITH NULL (WITH DEFAULT is DB2's). */
column_option
  : NOT DEFAULT
  | WITH NULL
  ;

ing_create_index
  : CREATE_INGRES opt_unique INDEX qualified_name ON qualified_name '(' index_columns ')'
  | CREATE_INGRES opt_unique INDEX qualified_name ON qualified_name '(' index_columns ')' WITH ing_options
  ;

/* MODIFY t TO btree [UNIQUE] [ON c, ...] [WITH ...]. */
ing_modify
  : MODIFY qualified_name TO name ing_modify_keys
  | MODIFY qualified_name TO name ing_modify_keys WITH ing_options
  ;

ing_modify_keys
  : %empty
  | UNIQUE
  | ON index_columns
  | UNIQUE ON index_columns
  ;

ing_options
  : ing_option
  | ing_options ',' ing_option
  ;

/* JOURNALING, NODUPLICATES, STRUCTURE = BTREE, FILLFACTOR = 80,
 * LOCATION = (a, b), COMPRESSION = (KEY, DATA), KEY = (c, ...). */
ing_option
  : STORAGE_OPTION
  | STORAGE_OPTION '=' NUMBER
  | STORAGE_OPTION '=' name
  | STORAGE_OPTION '=' '(' ing_words ')'
  | KEY '=' column_list
  ;

ing_words
  : ing_word
  | ing_words ',' ing_word
  ;

ing_word
  : name
  | KEY
  ;

ing_create_integrity
  : CREATE_INGRES INTEGRITY ON qualified_name IS condition
  ;

ing_create_procedure
  : CREATE_INGRES PROCEDURE name AS BODY
  | CREATE_INGRES PROCEDURE name '(' tera_parameters ')' AS BODY
  ;

/* CREATE RULE r AFTER UPDATE(c), DELETE OF t [REFERENCING OLD AS o NEW AS n]
 * [WHERE ...] EXECUTE PROCEDURE p [(a = old.c, ...)]. */
ing_create_rule
  : CREATE_INGRES RULE name ing_rule_time ing_rule_events ing_rule_target qualified_name ing_rule_referencing
    ing_rule_where EXECUTE PROCEDURE name ing_rule_arguments
  ;

ing_rule_time
  : AFTER
  | BEFORE
  ;

ing_rule_events
  : ing_rule_event
  | ing_rule_events ',' ing_rule_event
  ;

ing_rule_event
  : INSERT
  | DELETE
  | UPDATE
  | UPDATE column_list
  ;

ing_rule_target
  : ON
  | OF
  | FROM
  | INTO
  ;

ing_rule_referencing
  : %empty
  | IDENTIFIER ing_correlations
  ;

ing_correlations
  : ing_correlation
  | ing_correlations ing_correlation
  ;

ing_correlation
  : OLD AS name
  | NEW AS name
  ;

ing_rule_where
  : %empty
  | WHERE condition
  ;

ing_rule_arguments
  : %empty
  | '(' ')'
  | '(' db2_assignments ')'
  ;

/* A rule's row before and after the change: old.c, new.c. */
primary
  : OLD '.' name
  | NEW '.' name
  ;

/* DROP [TABLE] t, ...; DROP INDEX i, ...; DROP INTEGRITY ON t 1, 2 | ALL. */
ing_drop
  : DROP_INGRES column_references
  | DROP_INGRES TABLE column_references
  | DROP_INGRES INDEX column_references
  | DROP_INGRES PROCEDURE name
  | DROP_INGRES RULE name
  | DROP_INGRES INTEGRITY ON qualified_name ing_integrities
  ;

ing_integrities
  : IDENTIFIER
  | ing_integrity_numbers
  ;

ing_integrity_numbers
  : NUMBER
  | ing_integrity_numbers ',' NUMBER
  ;

/* ALTER TABLE t ADD [COLUMN] c type. */
ing_alter_table
  : ALTER TABLE qualified_name IDENTIFIER COLUMN column_definition
  | ALTER TABLE qualified_name IDENTIFIER column_definition
  ;

/* ---- NetWare SQL ----
 * Tables kept in Btrieve files: the file a table uses, WITH REPLACE for one
 * that is there already, page size, preallocation, free-space threshold,
 * data compression and the file's owner; case-insensitive columns; index
 * segments that are case-insensitive, modifiable or segmented; databases. */

statement
  : nw_create_database
  | nw_close_database
  | nw_set_owner
  ;

create_table
  : CREATE TABLE qualified_name nw_file '(' table_elements ')'
  | CREATE TABLE qualified_name nw_file '(' table_elements ')' nw_table_options
  | CREATE TABLE qualified_name '(' table_elements ')' nw_table_options
  ;

nw_file
  : USING '\''
  | WITH REPLACE
  | USING '\'' WITH REPLACE
  ;

nw_table_options
  : nw_table_option
  | nw_table_options nw_table_option
  ;

nw_table_option
  : PAGESIZE nw_number
  | PREALLOCATE nw_number
  | THRESHOLD nw_number
  | DCOMPRESS
  | OWNER nw_owner
  | OWNERACCESS nw_number
  ;

/* A value written with or without '=': PAGESIZE = 1024, PAGESIZE 1024. */
nw_number
  : NUMBER
  | '=' NUMBER
  ;

nw_owner
  : '\''
  | '=' '\''
  ;

column_option
  : CASE
  ;

index_column
  : name nw_segment_flags
  | name SORT_ORDER nw_segment_flags
  ;

nw_segment_flags
  : nw_segment_flag
  | nw_segment_flags nw_segment_flag
  ;

nw_segment_flag
  : CASE
  | MOD
  | SEG
  ;

nw_create_database
  : CREATE DATABASE name USING '\''
  ;

nw_close_database
  : CLOSE DATABASE
  | CLOSE DATABASE name
  ;

/* The owner name the tables' files are opened with. */
nw_set_owner
  : SET OWNER nw_owner
  | SET OWNER nw_owner FOR column_references
  ;

/* LIKE, where a table does not list it, comes as IDENTIFIER. */
predicate
  : expression opt_not IDENTIFIER expression opt_escape
  ;

/* ---- Progress ----
 * The data-definition dump files (.df): one statement of ADD, UPDATE, DROP
 * and RENAME definitions of databases, tables, fields, indexes and
 * sequences, each with its attributes, up to the "." line, then the trailer
 * (PSC, its settings, "." and the length of the definitions). Trigger
 * procedures: the header (TRIGGER PROCEDURE FOR event OF table), then the
 * 4GL statements to the end of the file as one body. The SQL statements of
 * the 4GL end with a "." as the other statements do with ';', and their
 * columns take the 4GL's format phrases. RENAME is SKIPPED_STATEMENT in the
 * Progress table; TRIGGER, FIND, BUFFER and VALUE come as IDENTIFIER. */

statement
  : prog_definitions
  | prog_trailer
  | prog_trigger_procedure
  ;

/* A dump that is a single DROP TABLE is the shared DROP. */
prog_definitions
  : prog_definition
  | drop prog_entry
  | prog_definitions prog_entry
  ;

prog_entry
  : prog_definition
  | drop
  ;

/* An added field has its type, an updated one keeps it. */
prog_definition
  : ADD prog_object
  | ADD prog_object prog_attributes
  | ADD FIELD name OF name AS name
  | ADD FIELD name OF name AS name prog_attributes
  | UPDATE prog_object
  | UPDATE prog_object prog_attributes
  | UPDATE FIELD name OF name
  | UPDATE FIELD name OF name prog_attributes
  | UPDATE PRIMARY INDEX name ON name
  | SKIPPED_STATEMENT prog_table name TO name
  | SKIPPED_STATEMENT FIELD name OF name TO name
  | SKIPPED_STATEMENT INDEX name TO name ON name
  | SKIPPED_STATEMENT SEQUENCE name TO name
  ;

/* FILE is the older name of a table. */
prog_table
  : TABLE
  | FILE
  ;

prog_object
  : DATABASE name
  | prog_table name
  | INDEX name ON name
  | SEQUENCE name
  ;

prog_attributes
  : prog_attribute
  | prog_attributes prog_attribute
  ;

prog_attribute
  : prog_valued prog_value
  | MANDATORY
  | CASE_SENSITIVE
  | UNIQUE
  | PRIMARY
  | INACTIVE
  | WORD
  | ABBREVIATED
  | INDEX_FIELD name
  | INDEX_FIELD name ASCENDING
  | INDEX_FIELD name DESCENDING
  | prog_trigger '"' OVERRIDE PROCEDURE '"' prog_crc
  | prog_trigger '"' NO_OVERRIDE PROCEDURE '"' prog_crc
  ;

/* Attributes with a value; POSITION, SQL-WIDTH and the like come as
 * IDENTIFIER. */
prog_valued
  : DESCRIPTION
  | DUMP_NAME
  | VALEXP
  | VALEXP_SA
  | VALMSG
  | VALMSG_SA
  | CAN_CREATE
  | CAN_DELETE
  | CAN_READ
  | CAN_WRITE
  | FORMAT
  | INITIAL
  | LABEL
  | LABEL_SA
  | COLUMN_LABEL
  | HELP
  | ORDER
  | DECIMALS
  | EXTENT
  | LENGTH
  | VIEW_AS
  | INCREMENT
  | MIN_VAL
  | MAX_VAL
  | CYCLE_ON_LIMIT
  | TYPE
  | IDENTIFIER
  ;

/* "?" quoted or bare is the unknown value. */
prog_value
  : '"'
  | NUMBER
  | '-' NUMBER
  | '?'
  | YES
  | NO
  | PROGRESS
  | IDENTIFIER
  ;

prog_trigger
  : TABLE_TRIGGER
  | FIELD_TRIGGER
  ;

prog_crc
  : %empty
  | CRC '"'
  ;

drop
  : DROP FIELD name OF name
  | DROP SEQUENCE name
  ;

/* .  PSC  codepage=ibm850  .  0000012345 */
prog_trailer
  : PSC prog_settings ';' NUMBER
  ;

prog_settings
  : prog_setting
  | prog_settings prog_setting
  ;

prog_setting
  : CODEPAGE '=' prog_setting_value
  | IDENTIFIER '=' prog_setting_value
  ;

prog_setting_value
  : IDENTIFIER
  | NUMBER
  | NUMBER ',' NUMBER
  ;

/* TRIGGER PROCEDURE FOR WRITE OF t [NEW [BUFFER] n] [OLD [BUFFER] o].
 * TRIGGER PROCEDURE FOR ASSIGN OF t.f [OLD [VALUE] v]. */
prog_trigger_procedure
  : IDENTIFIER PROCEDURE FOR prog_event OF column_name prog_trigger_buffers ';' BODY
  ;

prog_event
  : CREATE
  | DELETE
  | WRITE
  | ASSIGN
  | IDENTIFIER
  ;

prog_trigger_buffers
  : %empty
  | prog_trigger_buffers prog_trigger_buffer
  ;

prog_trigger_buffer
  : NEW name
  | NEW IDENTIFIER name
  | OLD name
  | OLD IDENTIFIER name
  ;

/* REVOKE ... RESTRICT: refused where a view or privilege depends on it. */
revoke
  : REVOKE privileges ON opt_table qualified_name FROM grantees RESTRICT
  ;

/* A "..." text, which the 4GL's SQL takes for a value. */
default_value
  : '"'
  ;

/* The 4GL's format phrases on the columns of its SQL. */
column_option
  : FORMAT '"'
  | LABEL '"'
  | COLUMN_LABEL '"'
  | CASE_SENSITIVE
  | NOT CASE_SENSITIVE
  | DECIMALS NUMBER
  ;

%%
