/* Grammar 1: the SQL data-definition statements of the dialects whose keyword
 * tables SQLGRAM holds. The host's lexer reads a script with one dialect's
 * keyword table (tools/sqlparse/lexer.h): a word the table lists is its
 * token, any other word is IDENTIFIER, a whole '...' literal is the
 * character token ' (39) and a whole "..." one the character token " (34), a
 * number is NUMBER, and the dialect's statement ends all come as ';'. So
 * one grammar serves every dialect, and a word that is a keyword in one
 * dialect is an identifier in another.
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
 *     SELECT [WITH CHECK OPTION], ALTER TABLE ... ADD, DROP, COMMENT ON,
 *     GRANT and REVOKE, INSERT, UPDATE, DELETE, COMMIT and ROLLBACK, with
 *     the search conditions CHECK and the views' queries use, the interval
 *     qualifier (DAY(2) TO SECOND), and the statements passed over
 *     (SKIPPED_STATEMENT and the rest of the statement).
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
 *   - Runs of text the grammar takes whole come as one token each (the
 *     lexer's Body(), tools/sqlparse/lexer.h): BODY, a trigger's or
 *     procedure's body, to where the dialect's bodies end (Transact-SQL's go
 *     line, PL/SQL's "/" line, else the first ';' outside parentheses and
 *     BEGIN ... END blocks; in Transact-SQL and SQLBase also before an END
 *     or ')' that closes what holds the body, in Informix only there, at
 *     END PROCEDURE); STATEMENT_REST, the rest of a statement the
 *     grammar passes over, to its ';' in every dialect (or where its bodies
 *     end); LINE_REST, the rest of a line as it stands, for the commands of
 *     the command-line tools (SET, SPOOL, REM), whose line's end is their
 *     ';'. A dialect without bodies (Rdb) takes no BODY.
 *   - Where a state shifts one of those tokens, any token it cannot shift
 *     starts that run (an empty one when the statement ends at once): the
 *     parser asks the lexer for the run from there. So in such a state the
 *     tokens it shifts are themselves (WHEN before a trigger's body) and
 *     everything else is the run; such a state must not reduce and shifts
 *     one kind of run only (the tests check both).
 *   - A body's words are left to the host, so a state just before a body
 *     shifts none of the words a body starts with (DECLARE, BEGIN).
 *   - Words a table does not list but the syntax needs (PRIVILEGES, OPTION)
 *     come as IDENTIFIER; the host checks their text.
 *   - Every word of a dialect's keyword table occurs in an accepted sample
 *     of that dialect, as a keyword token the parser takes or inside a run
 *     it takes whole (a body, the rest of a statement); the raw text of a
 *     line's rest does not count. ../tests/samples_test.cpp checks it for
 *     every dialect.
 *   - The sections add to the nonterminals marked "grows", table_option and
 *     index_option (the storage and placement clauses after a table's or an
 *     index's column list, which the shared part leaves to the sections)
 *     among them; where two dialects share a clause, the later section uses
 *     the earlier one's rules rather than repeat them.
 */

/* Shift/reduce conflicts, each section's count summed: shared part 0,
 * Oracle, Watcom SQL and Rdb 1, Transact-SQL, SQLBase, Informix and table
 * 12002 8, DB2, DB2/400, Teradata, NetWare SQL, Ingres and Progress 0.
 * Reduce/reduce conflicts are errors. */
%expect 9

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
  | insert
  | update
  | delete
  | transaction_end
  | skipped_statement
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
  : CREATE TABLE qualified_name '(' table_elements ')' table_options
  ;

/* Storage and placement after the column list; the sections give
 * table_option its alternatives. */
table_options
  : %empty
  | table_options table_option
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

data_type
  : INTERVAL interval_qualifier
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

/* DAY(2) TO SECOND(2): an interval's fields, a date-time's range. */
interval_qualifier
  : interval_field
  | interval_field TO interval_field
  ;

interval_field
  : datetime_field
  | datetime_field '(' NUMBER ')'
  ;

datetime_field
  : YEAR
  | MONTH
  | DAY
  | HOUR
  | MINUTE
  | SECOND
  | FRACTION
  ;

/* ---- CREATE INDEX ---- */

create_index
  : CREATE opt_unique INDEX qualified_name ON qualified_name '(' index_columns ')' index_options
  ;

/* Storage and placement after the column list; the sections give
 * index_option its alternatives. */
index_options
  : %empty
  | index_options index_option
  ;

opt_unique
  : %empty
  | UNIQUE
  ;

index_columns
  : index_column
  | index_columns ',' index_column
  ;

/* grows */
index_column
  : name
  | name SORT_ORDER
  ;

/* ---- CREATE VIEW and its query ---- */

create_view
  : CREATE VIEW qualified_name opt_column_list view_as query opt_check_option
  ;

/* WITH CHECK OPTION: OPTION is in no table. */
opt_check_option
  : %empty
  | WITH CHECK IDENTIFIER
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

/* ---- INSERT, UPDATE, DELETE, the end of a transaction ---- */

insert
  : INSERT into qualified_name opt_column_list VALUES '(' insert_values ')'
  | INSERT into qualified_name opt_column_list query
  ;

/* INTO, or the word INTO where a table does not list it. */
into
  : INTO
  | IDENTIFIER
  ;

insert_values
  : value
  | insert_values ',' value
  ;

value
  : expression
  | NULL
  ;

update
  : UPDATE table_reference SET assignments opt_where
  ;

assignments
  : assignment
  | assignments ',' assignment
  ;

assignment
  : name '=' value
  ;

delete
  : DELETE FROM table_reference opt_where
  ;

/* COMMIT WORK: WORK comes as IDENTIFIER where a table does not list it. */
transaction_end
  : COMMIT opt_work
  | ROLLBACK opt_work
  ;

opt_work
  : %empty
  | WORK
  | IDENTIFIER
  ;

/* ---- Statements passed over ---- */

/* A word that begins a statement the grammar does not read (RENAME,
 * SAVEPOINT), and the rest of that statement as one STATEMENT_REST. */
skipped_statement
  : SKIPPED_STATEMENT STATEMENT_REST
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

/* ==== Oracle, Watcom SQL, Rdb (prefix ora_, wat_, rdb_): 1 ==== */

/* The three families share most of what follows: Watcom's and Rdb's tables
 * carry Oracle's storage words, and their triggers have one head. Rules
 * named ora_ serve all three unless they say otherwise. */

statement
  : ora_command
  | ora_create_sequence
  | ora_create_synonym
  | ora_create_cluster
  | ora_create_tablespace
  | ora_create_rollback_segment
  | ora_create_database
  | ora_create_user
  | ora_alter
  | ora_audit
  | ora_lock_table
  | ora_create_trigger
  | ora_create_procedure
  | wat_create_dbspace
  | rdb_create_domain
  | rdb_create_database
  | rdb_create_storage_map
  ;

/* ---- Commands of the command-line tools (SQL*Plus, ISQL) ---- */

/* Each takes the rest of its line as it stands. */
ora_command
  : REM LINE_REST
  | SET LINE_REST
  | SPOOL LINE_REST
  | CONNECT LINE_REST
  | EXIT LINE_REST
  ;

/* ---- Storage ---- */

ora_physical
  : PCTFREE NUMBER
  | PCTUSED NUMBER
  | INITRANS NUMBER
  | MAXTRANS NUMBER
  | PRIQTY NUMBER
  | TABLESPACE name
  | ora_storage
  ;

ora_physicals
  : %empty
  | ora_physicals ora_physical
  ;

ora_storage
  : STORAGE '(' ora_storage_items ')'
  ;

ora_storage_items
  : ora_storage_item
  | ora_storage_items ora_storage_item
  ;

/* MAXEXTENTS UNLIMITED: UNLIMITED is in no table. */
ora_storage_item
  : INITIAL NUMBER
  | NEXT NUMBER
  | MINEXTENTS NUMBER
  | MAXEXTENTS NUMBER
  | MAXEXTENTS IDENTIFIER
  | PCTINCREASE NUMBER
  | OPTIMAL NUMBER
  | OPTIMAL NULL
  | FREELISTS NUMBER
  | FREELIST GROUPS NUMBER
  ;

/* Watcom's dbspace: IN name. */
table_option
  : ora_physical
  | CLUSTER qualified_name column_list
  | IN name
  ;

index_option
  : ora_physical
  | NOSORT
  | rdb_index_option
  ;

/* ---- Columns and constraints ---- */

/* Watcom's special defaults: AUTOINCREMENT, CURRENT DATE and the like. */
default_value
  : AUTOINCREMENT
  | TIMESTAMP
  | ora_current
  ;

/* CURRENT DATE: DATE comes as IDENTIFIER where a table does not list it. */
ora_current
  : CURRENT IDENTIFIER
  | CURRENT DATE
  | CURRENT TIME
  | CURRENT TIMESTAMP
  | CURRENT USER
  ;

/* A constraint's state (Oracle), its deferral (Rdb with deferrable
 * constraints, whose CONSTRAINT is CONSTRAINT_DEFERRABLE) and a name for
 * NOT NULL. */
column_option
  : ora_constraint_state
  | rdb_deferral
  | CONSTRAINT name NOT NULL
  | CONSTRAINT_DEFERRABLE name column_constraint
  | CONSTRAINT_DEFERRABLE name NOT NULL
  ;

ora_constraint_state
  : ENABLE
  | DISABLE
  | USING INDEX ora_physicals
  | EXCEPTIONS INTO qualified_name
  ;

rdb_deferral
  : DEFERRABLE
  | NOT DEFERRABLE
  ;

/* Watcom's NOT NULL FOREIGN KEY: a foreign key whose columns take no nulls. */
table_constraint
  : CONSTRAINT_DEFERRABLE name constraint
  | NOT NULL constraint
  | table_constraint ora_constraint_state
  | table_constraint rdb_deferral
  ;

/* Watcom's foreign keys: a role name, and no columns where they follow
 * from the primary key. */
constraint
  : FOREIGN KEY name column_list references
  | FOREIGN KEY name references
  | FOREIGN KEY references
  ;

/* NO ACTION: ACTION is in none of these tables. */
referential_effect
  : NO IDENTIFIER
  ;

/* Rdb's character sets, lists and national characters. */
data_type
  : LIST OF data_type
  | type_words '(' NUMBER ')' rdb_character_set
  ;

type_word
  : NATIONAL
  | rdb_character_set
  ;

/* CHARACTER SET: CHARACTER comes as IDENTIFIER where a table does not list it. */
rdb_character_set
  : IDENTIFIER SET name
  ;

/* ---- Expressions and predicates ---- */

/* A query that gives one value, (SELECT COUNT(*) FROM t) = 1; Oracle's
 * PRIOR of a hierarchy and a trigger's NEW.c and OLD.c; the VALUE a
 * domain's CHECK tests, and Rdb's EXTRACT, SUBSTRING and CAST. */
primary
  : '(' query ')'
  | PRIOR column_name
  | NEW '.' name
  | OLD '.' name
  | VALUE
  | ora_current
  | EXTRACT '(' datetime_field FROM expression ')'
  | SUBSTRING '(' expression FROM expression ')'
  | SUBSTRING '(' expression FROM expression FOR expression ')'
  | CAST '(' expression AS data_type ')'
  ;

/* Rdb's CONTAINING, STARTING WITH and SINGLE (exactly one row). */
predicate
  : expression opt_not CONTAINING expression
  | expression opt_not STARTING WITH expression
  | SINGLE '(' query ')'
  ;

/* ---- Queries: hierarchies, GROUP BY where BY is no word ---- */

/* START WITH ... CONNECT BY ...: START and BY come as IDENTIFIER, and
 * CONNECT too where a table does not list it. The one conflict: after a
 * table of the FROM list such a word is taken for the table's alias, so a
 * hierarchy follows a WHERE or an alias (FROM emp e START WITH ...). */
query
  : SELECT opt_set_quantifier select_list FROM table_references opt_where ora_hierarchy opt_group_by opt_having
  ;

ora_hierarchy
  : ora_connect_by
  | ora_start_with ora_connect_by
  | ora_connect_by ora_start_with
  ;

ora_start_with
  : IDENTIFIER WITH condition
  ;

ora_connect_by
  : CONNECT IDENTIFIER condition
  | IDENTIFIER IDENTIFIER condition
  ;

opt_group_by
  : GROUP IDENTIFIER column_references
  ;

/* ---- Views, indexes, DROP ---- */

create_view
  : CREATE OR REPLACE VIEW qualified_name opt_column_list view_as query opt_check_option
  ;

opt_check_option
  : WITH CHECK IDENTIFIER CONSTRAINT name
  ;

create_index
  : CREATE opt_unique INDEX qualified_name ON CLUSTER qualified_name index_options
  ;

/* Rdb's values of an ordered hash. */
index_column
  : name MAPPING VALUES literal TO literal
  ;

drop
  : DROP TABLE qualified_name ora_drop_words
  | DROP SEQUENCE qualified_name
  | DROP SYNONYM qualified_name
  | DROP PUBLIC SYNONYM qualified_name
  | DROP CLUSTER qualified_name ora_opt_drop_words
  | DROP TABLESPACE name ora_opt_drop_words
  | DROP ROLLBACK SEGMENT name
  | DROP PUBLIC ROLLBACK SEGMENT name
  | DROP TRIGGER qualified_name
  | DROP PROCEDURE qualified_name
  | DROP DOMAIN name ora_opt_drop_words
  | DROP STORAGE IDENTIFIER name
  ;

/* CASCADE CONSTRAINTS, INCLUDING CONTENTS. */
ora_opt_drop_words
  : %empty
  | ora_drop_words
  ;

ora_drop_words
  : ora_drop_word
  | ora_drop_words ora_drop_word
  ;

ora_drop_word
  : IDENTIFIER
  | CASCADE
  | RESTRICT
  ;

/* ---- ALTER TABLE ---- */

/* Several changes one after another; the ENABLE and DISABLE clauses and
 * new storage come alone. */
alter_table
  : ALTER TABLE qualified_name ora_table_change
  | ALTER TABLE qualified_name ora_table_switches
  | ALTER TABLE qualified_name ora_physical_list
  | alter_table ora_table_change
  | alter_table ADD alter_addition
  ;

ora_table_change
  : MODIFY ora_modified_column
  | MODIFY '(' ora_modified_columns ')'
  | DROP ora_constraint_reference
  | DROP ora_constraint_reference CASCADE
  | DROP COLUMN name
  | DELETE name
  | DELETE PRIMARY KEY
  | DELETE FOREIGN KEY name
  ;

ora_modified_columns
  : ora_modified_column
  | ora_modified_columns ',' ora_modified_column
  ;

/* A column's new type, or only new options. */
ora_modified_column
  : name data_type column_options
  | name column_option column_options
  ;

ora_constraint_reference
  : CONSTRAINT name
  | CONSTRAINT_DEFERRABLE name
  | PRIMARY KEY
  | UNIQUE column_list
  ;

ora_physical_list
  : ora_physical
  | ora_physical_list ora_physical
  ;

ora_table_switches
  : ora_table_switch
  | ora_table_switches ora_table_switch
  ;

ora_table_switch
  : ora_switch ALL TRIGGERS
  | ora_switch ora_constraint_reference ora_switch_options
  ;

ora_switch
  : ENABLE
  | DISABLE
  ;

ora_switch_options
  : %empty
  | ora_switch_options ora_switch_option
  ;

ora_switch_option
  : USING INDEX ora_physicals
  | EXCEPTIONS INTO qualified_name
  | CASCADE
  ;

/* ---- Sequences, synonyms, clusters ---- */

/* INCREMENT BY 10 START WITH 1000 NOCYCLE: words the tables do not list,
 * with WITH, BY and numbers between them. */
ora_create_sequence
  : CREATE SEQUENCE qualified_name ora_sequence_options
  ;

ora_sequence_options
  : %empty
  | ora_sequence_options ora_sequence_option
  ;

ora_sequence_option
  : IDENTIFIER
  | WITH
  | BY
  | NUMBER
  | '-' NUMBER
  ;

ora_create_synonym
  : CREATE SYNONYM qualified_name FOR qualified_name
  | CREATE PUBLIC SYNONYM qualified_name FOR qualified_name
  ;

ora_create_cluster
  : CREATE CLUSTER qualified_name '(' ora_cluster_columns ')' ora_cluster_options
  ;

ora_cluster_columns
  : name data_type
  | ora_cluster_columns ',' name data_type
  ;

ora_cluster_options
  : %empty
  | ora_cluster_options ora_cluster_option
  ;

ora_cluster_option
  : ora_physical
  | SIZE NUMBER
  | HASHKEYS NUMBER
  | HASH IS expression
  ;

/* ---- Tablespaces, rollback segments, the database (Oracle) ---- */

ora_create_tablespace
  : CREATE TABLESPACE name DATAFILE ora_files ora_tablespace_options
  ;

ora_files
  : ora_file
  | ora_files ',' ora_file
  ;

ora_file
  : '\''
  | '\'' SIZE NUMBER
  | '\'' REUSE
  | '\'' SIZE NUMBER REUSE
  ;

ora_tablespace_options
  : %empty
  | ora_tablespace_options ora_tablespace_option
  ;

ora_tablespace_option
  : DEFAULT ora_storage
  | ONLINE
  | OFFLINE
  ;

ora_create_rollback_segment
  : CREATE ROLLBACK SEGMENT name ora_segment_options
  | CREATE PUBLIC ROLLBACK SEGMENT name ora_segment_options
  ;

ora_segment_options
  : %empty
  | ora_segment_options TABLESPACE name
  | ora_segment_options ora_storage
  ;

/* CREATE DATABASE [name] with its files and limits. */
ora_create_database
  : CREATE DATABASE ora_database_options
  | CREATE DATABASE name ora_database_options
  ;

ora_database_options
  : ora_database_option
  | ora_database_options ora_database_option
  ;

ora_database_option
  : CONTROLFILE REUSE
  | LOGFILE ora_log_files
  | DATAFILE ora_files
  | MAXLOGFILES NUMBER
  | MAXLOGMEMBERS NUMBER
  | MAXLOGHISTORY NUMBER
  | MAXDATAFILES NUMBER
  | MAXINSTANCES NUMBER
  | ARCHIVELOG
  | NOARCHIVELOG
  | EXCLUSIVE
  | CHARACTER SET name
  ;

ora_log_files
  : ora_log_file
  | ora_log_files ',' ora_log_file
  ;

/* A file, or a group of mirrored files: GROUP 1 ('a', 'b') SIZE 500K. */
ora_log_file
  : ora_file
  | GROUP NUMBER ora_file
  | GROUP NUMBER '(' ora_files ')'
  | GROUP NUMBER '(' ora_files ')' SIZE NUMBER
  ;

/* IDENTIFIED BY p, TEMPORARY TABLESPACE t, QUOTA 10M ON t: IDENTIFIED,
 * BY, TEMPORARY, QUOTA and UNLIMITED come as IDENTIFIER. */
ora_create_user
  : CREATE USER name ora_user_options
  ;

ora_user_options
  : ora_user_option
  | ora_user_options ora_user_option
  ;

ora_user_option
  : IDENTIFIER IDENTIFIER name
  | DEFAULT TABLESPACE name
  | IDENTIFIER TABLESPACE name
  | IDENTIFIER ora_quota ON name
  ;

ora_quota
  : NUMBER
  | IDENTIFIER
  ;

/* ---- ALTER for the other objects ---- */

ora_alter
  : ALTER INDEX qualified_name ora_physical_list
  | ALTER CLUSTER qualified_name ora_cluster_options
  | ALTER SEQUENCE qualified_name ora_sequence_options
  | ALTER ROLLBACK SEGMENT name ora_segment_options
  | ALTER TABLESPACE name ora_tablespace_changes
  | ALTER DATABASE ora_database_changes
  | ALTER USER name ora_user_options
  ;

ora_tablespace_changes
  : ora_tablespace_change
  | ora_tablespace_changes ora_tablespace_change
  ;

/* BEGIN BACKUP: BEGIN and END come as IDENTIFIER where a table does not list them. */
ora_tablespace_change
  : ADD DATAFILE ora_files
  | ora_backup_edge BACKUP
  | DEFAULT ora_storage
  | ONLINE
  | OFFLINE
  ;

ora_backup_edge
  : BEGIN
  | END
  | IDENTIFIER
  ;

/* The database's name and changes, one after another: MOUNT, OPEN and the
 * like come as IDENTIFIER; Rdb's ALTER DATABASE FILENAME f ADD STORAGE
 * AREA a FILENAME g too. */
ora_database_changes
  : ora_database_change
  | ora_database_changes ora_database_change
  ;

ora_database_change
  : IDENTIFIER
  | '\''
  | ARCHIVELOG
  | NOARCHIVELOG
  | EXCLUSIVE
  | BACKUP ora_control_file TO '\''
  | ADD LOGFILE ora_log_files
  | ADD STORAGE IDENTIFIER name
  | DATAFILE ora_files
  | ONLINE
  | OFFLINE
  ;

ora_control_file
  : CONTROLFILE
  | IDENTIFIER
  ;

/* ---- GRANT and REVOKE of system privileges and roles ---- */

/* CONNECT, RESOURCE, DBA, CREATE SESSION; GRANT CONNECT TO u IDENTIFIED BY p;
 * WITH ADMIN OPTION. */
grant
  : GRANT ora_system_privileges TO grantees
  | GRANT ora_system_privileges TO grantees IDENTIFIER IDENTIFIER name
  | GRANT ora_system_privileges TO grantees WITH IDENTIFIER IDENTIFIER
  ;

revoke
  : REVOKE ora_system_privileges FROM grantees
  ;

ora_system_privileges
  : ora_system_privilege
  | ora_system_privileges ',' ora_system_privilege
  ;

ora_system_privilege
  : IDENTIFIER
  | CONNECT
  | CREATE ora_object_kind
  | CREATE PUBLIC SYNONYM
  ;

ora_object_kind
  : IDENTIFIER
  | SESSION
  | TABLE
  | VIEW
  | SEQUENCE
  | SYNONYM
  | CLUSTER
  | PROCEDURE
  | TRIGGER
  | TABLESPACE
  ;

/* ---- AUDIT, LOCK TABLE ---- */

/* AUDIT SELECT, UPDATE ON emp BY SESSION WHENEVER SUCCESSFUL; AUDIT SESSION
 * BY scott: what is audited and how, word by word. */
ora_audit
  : AUDIT ora_audit_words
  | AUDIT ora_audit_words ON ora_audited ora_audit_tail
  ;

ora_audited
  : qualified_name
  | DEFAULT
  ;

ora_audit_words
  : ora_audit_word
  | ora_audit_words ora_audit_word
  | ora_audit_words ',' ora_audit_word
  ;

ora_audit_word
  : IDENTIFIER
  | ALL
  | SELECT
  | INSERT
  | UPDATE
  | DELETE
  | ALTER
  | GRANT
  | INDEX
  | COMMENT
  | LOCK
  | AUDIT
  | CREATE
  | TABLE
  | SESSION
  | CONNECT
  | NOT
  | BY
  | SKIPPED_STATEMENT
  ;

ora_audit_tail
  : %empty
  | ora_audit_tail IDENTIFIER
  | ora_audit_tail BY
  | ora_audit_tail SESSION
  | ora_audit_tail NOT
  ;

/* IN ROW SHARE MODE NOWAIT: the words of the mode. */
ora_lock_table
  : LOCK TABLE ora_locked IN ora_lock_words
  ;

ora_locked
  : qualified_name
  | ora_locked ',' qualified_name
  ;

ora_lock_words
  : ora_lock_word
  | ora_lock_words ora_lock_word
  ;

ora_lock_word
  : IDENTIFIER
  | EXCLUSIVE
  | ROW
  | UPDATE
  ;

/* ---- Triggers ---- */

/* Oracle and Watcom end the head with a body (PL/SQL, BEGIN ... END); Rdb
 * with its actions, each a list of statements or (ERROR). */
ora_create_trigger
  : CREATE TRIGGER qualified_name ora_trigger
  | CREATE OR REPLACE TRIGGER qualified_name ora_trigger
  ;

ora_trigger
  : ora_trigger_time ora_trigger_events ON qualified_name ora_trigger_end
  | ora_trigger_time ora_trigger_events ON qualified_name ora_referencing ora_trigger_end
  ;

ora_trigger_time
  : BEFORE
  | AFTER
  ;

/* INSERT OR UPDATE OF a, b OR DELETE; Watcom's INSERT, UPDATE. A name
 * after a comma is one more column of the UPDATE OF before it. */
ora_trigger_events
  : ora_trigger_event
  | ora_trigger_events OR ora_trigger_event
  | ora_trigger_events ',' ora_trigger_event
  | ora_trigger_events ',' name
  ;

ora_trigger_event
  : INSERT
  | DELETE
  | UPDATE
  | UPDATE OF name
  ;

ora_referencing
  : REFERENCING ora_correlations
  ;

ora_correlations
  : ora_correlation
  | ora_correlations ora_correlation
  ;

ora_correlation
  : OLD AS ora_correlation_name
  | NEW AS ora_correlation_name
  | OLD ora_correlation_name
  | NEW ora_correlation_name
  ;

/* REFERENCING OLD AS OLD NEW AS NEW names the rows as they are named anyway. */
ora_correlation_name
  : name
  | OLD
  | NEW
  ;

ora_trigger_end
  : BODY
  | ora_for_each BODY
  | ora_for_each ora_when BODY
  | ora_when BODY
  | rdb_trigger_actions
  ;

/* FOR EACH ROW, FOR EACH STATEMENT: EACH and STATEMENT come as IDENTIFIER
 * where a table does not list them. */
ora_for_each
  : FOR EACH ROW
  | FOR EACH IDENTIFIER
  | FOR IDENTIFIER ROW
  | FOR IDENTIFIER IDENTIFIER
  ;

ora_when
  : WHEN '(' condition ')'
  ;

rdb_trigger_actions
  : rdb_trigger_action
  | rdb_trigger_actions rdb_trigger_action
  ;

rdb_trigger_action
  : '(' rdb_triggered_statements ')'
  | '(' rdb_triggered_statements ')' ora_for_each
  | ora_when '(' rdb_triggered_statements ')'
  | ora_when '(' rdb_triggered_statements ')' ora_for_each
  ;

/* The statements one after another with commas, which also part an
 * UPDATE's assignments: an assignment after a comma is one more of the
 * UPDATE before it. */
rdb_triggered_statements
  : rdb_triggered_statement
  | rdb_triggered_statements ',' rdb_triggered_statement
  | rdb_triggered_statements ',' assignment opt_where
  ;

/* ERROR comes as IDENTIFIER. */
rdb_triggered_statement
  : IDENTIFIER
  | INSERT into qualified_name opt_column_list VALUES '(' insert_values ')'
  | UPDATE table_reference SET assignment opt_where
  | delete
  ;

/* ---- Procedures ---- */

/* Oracle's IS or AS and a PL/SQL body; Watcom's BEGIN ... END body. */
ora_create_procedure
  : CREATE PROCEDURE qualified_name ora_procedure
  | CREATE OR REPLACE PROCEDURE qualified_name ora_procedure
  ;

ora_procedure
  : ora_procedure_body
  | '(' ')' ora_procedure_body
  | '(' ora_parameters ')' ora_procedure_body
  ;

ora_procedure_body
  : BODY
  | IS BODY
  | AS BODY
  ;

ora_parameters
  : ora_parameter
  | ora_parameters ',' ora_parameter
  ;

/* Oracle's a IN OUT NUMBER, Watcom's INOUT a INTEGER, each with a default. */
ora_parameter
  : name ora_parameter_type
  | name ora_parameter_mode ora_parameter_type
  | ora_parameter_mode name ora_parameter_type
  ;

ora_parameter_mode
  : IN
  | OUT
  | IN OUT
  | INOUT
  ;

/* emp.sal%TYPE: TYPE comes as IDENTIFIER. */
ora_parameter_type
  : data_type
  | data_type DEFAULT default_value
  | name '%' IDENTIFIER
  | name '.' name '%' IDENTIFIER
  ;

/* ---- Watcom SQL ---- */

/* CREATE DBSPACE name AS 'file': DBSPACE comes as IDENTIFIER. */
wat_create_dbspace
  : CREATE IDENTIFIER name AS '\''
  ;

/* ---- Rdb ---- */

rdb_create_domain
  : CREATE DOMAIN name data_type rdb_domain_options
  | CREATE DOMAIN name IS data_type rdb_domain_options
  ;

rdb_domain_options
  : %empty
  | rdb_domain_options rdb_domain_option
  ;

/* COLLATING SEQUENCE IS name, NO COLLATING SEQUENCE, EDIT STRING IS '...',
 * QUERY HEADER IS 'a' / 'b', QUERY NAME FOR DATATRIEVE IS '...'. */
rdb_domain_option
  : DEFAULT default_value
  | COLLATING SEQUENCE IS name
  | NO COLLATING SEQUENCE
  | EDIT STRING IS '\''
  | QUERY HEADER IS rdb_header
  | QUERY NAME FOR DATATRIEVE IS '\''
  | COMMENT IS '\''
  | check
  | NOT NULL
  ;

rdb_header
  : '\''
  | rdb_header '/' '\''
  ;

/* CREATE DATABASE FILENAME f (or ALIAS a), or CREATE SCHEMA, and the
 * database's clauses: its numbers, its storage areas, its switches, word
 * by word. SCHEMA comes as IDENTIFIER. */
rdb_create_database
  : CREATE DATABASE IDENTIFIER rdb_file
  | CREATE DATABASE IDENTIFIER rdb_file rdb_database_items
  | CREATE IDENTIFIER IDENTIFIER rdb_file
  | CREATE IDENTIFIER IDENTIFIER rdb_file rdb_database_items
  ;

rdb_file
  : name
  | '\''
  ;

rdb_database_items
  : rdb_database_item
  | rdb_database_items rdb_database_item
  ;

/* NUMBER OF USERS IS 50, PAGE SIZE IS 2 BLOCKS, DICTIONARY IS NOT
 * REQUIRED, ADJUSTABLE LOCK GRANULARITY IS ENABLED, LOCK TIMEOUT INTERVAL
 * IS 20 SECONDS, SECURITY CHECKING IS EXTERNAL, CREATE STORAGE AREA a
 * FILENAME f. */
rdb_database_item
  : IDENTIFIER
  | '\''
  | NUMBER
  | IS
  | NOT
  | OF
  | ON
  | FOR
  | SIZE
  | LOCK
  | INTERVAL
  | EXTERNAL
  | IGNORE
  | CREATE STORAGE IDENTIFIER name
  ;

/* TYPE IS HASHED, where the index goes, NODE SIZE 430, PERCENT FILL 70. */
rdb_index_option
  : TYPE IS IDENTIFIER
  | rdb_store
  | IDENTIFIER SIZE NUMBER
  | IDENTIFIER IDENTIFIER NUMBER
  ;

/* STORE IN a; STORE USING (c) IN a WITH LIMIT OF ('M') ... OTHERWISE IN z:
 * each area a clause of its own. */
rdb_store
  : STORE IN name
  | STORE USING column_list
  | IN name WITH IDENTIFIER OF '(' expressions ')'
  | IDENTIFIER IN name
  ;

/* CREATE STORAGE MAP m FOR t with the store clause, PLACEMENT VIA INDEX i,
 * ENABLE COMPRESSION. */
rdb_create_storage_map
  : CREATE STORAGE IDENTIFIER name FOR qualified_name rdb_map_options
  ;

rdb_map_options
  : %empty
  | rdb_map_options rdb_map_option
  ;

rdb_map_option
  : rdb_store
  | IDENTIFIER IDENTIFIER INDEX name
  | IDENTIFIER IDENTIFIER
  ;

/* ==== Transact-SQL, SQLBase, Informix, table 12002 (prefix tsql_, sqlbase_, ifx_, un_): 8 ==== */

/* What the four share with each other and with the sections before:
 * INSERT without INTO, DELETE without FROM, databases and the DROPs of
 * the objects they add. Where a clause is Oracle's, Watcom's or Rdb's too,
 * the rules above serve (synonyms, system privileges, the triggers' heads,
 * procedures' parameters). */

statement
  : ifx_create_database
  | ifx_create_synonym
  | tsql_create_default
  | tsql_create_rule
  | tsql_create_trigger
  | tsql_create_procedure
  | tsql_batch
  | tsql_only
  | tsql_declare
  | tsql_declare tsql_statements
  | sqlbase_create_dbarea
  | sqlbase_create_stogroup
  | sqlbase_create_tablespace
  | sqlbase_store
  | ERASE name
  | LABEL ON TABLE qualified_name IS '\''
  | LABEL ON COLUMN qualified_name IS '\''
  | ifx_create_trigger
  | ifx_create_procedure
  | ifx_execute_procedure
  ;

/* CREATE DATABASE d [IN space] [WITH [BUFFERED] LOG [MODE ANSI]]
 * (Informix, SQLBase, 12002); Transact-SQL's ON device [= megabytes], ...
 * [LOG ON device ...]. */
ifx_create_database
  : CREATE DATABASE name ifx_opt_in ifx_opt_log
  | CREATE DATABASE name ON tsql_devices tsql_opt_log_on
  ;

/* INSERT t VALUES (...) (Transact-SQL), DELETE t WHERE ... */
insert
  : INSERT qualified_name opt_column_list VALUES '(' insert_values ')'
  | INSERT qualified_name opt_column_list query
  ;

delete
  : DELETE table_reference opt_where
  ;

drop
  : DROP DATABASE name
  | DROP DBAREA name
  | DROP STOGROUP name
  ;

/* ---- Transact-SQL (12001, 12033 with IDENTITY, 12037 with IDENTITY and
 * NOT FOR REPLICATION) ----
 *
 * Batches end with a go line; DROP is a token of its own here (DROP_TSQL),
 * so that DROP's lists stay apart from the other dialects' forms. Bodies of
 * triggers and procedures, and the rest of a statement passed over, run to
 * the next go line (or the END that closes a block around them). */

statement_end
  : GO
  ;

/* A table's, an index's or a key's segment. */
tsql_segment
  : name
  | DEFAULT
  ;

table_option
  : ON tsql_segment
  ;

column_option
  : IDENTITY
  | IDENTITY '(' NUMBER ',' NUMBER ')'
  | NOT FOR REPLICATION
  ;

column_constraint
  : PRIMARY KEY tsql_clustering
  | UNIQUE tsql_clustering
  ;

constraint
  : PRIMARY KEY tsql_key_index
  | UNIQUE tsql_key_index
  ;

table_constraint
  : table_constraint NOT FOR REPLICATION
  ;

/* The index a key makes: [CLUSTERED | NONCLUSTERED] (columns)
 * [WITH FILLFACTOR = n] [ON segment]. */
tsql_key_index
  : tsql_clustering column_list tsql_key_options
  | column_list tsql_key_option tsql_key_options
  ;

tsql_clustering
  : CLUSTERED
  | NONCLUSTERED
  ;

tsql_key_options
  : %empty
  | tsql_key_options tsql_key_option
  ;

tsql_key_option
  : WITH FILLFACTOR '=' NUMBER
  | ON tsql_segment
  ;

check
  : CHECK NOT FOR REPLICATION '(' condition ')'
  ;

default_value
  : function_call
  | '(' expression ')'
  ;

/* Arithmetic and bit operators of Transact-SQL: % & | ~ (^ stays the
 * first half of ^=). */
term
  : term '%' factor
  | term '&' factor
  ;

expression
  : expression '|' term
  ;

factor
  : '~' factor
  ;

/* REPLACE(text, old, new), a function whose name the tables list. */
primary
  : REPLACE '(' expressions ')'
  ;

table_reference
  : qualified_name HOLDLOCK
  | qualified_name name HOLDLOCK
  ;

/* CREATE [UNIQUE] [CLUSTERED | NONCLUSTERED] INDEX ... [WITH FILLFACTOR =
 * n, IGNORE_DUP_KEY, ...] [ON segment]; the clustering words of the others
 * (SQLBase's CLUSTERED HASHED, Informix's CLUSTER) stand in the same
 * place. */
create_index
  : tsql_index_head INDEX qualified_name ON qualified_name '(' index_columns ')' index_options
  | CREATE opt_unique INDEX qualified_name ON qualified_name '(' index_columns ')' tsql_index_with index_options
  | tsql_index_head INDEX qualified_name ON qualified_name '(' index_columns ')' tsql_index_with index_options
  ;

tsql_index_head
  : CREATE tsql_index_kind
  | CREATE UNIQUE tsql_index_kind
  | CREATE DISTINCT tsql_index_kind
  ;

tsql_index_kind
  : tsql_clustering
  | CLUSTERED HASHED
  | CLUSTER
  ;

tsql_index_with
  : WITH tsql_index_flags
  ;

index_option
  : ON tsql_segment
  ;

tsql_index_flags
  : tsql_index_flag
  | tsql_index_flags ',' tsql_index_flag
  ;

tsql_index_flag
  : FILLFACTOR '=' NUMBER
  | IGNORE_DUP_KEY
  | IGNORE_DUP_ROW
  | ALLOW_DUP_ROW
  | SORTED_DATA
  ;

tsql_devices
  : tsql_device
  | tsql_devices ',' tsql_device
  ;

tsql_device
  : tsql_segment
  | tsql_segment '=' NUMBER
  ;

tsql_opt_log_on
  : %empty
  | IDENTIFIER ON tsql_devices
  ;

/* A default and a rule, bound to columns and user types by sp_bindefault
 * and sp_bindrule; a rule's condition tests its @variable. */
tsql_create_default
  : CREATE DEFAULT qualified_name AS expression
  ;

tsql_create_rule
  : CREATE RULE qualified_name AS condition
  ;

tsql_create_trigger
  : CREATE TRIGGER qualified_name ON qualified_name FOR tsql_trigger_events tsql_opt_not_for_replication AS BODY
  ;

tsql_trigger_events
  : tsql_trigger_event
  | tsql_trigger_events ',' tsql_trigger_event
  ;

tsql_trigger_event
  : INSERT
  | UPDATE
  | DELETE
  ;

tsql_opt_not_for_replication
  : %empty
  | NOT FOR REPLICATION
  ;

/* CREATE PROC[EDURE] p @a type [= default] [OUTPUT], ... [WITH RECOMPILE]
 * AS body; without parameters and WITH it is Oracle's CREATE PROCEDURE p
 * AS body. */
tsql_create_procedure
  : CREATE PROCEDURE qualified_name tsql_parameters tsql_opt_with AS BODY
  | CREATE PROCEDURE qualified_name WITH IDENTIFIER AS BODY
  ;

tsql_parameters
  : tsql_parameter
  | tsql_parameters ',' tsql_parameter
  ;

tsql_parameter
  : name data_type
  | name data_type '=' default_value
  | name data_type '=' literal IDENTIFIER
  | name data_type '=' NULL IDENTIFIER
  ;

tsql_opt_with
  : %empty
  | WITH IDENTIFIER
  ;

/* DROP TABLE a, b; DROP INDEX t.i; and the other objects. */
tsql_drop
  : DROP_TSQL tsql_dropped tsql_names
  ;

tsql_dropped
  : TABLE
  | VIEW
  | INDEX
  | TRIGGER
  | PROCEDURE
  | DEFAULT
  | RULE
  | DATABASE
  ;

tsql_names
  : qualified_name
  | tsql_names ',' qualified_name
  ;

alter_table
  : ALTER TABLE qualified_name DROP_TSQL CONSTRAINT name
  ;

alter_addition
  : table_element ',' tsql_more_elements
  ;

tsql_more_elements
  : table_element
  | tsql_more_elements ',' table_element
  ;

/* The system procedures that define the schema, with their arguments
 * ([@parameter =] value). */
tsql_system_call
  : SP_ADDTYPE tsql_arguments
  | SP_BINDEFAULT tsql_arguments
  | SP_BINDRULE tsql_arguments
  | SP_PRIMARYKEY tsql_arguments
  | SP_FOREIGNKEY tsql_arguments
  ;

tsql_arguments
  : tsql_argument
  | tsql_arguments ',' tsql_argument
  ;

tsql_argument
  : tsql_value
  | name '=' tsql_value
  ;

tsql_value
  : name
  | literal
  | NULL
  | NONULL
  ;

/* A batch runs statements one after another with nothing between them;
 * IF runs one, or a BEGIN ... END block of them. The statements of a batch
 * that a statement of its own is too (INSERT, COMMIT, ...) stand in a
 * batch of two or more; those only Transact-SQL has stand alone as well.
 * IF condition statement [ELSE statement]: ELSE belongs to the nearest IF,
 * the one shift/reduce conflict of this part, which bison settles so. */
tsql_batch
  : tsql_statement tsql_statement
  | tsql_batch tsql_statement
  ;

tsql_statements
  : tsql_statement
  | tsql_statements tsql_statement
  ;

tsql_statement
  : tsql_only
  | insert
  | update
  | delete
  | transaction_end
  ;

tsql_only
  : tsql_drop
  | tsql_system_call
  | EXECUTE tsql_system_call
  | EXECUTE SYSTEM_COMMAND STATEMENT_REST
  | EXECUTE IDENTIFIER STATEMENT_REST
  | tsql_passed_over STATEMENT_REST
  | BEGIN TRANSACTION tsql_opt_name
  | query
  | SELECT opt_set_quantifier select_list
  | IF condition tsql_statement
  | IF condition tsql_statement ELSE tsql_statement
  | BEGIN tsql_statements END
  ;

/* A statement whose rest the host passes over: Transact-SQL's maintenance
 * commands, the system procedures and commands without a token of their
 * own (SYSTEM_COMMAND: sp_help, print, use, ...), and SQLBase's SQLTalk
 * commands (BACKUP, DUMP, EXPLAIN, LOCK DATABASE, REMARK). */
tsql_passed_over
  : DBCC
  | DISK
  | DUMP
  | LOAD
  | TRUNCATE
  | SETUSER
  | SYSTEM_COMMAND
  | BACKUP
  | EXPLAIN
  | LOCK
  | REMARK
  ;

/* COMMIT TRAN[SACTION] [name]. */
opt_work
  : TRANSACTION tsql_opt_name
  ;

tsql_opt_name
  : %empty
  | name
  ;

/* DECLARE @v type, ... (DECLARE comes as IDENTIFIER) first in a batch. */
tsql_declare
  : IDENTIFIER tsql_variables
  ;

tsql_variables
  : name data_type
  | tsql_variables ',' name data_type
  ;

/* SELECT @v = expression, and SELECT heading = expression. */
select_item
  : name '=' expression
  ;

/* Transact-SQL has no COMMENT ON; a model's comments come back as these. */
comment_on
  : SQLSERVER_COMMENT ON TABLE qualified_name IS '\''
  | SQLSERVER_COMMENT ON COLUMN qualified_name IS '\''
  ;

privilege
  : EXECUTE
  ;

/* Statement permissions: GRANT CREATE TABLE, CREATE DEFAULT TO user; and
 * Informix's GRANT DBA. */
ora_object_kind
  : DEFAULT
  | RULE
  | DATABASE
  ;

ora_system_privilege
  : DBA
  ;

/* ---- SQLBase (12007) ----
 *
 * SQLTalk scripts: "!" lines are comments. SQLBase takes DB2's storage
 * clauses on its tables and indexes, and CREATE TABLESPACE, and passes
 * them over. */

sqlbase_create_dbarea
  : CREATE DBAREA name AS '\'' sqlbase_opt_size
  ;

sqlbase_opt_size
  : %empty
  | SIZE NUMBER
  ;

sqlbase_create_stogroup
  : CREATE STOGROUP name USING name_list
  ;

sqlbase_create_tablespace
  : CREATE TABLESPACE name sqlbase_space_options
  ;

sqlbase_space_options
  : %empty
  | sqlbase_space_options sqlbase_space_option
  ;

sqlbase_space_option
  : IN name
  | sqlbase_db2_option
  | ora_physical
  ;

/* IN database.tablespace, VALIDPROC, AUDIT NONE | CHANGES | ALL. */
table_option
  : IN name '.' name
  | VALIDPROC name
  | AUDIT ALL
  | AUDIT IDENTIFIER
  ;

index_option
  : SIZE NUMBER ROWS
  | SIZE NUMBER IDENTIFIER
  | sqlbase_db2_option
  ;

/* DB2's storage clauses; PCTFREE and PRIQTY are Oracle's too. */
sqlbase_db2_option
  : USING VCAT name
  | USING STOGROUP name
  | SECQTY NUMBER
  | ERASE sqlbase_yes_no
  | FREEPAGE NUMBER
  | BUFFERPOOL name
  | CLOSE sqlbase_yes_no
  | SUBPAGES NUMBER
  | DSETPASS name
  | CLUSTER
  | CLUSTER '(' sqlbase_parts ')'
  ;

sqlbase_yes_no
  : YES
  | NO
  ;

sqlbase_parts
  : sqlbase_part
  | sqlbase_parts ',' sqlbase_part
  ;

sqlbase_part
  : PART NUMBER VALUES '(' expressions ')'
  ;

/* CHAR(n) FOR BIT DATA; NOT NULL WITH DEFAULT, the type's own default. */
column_option
  : FOR BIT DATA
  | WITH DEFAULT
  ;

/* ALTER TABLE t PRIMARY KEY (...), FOREIGN KEY f (...) REFERENCES ...;
 * DROP FOREIGN KEY f; a column dropped or renamed, the table renamed; the
 * error number a key's violation gives (USERERROR n FOR DELETE_PARENT OF
 * PRIMARY KEY). */
alter_table
  : ALTER TABLE qualified_name constraint
  | ALTER TABLE qualified_name DROP FOREIGN KEY name
  | ALTER TABLE qualified_name DROP name
  | ALTER TABLE qualified_name RENAME name name
  | ALTER TABLE qualified_name RENAME TABLE name
  | ALTER TABLE qualified_name USERERROR NUMBER FOR name OF PRIMARY KEY
  | ALTER TABLE qualified_name USERERROR NUMBER FOR name OF FOREIGN KEY name
  ;

/* A trigger (Oracle's head) runs a procedure, written inline (EXECUTE
 * INLINE (arguments) procedure text) or stored (EXECUTE name (arguments)),
 * for each row or statement; EXECUTE and INLINE come as IDENTIFIER. */
ora_trigger_end
  : sqlbase_execute
  | sqlbase_execute ora_for_each
  ;

sqlbase_execute
  : '(' IDENTIFIER IDENTIFIER sqlbase_arguments BODY ')'
  ;

sqlbase_arguments
  : '(' ')'
  | '(' expressions ')'
  ;

ora_for_each
  : FOR EACH STATEMENT
  ;

/* AUDIT MESSAGE 'text' TO audit: a line in an audit's log (MESSAGE comes
 * as IDENTIFIER). */
ora_audit
  : AUDIT IDENTIFIER '\'' TO name
  ;

/* Bind variables by number: WHERE name LIKE :1. */
host_variable
  : ':' NUMBER
  ;

/* STORE name command: a stored query or DML, or a stored procedure, whose
 * text (PROCEDURE: name ... ACTIONS ...) is a BODY. ERASE name drops it. */
sqlbase_store
  : STORE name query
  | STORE name insert
  | STORE name update
  | STORE name delete
  | STORE name IDENTIFIER BODY
  ;

/* CREATE ALIAS a FOR t, DB2's synonym; Informix's CREATE PRIVATE SYNONYM. */
ifx_create_synonym
  : CREATE ALIAS qualified_name FOR qualified_name
  | CREATE IDENTIFIER SYNONYM qualified_name FOR qualified_name
  ;

/* ---- Informix (12005) ----
 *
 * { } enclose comments; a table may be named database:owner.table. The
 * table lists neither VIEW nor LIKE nor MODIFY: views are no statements
 * here, and LIKE and MATCHES come as IDENTIFIER (12002's predicate). */

qualified_name
  : name ':' name
  | name ':' name '.' name
  ;

ifx_opt_in
  : %empty
  | IN name
  ;

/* WITH [BUFFERED] LOG [MODE ANSI]. */
ifx_opt_log
  : %empty
  | WITH IDENTIFIER
  | WITH IDENTIFIER IDENTIFIER
  | WITH IDENTIFIER MODE IDENTIFIER
  ;

data_type
  : DATETIME
  | DATETIME interval_qualifier
  | BYTE IN TABLE
  | BYTE IN name
  | TEXT IN TABLE
  | TEXT IN name
  ;

/* CURRENT, CURRENT YEAR TO SECOND. */
default_value
  : CURRENT
  | CURRENT interval_qualifier
  ;

primary
  : CURRENT interval_qualifier
  ;

/* UNIQUE CONSTRAINT u, NOT NULL CONSTRAINT n: a constraint's name after
 * it. After a constraint or NOT NULL a CONSTRAINT names it rather than the
 * next one: two shift/reduce conflicts, which bison settles so. */
column_option
  : column_constraint CONSTRAINT name
  | NOT NULL CONSTRAINT name
  ;

table_constraint
  : constraint CONSTRAINT name
  ;

column_constraint
  : DISTINCT
  ;

constraint
  : DISTINCT column_list
  ;

/* ALTER TABLE t ADD (c type BEFORE d). */
column_option
  : BEFORE name
  ;

opt_unique
  : DISTINCT
  ;

index_option
  : IN name
  | FILLFACTOR NUMBER
  | ifx_fragmentation
  ;

table_option
  : WITH ROWIDS
  | ifx_fragmentation
  | EXTENT SIZE NUMBER
  | NEXT SIZE NUMBER
  | LOCK MODE ifx_lock_mode
  ;

ifx_lock_mode
  : PAGE
  | ROW
  ;

ifx_fragmentation
  : FRAGMENT BY ROUND ROBIN IN name_list
  | FRAGMENT BY EXPRESSION ifx_fragments
  ;

ifx_fragments
  : ifx_fragment
  | ifx_fragments ',' ifx_fragment
  ;

ifx_fragment
  : condition IN name
  | REMAINDER IN name
  ;

/* ALTER TABLE t ADD CONSTRAINT PRIMARY KEY (a) CONSTRAINT pk, DROP (c,
 * d), LOCK MODE (ROW). */
alter_addition
  : CONSTRAINT table_constraint
  | CONSTRAINT '(' ifx_table_constraints ')'
  ;

ifx_table_constraints
  : table_constraint
  | ifx_table_constraints ',' table_constraint
  ;

alter_table
  : ALTER TABLE qualified_name DROP '(' name_list ')'
  | ALTER TABLE qualified_name LOCK MODE '(' ifx_lock_mode ')'
  ;

/* A trigger on one event, with its old and new rows named, and its
 * triggered actions: [BEFORE actions] [FOR EACH ROW actions] [AFTER
 * actions], each action [WHEN (condition)] (statement, ...). A comma after
 * a statement that ends in a list (INTO a, b; FROM a, b; SET a = 1, b = 2;
 * GROUP BY a, b, with BY a word or not) continues that list: five
 * shift/reduce conflicts, which bison settles so; such a statement goes
 * last in its action, or in an action of its own. */
ifx_create_trigger
  : CREATE TRIGGER qualified_name ifx_trigger_event ON qualified_name ifx_timed_actions
  | CREATE TRIGGER qualified_name ifx_trigger_event ON qualified_name ora_referencing ifx_timed_actions
  ;

ifx_trigger_event
  : INSERT
  | DELETE
  | UPDATE
  | UPDATE OF name_list
  | SELECT
  | SELECT OF name_list
  ;

ifx_timed_actions
  : ifx_timed_action
  | ifx_timed_actions ifx_timed_action
  ;

ifx_timed_action
  : BEFORE ifx_actions
  | FOR EACH ROW ifx_actions
  | AFTER ifx_actions
  ;

ifx_actions
  : ifx_action
  | ifx_actions ',' ifx_action
  ;

ifx_action
  : '(' ifx_action_statements ')'
  | WHEN '(' condition ')' '(' ifx_action_statements ')'
  ;

ifx_action_statements
  : ifx_action_statement
  | ifx_action_statements ',' ifx_action_statement
  ;

ifx_action_statement
  : insert
  | update
  | delete
  | ifx_execute_procedure
  ;

ifx_execute_procedure
  : EXECUTE PROCEDURE qualified_name '(' ')' ifx_opt_into
  | EXECUTE PROCEDURE qualified_name '(' expressions ')' ifx_opt_into
  ;

ifx_opt_into
  : %empty
  | INTO ifx_targets
  ;

/* A procedure's variables, or an embedded program's host variables. */
ifx_targets
  : ifx_target
  | ifx_targets ',' ifx_target
  ;

ifx_target
  : name
  | host_variable
  ;

/* CREATE PROCEDURE p (parameters) body END PROCEDURE [DOCUMENT 'text', ...]
 * [WITH LISTING IN 'file'], the head and parameters as Oracle's: the body
 * (RETURNING ...; statements) runs to the END that closes nothing inside
 * it. */
ifx_create_procedure
  : CREATE PROCEDURE qualified_name ora_procedure END PROCEDURE ifx_opt_document ifx_opt_listing
  ;

ifx_opt_document
  : %empty
  | DOCUMENT ifx_texts
  ;

ifx_texts
  : '\''
  | ifx_texts ',' '\''
  ;

ifx_opt_listing
  : %empty
  | WITH LISTING IN '\''
  ;

/* ---- Table 12002 ----
 *
 * The table names no dialect. Its words are those of a schema without
 * views, triggers or procedures: databases; tables with the BYTE, TEXT,
 * DATETIME and INTERVAL types (read as in Informix); keys and checks;
 * indexes (UNIQUE, CLUSTER); ALTER TABLE ADD; COMMENT ON; GRANT; DROP; and
 * the UPDATE and DELETE of the programs that use the schema. We read its
 * own words as the model's integrity rules carried into the script:
 *   - parent_to_child and child_to_parent after a referential action say
 *     which way it acts: from the parent to its children (ON DELETE CASCADE
 *     parent_to_child: deleting a parent deletes its children, the usual
 *     sense) or from a child to its parent (ON DELETE CASCADE
 *     child_to_parent: deleting a parent's last child deletes the parent;
 *     ON UPDATE RESTRICT child_to_parent: a child may not be moved to a
 *     parent that does not exist), as the child rules of the trigger
 *     templates do;
 *   - DEFINE_ONLY in a reference's actions says the database only records
 *     the relationship and its actions and does not enforce them (the
 *     host's triggers, or nothing, do).
 * The table lists neither IS nor LIKE, nor the words of a date-time's
 * fields: COMMENT ON ... IS, LIKE ... ESCAPE and DATETIME YEAR TO DAY take
 * them as IDENTIFIER, as elsewhere for words a table lacks. */

referential_action
  : ON DELETE referential_effect un_direction
  | ON UPDATE referential_effect un_direction
  | DEFINE_ONLY
  ;

un_direction
  : PARENT_TO_CHILD
  | CHILD_TO_PARENT
  ;

data_type
  : DATETIME un_field TO un_field
  | INTERVAL un_field TO un_field
  ;

un_field
  : IDENTIFIER
  | IDENTIFIER '(' NUMBER ')'
  ;

comment_on
  : COMMENT ON TABLE qualified_name IDENTIFIER '\''
  | COMMENT ON COLUMN qualified_name IDENTIFIER '\''
  ;

predicate
  : expression opt_not IDENTIFIER expression opt_escape
  ;

/* ==== DB2, DB2/400, Teradata, NetWare SQL, Ingres, Progress (prefix db2_, as400_, tera_, nw_, ing_, prog_): 0 ==== */

/* ---- DB2 (on the mainframe, and for the AS/400) ----
 * Storage groups, databases and table spaces with their space clauses;
 * tables with edit, validation and field procedures, audit and data-capture
 * clauses; partitioned and clustered indexes; aliases, LABEL ON and
 * EXPLAIN. Words the DB2 tables leave out come as IDENTIFIER: AS, CHECK,
 * OPTION (WITH CHECK OPTION), PLAN (EXPLAIN), the privileges on databases
 * and USE OF. */

statement
  : db2_create_stogroup
  | db2_alter
  | db2_label_on
  | db2_explain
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

/* CREATE DATABASE d STOGROUP g BUFFERPOOL b ROSHARE READ. */
ifx_create_database
  : CREATE DATABASE name db2_database_options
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

/* Table spaces are SQLBase's CREATE TABLESPACE with its storage clauses,
 * above; DB2's add segments, partitions, locking and compression. */
sqlbase_space_option
  : SEGSIZE NUMBER
  | NUMPARTS NUMBER
  | NUMPARTS NUMBER '(' db2_partitions ')'
  | LOCKSIZE ANY
  | LOCKSIZE PAGE
  | LOCKSIZE TABLESPACE
  | LOCKSIZE TABLE
  | COMPRESS sqlbase_yes_no
  ;

db2_space_options
  : sqlbase_space_option
  | db2_space_options sqlbase_space_option
  ;

db2_partitions
  : db2_partition
  | db2_partitions ',' db2_partition
  ;

db2_partition
  : PART NUMBER
  | PART NUMBER db2_space_options
  ;

/* ---- DB2 tables and indexes ---- */

/* IN database.space, VALIDPROC name and AUDIT ALL are SQLBase's options
 * above. */
table_option
  : IN DATABASE name
  | EDITPROC name
  | OBID NUMBER
  | db2_table_attribute
  ;

/* What ALTER TABLE may change as well. */
db2_table_attribute
  : VALIDPROC NULL
  | AUDIT NONE
  | AUDIT CHANGES
  | DATA CAPTURE NONE
  | DATA CAPTURE CHANGES
  ;

/* WITH DEFAULT and FOR BIT DATA are SQLBase's options above. */
column_option
  : WITH DEFAULT db2_constant
  | FOR SBCS DATA
  | FOR MIXED DATA
  | FIELDPROC name
  | FIELDPROC name '(' db2_constants ')'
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

/* The storage clauses and CLUSTER (PART n VALUES (...), ...) are SQLBase's
 * options above. */
index_option
  : DEFER sqlbase_yes_no
  ;

/* A partition of a partitioned index, with storage clauses of its own:
 * DB2's, and Oracle's physical attributes (PCTFREE, PRIQTY). */
sqlbase_part
  : PART NUMBER VALUES '(' expressions ')' db2_part_options
  ;

db2_part_options
  : db2_part_option
  | db2_part_options db2_part_option
  ;

db2_part_option
  : sqlbase_db2_option
  | ora_physical
  ;

/* What ALTER INDEX changes: the same clauses in any order, Oracle's alone
 * being Oracle's ALTER INDEX. */
db2_index_changes
  : sqlbase_db2_option
  | ora_physical_list sqlbase_db2_option
  | db2_index_changes sqlbase_db2_option
  | db2_index_changes ora_physical
  ;

/* WITH CHECK OPTION where CHECK too comes as IDENTIFIER. */
opt_check_option
  : WITH IDENTIFIER IDENTIFIER
  ;

/* ---- DB2 ALTER, DROP, LABEL ON, GRANT and the rest ---- */

alter_table
  : ALTER TABLE qualified_name db2_alteration
  ;

/* A constraint added or a foreign key dropped is SQLBase's ALTER above. */
db2_alteration
  : db2_table_attribute
  | VALIDPROC name
  | AUDIT ALL
  ;

db2_alter
  : ALTER TABLESPACE name '.' name db2_space_options
  | ALTER TABLESPACE name db2_space_options
  | ALTER INDEX qualified_name db2_index_changes
  | ALTER STOGROUP name ADD VOLUMES '(' db2_volumes ')'
  | ALTER DATABASE name db2_database_options
  ;

drop
  : DROP TABLESPACE name '.' name
  | DROP ALIAS qualified_name
  ;

/* COMMENT ON and LABEL ON a table's columns, several at once. */
comment_on
  : COMMENT ON qualified_name '(' db2_column_texts ')'
  ;

/* LABEL ON TABLE|COLUMN ... IS '...' is SQLBase's above. */
db2_label_on
  : LABEL ON TABLE qualified_name TEXT IS '\''
  | LABEL ON COLUMN qualified_name TEXT IS '\''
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

/* Privileges on databases (DBADM, CREATETAB, ...; a system privilege goes
 * TO its grantees alone), and USE OF a table space, storage group or
 * buffer pool. */
grant
  : GRANT ora_system_privileges ON DATABASE name_list TO grantees opt_grant_option
  | GRANT IDENTIFIER IDENTIFIER db2_resource column_references TO grantees opt_grant_option
  ;

revoke
  : REVOKE ora_system_privileges ON DATABASE name_list FROM grantees
  | REVOKE IDENTIFIER IDENTIFIER db2_resource column_references FROM grantees
  ;

db2_resource
  : TABLESPACE
  | STOGROUP
  | BUFFERPOOL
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
  : DROP CONSTRAINT name RESTRICT
  | DROP PRIMARY KEY RESTRICT
  ;

/* CREATE TRIGGER t AFTER UPDATE OF c ON f REFERENCING OLD ROW AS o NEW ROW
 * AS n FOR EACH ROW MODE DB2ROW, then its action as the body: TRIGGER,
 * AFTER, BEFORE, REFERENCING, NEW, EACH and MODE come as IDENTIFIER. The
 * trigger's own name is a plain word, where Rdb's CREATE SCHEMA FILENAME
 * has its file. */
statement
  : as400_create_trigger
  ;

as400_create_trigger
  : CREATE IDENTIFIER IDENTIFIER IDENTIFIER as400_event ON qualified_name as400_referencing FOR IDENTIFIER ROW
    IDENTIFIER IDENTIFIER BODY
  ;

as400_event
  : INSERT
  | DELETE
  | UPDATE
  | UPDATE OF name_list
  ;

as400_referencing
  : %empty
  | IDENTIFIER as400_transitions
  ;

as400_transitions
  : as400_transition
  | as400_transitions as400_transition
  ;

as400_transition
  : OLD ROW AS name
  | IDENTIFIER ROW AS name
  ;

/* ---- Teradata ----
 * CT, CD and CM stand for CREATE TABLE, CREATE DATABASE and CREATE MACRO.
 * Tables with their protection and journal options and primary and
 * secondary indexes; column attributes; databases and users with their
 * space; macros, whose body is taken whole; the request modifiers USING
 * and LOCK; transactions; the commands of the batch tool, each the rest of
 * its line. Words the table leaves out come as IDENTIFIER: FOR, ROW, ACCESS
 * (LOCK ROW FOR ACCESS), PASSWORD and STARTUP (users), EXECUTE, COLLECT and
 * STATISTICS. */

statement
  : tera_create_table
  | tera_create_database
  | tera_modify_database
  | tera_create_macro
  | tera_create_index
  | tera_rename
  | tera_delete
  | tera_transaction
  | tera_explain
  | tera_database
  | tera_collect_statistics
  | tera_using
  | tera_command
  ;

/* .LOGON tdpid/user,password; .SET WIDTH 132; .QUIT. */
tera_command
  : '.' IDENTIFIER LINE_REST
  | '.' SET LINE_REST
  ;

create_table
  : CREATE TABLE qualified_name tera_table_options '(' table_elements ')' table_options
  ;

tera_create_table
  : CT qualified_name '(' table_elements ')' table_options
  | CT qualified_name tera_table_options '(' table_elements ')' table_options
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

/* The primary index and the secondary ones, a comma between them or not. */
table_option
  : tera_indexes
  ;

tera_indexes
  : tera_index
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

/* The body: the requests in parentheses. */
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

/* DELETE DATABASE and DELETE USER empty them of their objects; DELETE t
 * ALL empties a table. */
tera_delete
  : DELETE DATABASE name
  | DELETE USER name
  | DELETE qualified_name ALL
  ;

/* ---- Teradata changes, comments, privileges and requests ---- */

/* ALTER TABLE t, NO FALLBACK; ALTER TABLE t ADD c INTEGER, DROP d (the
 * options and further ADDs without commas follow Oracle's). */
alter_table
  : ALTER TABLE qualified_name tera_table_options
  | ALTER TABLE qualified_name DROP name ',' tera_alterations
  ;

/* The first column added, then further ADDs and DROPs. */
alter_addition
  : table_element ',' tera_alterations
  ;

tera_alterations
  : tera_alteration
  | tera_alterations ',' tera_alteration
  ;

tera_alteration
  : ADD table_element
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

/* GRANT CREATE TABLE, DROP MACRO, EXECUTE, DUMP ON a database. */
grant
  : GRANT ora_system_privileges ON qualified_name TO grantees opt_grant_option
  ;

revoke
  : REVOKE ora_system_privileges ON qualified_name FROM grantees
  ;

ora_system_privilege
  : DROP ora_object_kind
  | DUMP
  ;

ora_object_kind
  : MACRO
  | USER
  ;

/* LOCK ROW FOR ACCESS, LOCK TABLE t FOR ACCESS, before a view's query. */
create_view
  : CREATE VIEW qualified_name opt_column_list view_as tera_locking query opt_check_option
  ;

tera_locking
  : LOCK IDENTIFIER IDENTIFIER IDENTIFIER
  | LOCK TABLE qualified_name IDENTIFIER IDENTIFIER
  ;

/* BEGIN TRANSACTION is Transact-SQL's above. */
tera_transaction
  : END TRANSACTION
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
  : USING '(' tera_parameters ')' insert
  | USING '(' tera_parameters ')' update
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
  | '(' assignments ')'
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

/* A dump that is a single DROP TABLE is the shared DROP; one that starts
 * with a RENAME is passed over, as a statement that starts with
 * SKIPPED_STATEMENT is. */
prog_definitions
  : prog_definition
  | drop prog_entry
  | prog_definitions prog_entry
  ;

prog_entry
  : prog_definition
  | drop
  | SKIPPED_STATEMENT prog_table name TO name
  | SKIPPED_STATEMENT FIELD name OF name TO name
  | SKIPPED_STATEMENT INDEX name TO name ON name
  | SKIPPED_STATEMENT SEQUENCE name TO name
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
