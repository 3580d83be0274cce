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

/* Shift/reduce conflicts, each section's count summed: shared part 0,
 * Transact-SQL, SQLBase, Informix and table 12002 5. Reduce/reduce
 * conflicts are errors. */
%expect 5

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
  : CREATE TABLE qualified_name '(' table_elements ')' table_options
  ;

/* Where and how the table is stored, in any order. table_option, like
 * index_kind and index_option below, grows: only the dialects' sections
 * give it alternatives. */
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
  | CONSTRAINT name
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
  : CREATE opt_unique opt_index_kind INDEX qualified_name ON qualified_name '(' index_columns ')' index_options
  ;

opt_unique
  : %empty
  | UNIQUE
  ;

/* How the index orders or places the rows (CLUSTERED), where a dialect
 * says. */
opt_index_kind
  : %empty
  | index_kind
  ;

/* Where and how the index is stored, in any order. */
index_options
  : %empty
  | index_options index_option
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
  | qualified_name
  | host_variable
  | USER
  | function_call
  | '(' expression ')'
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

/* ==== Transact-SQL, SQLBase, Informix, table 12002 (prefix tsql_, sqlbase_, ifx_, un_): 5 ==== */

/* What the four share: databases, the INSERT, UPDATE and DELETE that
 * scripts load reference data with (and Informix triggers act with),
 * COMMIT and ROLLBACK, synonyms, the statements passed over with their
 * rest as a BODY, and the DROPs of the objects they add. */

statement
  : create_database
  | ifx_create_synonym
  | tsql_create_default
  | tsql_create_rule
  | tsql_create_trigger
  | tsql_create_procedure
  | tsql_statements
  | tsql_declare
  | tsql_declare tsql_statements
  | sqlbase_create_dbarea
  | sqlbase_create_stogroup
  | sqlbase_create_tablespace
  | sqlbase_create_trigger
  | sqlbase_store
  | ERASE name
  | LABEL ON TABLE qualified_name IS '\''
  | LABEL ON COLUMN qualified_name IS '\''
  | ifx_create_trigger
  | ifx_create_procedure
  | ifx_execute_procedure
  ;

create_database
  : CREATE DATABASE name ifx_opt_in ifx_opt_log
  | CREATE DATABASE name ON tsql_devices tsql_opt_log_on
  ;

/* A statement whose rest the host passes over: Transact-SQL's maintenance
 * commands (DBCC, DISK INIT, DUMP, LOAD, TRUNCATE TABLE, SETUSER, SET), the
 * SQLTalk commands of SQLBase (AUDIT, BACKUP, EXPLAIN, LOCK, REMARK), and
 * the system procedures and commands that have no token of their own. */
tsql_passed_over
  : DBCC
  | DISK
  | DUMP
  | LOAD
  | TRUNCATE
  | SETUSER
  | SET
  | SYSTEM_COMMAND
  | AUDIT
  | BACKUP
  | EXPLAIN
  | LOCK
  | REMARK
  ;

ifx_insert
  : INSERT ifx_into qualified_name opt_column_list ifx_insert_source
  | INSERT qualified_name opt_column_list ifx_insert_source
  ;

/* INTO, or the word INTO where a table does not list it. */
ifx_into
  : INTO
  | IDENTIFIER
  ;

ifx_insert_source
  : VALUES '(' expressions ')'
  | query
  ;

ifx_update
  : UPDATE qualified_name SET ifx_assignments opt_where
  ;

ifx_assignments
  : ifx_assignment
  | ifx_assignments ',' ifx_assignment
  ;

ifx_assignment
  : qualified_name '=' expression
  ;

ifx_delete
  : DELETE FROM qualified_name opt_where
  | DELETE qualified_name opt_where
  ;

/* NULL as a value: INSERT ... VALUES (1, NULL), SET c = NULL. */
primary
  : NULL
  | '(' query ')'
  ;

/* BEGIN, COMMIT and ROLLBACK [TRAN[SACTION] [name]], COMMIT WORK. */
tsql_transaction
  : BEGIN TRANSACTION tsql_opt_name
  | COMMIT tsql_opt_work
  | ROLLBACK tsql_opt_work
  ;

tsql_opt_work
  : %empty
  | IDENTIFIER
  | TRANSACTION tsql_opt_name
  ;

tsql_opt_name
  : %empty
  | name
  ;

ifx_create_synonym
  : CREATE SYNONYM qualified_name FOR qualified_name
  | CREATE PUBLIC SYNONYM qualified_name FOR qualified_name
  | CREATE IDENTIFIER SYNONYM qualified_name FOR qualified_name
  | CREATE ALIAS qualified_name FOR qualified_name
  ;

drop
  : DROP TRIGGER qualified_name
  | DROP PROCEDURE qualified_name
  | DROP SYNONYM qualified_name
  | DROP DATABASE name
  | DROP DBAREA name
  | DROP STOGROUP name
  | DROP TABLE qualified_name CASCADE
  | DROP TABLE qualified_name RESTRICT
  ;

/* A column constraint names itself after the constraint in Informix
 * (UNIQUE CONSTRAINT u_name); CONSTRAINT name as a column option serves
 * both orders. The same for a table constraint: */
table_constraint
  : constraint CONSTRAINT name
  ;

/* ---- Transact-SQL (12001, 12033 with IDENTITY, 12037 with IDENTITY and
 * NOT FOR REPLICATION) ----
 *
 * Batches end with a go line; DROP is a token of its own here (DROP_TSQL),
 * so that DROP's lists stay apart from the other dialects' forms. Bodies of
 * triggers and procedures, and the rest of a system procedure's call, run
 * to the next go line (or the END that closes a block around them). */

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
  | FOREIGN KEY column_list references NOT FOR REPLICATION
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

table_reference
  : qualified_name HOLDLOCK
  | qualified_name name HOLDLOCK
  ;

index_kind
  : tsql_clustering
  ;

index_option
  : WITH tsql_index_flags
  | ON tsql_segment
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

/* CREATE DATABASE d ON device [= megabytes], ... [LOG ON device ...]. */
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
 * AS body. */
tsql_create_procedure
  : CREATE PROCEDURE qualified_name tsql_parameters tsql_opt_with AS BODY
  ;

tsql_parameters
  : %empty
  | tsql_parameter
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
 * ([@parameter =] value); the others, WRITETEXT, print, checkpoint and use
 * (SYSTEM_COMMAND), are passed over. */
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

/* The statements a batch may run one after another with nothing between
 * them, and under IF, alone or in a BEGIN ... END block: dropping and
 * passing over, the
 * system procedures, transactions and DML. IF condition statement [ELSE
 * statement]: ELSE belongs to the nearest IF, the one shift/reduce
 * conflict of this section, which bison settles so. */
tsql_statement
  : tsql_drop
  | tsql_system_call
  | EXECUTE tsql_system_call
  | EXECUTE SYSTEM_COMMAND BODY
  | EXECUTE IDENTIFIER BODY
  | tsql_passed_over BODY
  | tsql_transaction
  | ifx_insert
  | ifx_update
  | ifx_delete
  | query
  | SELECT opt_set_quantifier select_list
  | IF condition tsql_statement
  | IF condition tsql_statement ELSE tsql_statement
  | BEGIN tsql_statements END
  ;

tsql_statements
  : tsql_statement
  | tsql_statements tsql_statement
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

/* REPLACE(text, old, new), a function whose name the tables list. */
primary
  : REPLACE '(' expressions ')'
  ;

/* Transact-SQL has no COMMENT ON; a model's comments come back as these. */
comment_on
  : SQLSERVER_COMMENT ON TABLE qualified_name IS '\''
  | SQLSERVER_COMMENT ON COLUMN qualified_name IS '\''
  ;

privilege
  : EXECUTE
  ;

/* Statement permissions: GRANT CREATE TABLE, CREATE VIEW TO user. */
grant
  : GRANT tsql_permissions TO grantees
  ;

revoke
  : REVOKE tsql_permissions FROM grantees
  ;

tsql_permissions
  : tsql_permission
  | tsql_permissions ',' tsql_permission
  ;

tsql_permission
  : CREATE tsql_dropped
  ;

/* ---- SQLBase (12007) ----
 *
 * SQLTalk scripts: "!" lines are comments. SQLBase takes the storage
 * clauses of DB2 on its tables and indexes, and CREATE TABLESPACE, and
 * passes them over. */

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
  : CREATE TABLESPACE name sqlbase_db2_options
  ;

sqlbase_db2_options
  : %empty
  | sqlbase_db2_options sqlbase_db2_option
  ;

table_option
  : IN qualified_name
  | PCTFREE NUMBER
  | VALIDPROC name
  ;

index_kind
  : CLUSTERED HASHED
  ;

index_option
  : SIZE NUMBER ROWS
  | SIZE NUMBER IDENTIFIER
  | sqlbase_db2_option
  ;

/* DB2's storage clauses. */
sqlbase_db2_option
  : IN qualified_name
  | USING VCAT name
  | USING STOGROUP name
  | PCTFREE NUMBER
  | PRIQTY NUMBER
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

/* FOREIGN KEY name (columns): the key's name before its columns. */
constraint
  : FOREIGN KEY name column_list references
  ;

/* ALTER TABLE t PRIMARY KEY (...), FOREIGN KEY f (...) REFERENCES ...; DROP
 * PRIMARY KEY, DROP FOREIGN KEY f; a column dropped, modified or renamed;
 * the error number a key's violation gives (USERERROR n FOR
 * DELETE_PARENT OF PRIMARY KEY). */
alter_table
  : ALTER TABLE qualified_name constraint
  | ALTER TABLE qualified_name DROP PRIMARY KEY
  | ALTER TABLE qualified_name DROP FOREIGN KEY name
  | ALTER TABLE qualified_name DROP name
  | ALTER TABLE qualified_name MODIFY name column_options
  | ALTER TABLE qualified_name RENAME name name
  | ALTER TABLE qualified_name RENAME TABLE name
  | ALTER TABLE qualified_name USERERROR NUMBER FOR name OF PRIMARY KEY
  | ALTER TABLE qualified_name USERERROR NUMBER FOR name OF FOREIGN KEY name
  ;

/* A trigger runs a procedure, written inline (EXECUTE INLINE (arguments)
 * procedure text) or stored (EXECUTE name (arguments)); EXECUTE and
 * INLINE come as IDENTIFIER. */
sqlbase_create_trigger
  : CREATE TRIGGER qualified_name sqlbase_time sqlbase_events ON qualified_name ifx_opt_referencing
      '(' IDENTIFIER IDENTIFIER sqlbase_arguments BODY ')' sqlbase_opt_scope
  ;

sqlbase_time
  : BEFORE
  | AFTER
  ;

/* One event, or several (INSERT, UPDATE OF a, b), UPDATE OF only last. */
sqlbase_events
  : ifx_trigger_event
  | sqlbase_event_list ',' ifx_trigger_event
  ;

sqlbase_event_list
  : tsql_trigger_event
  | sqlbase_event_list ',' tsql_trigger_event
  ;

sqlbase_arguments
  : '(' ')'
  | '(' expressions ')'
  ;

sqlbase_opt_scope
  : %empty
  | FOR EACH ROW
  | FOR EACH STATEMENT
  ;

/* Bind variables by number: WHERE name LIKE :1. */
host_variable
  : ':' NUMBER
  ;

/* STORE name command: a stored query or DML, or a stored procedure, whose text
 * (PROCEDURE: name ... ACTIONS ...) is a BODY. ERASE name drops it. */
sqlbase_store
  : STORE name query
  | STORE name ifx_insert
  | STORE name ifx_update
  | STORE name ifx_delete
  | STORE name IDENTIFIER BODY
  ;

/* GRANT CONNECT TO u IDENTIFIED BY p, GRANT RESOURCE (DBA) TO u; the words
 * come as IDENTIFIER. */
grant
  : GRANT IDENTIFIER TO grantees
  | GRANT IDENTIFIER TO grantees IDENTIFIER IDENTIFIER name
  ;

/* ---- Informix (12005) ----
 *
 * { } enclose comments; a table may be named database:owner.table. */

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
  | DATETIME ifx_qualifier
  | INTERVAL
  | INTERVAL ifx_qualifier
  | BYTE IN TABLE
  | BYTE IN name
  | TEXT IN TABLE
  | TEXT IN name
  ;

/* YEAR TO FRACTION(3), DAY(3) TO SECOND. */
ifx_qualifier
  : ifx_unit TO ifx_unit
  ;

ifx_unit
  : ifx_unit_word
  | ifx_unit_word '(' NUMBER ')'
  ;

ifx_unit_word
  : YEAR
  | MONTH
  | DAY
  | HOUR
  | MINUTE
  | SECOND
  | FRACTION
  ;

default_value
  : CURRENT
  | CURRENT ifx_qualifier
  ;

primary
  : CURRENT
  | CURRENT ifx_qualifier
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

index_kind
  : CLUSTER
  ;

index_option
  : FILLFACTOR NUMBER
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
 * d), DROP CONSTRAINT c, LOCK MODE (ROW). The table lists no MODIFY. */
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
  | ALTER TABLE qualified_name DROP CONSTRAINT name
  | ALTER TABLE qualified_name LOCK MODE '(' ifx_lock_mode ')'
  ;

/* CREATE VIEW ... WITH CHECK OPTION (OPTION comes as IDENTIFIER). */
create_view
  : CREATE VIEW qualified_name opt_column_list view_as query WITH CHECK IDENTIFIER
  ;

/* GRANT DBA, GRANT CONNECT, GRANT RESOURCE. */
grant
  : GRANT DBA TO grantees
  ;

revoke
  : REVOKE DBA FROM grantees
  | REVOKE IDENTIFIER FROM grantees
  ;

/* A trigger on one event, with its old and new rows named, and its
 * triggered actions: [BEFORE actions] [FOR EACH ROW actions] [AFTER
 * actions], each action [WHEN (condition)] (statement, ...). A comma after
 * a statement that ends in a list (INTO a, b; FROM a, b; SET a = 1, b = 2;
 * GROUP BY a, b) continues that list: four shift/reduce conflicts, which
 * bison settles so; such a statement goes last in its action, or in an
 * action of its own. */
ifx_create_trigger
  : CREATE TRIGGER qualified_name ifx_trigger_event ON qualified_name ifx_opt_referencing ifx_timed_actions
  ;

ifx_trigger_event
  : INSERT
  | DELETE
  | UPDATE
  | UPDATE OF name_list
  | SELECT
  | SELECT OF name_list
  ;

ifx_opt_referencing
  : %empty
  | REFERENCING ifx_correlations
  ;

ifx_correlations
  : ifx_correlation
  | ifx_correlations ifx_correlation
  ;

ifx_correlation
  : OLD name
  | OLD AS name
  | NEW name
  | NEW AS name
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
  : ifx_insert
  | ifx_update
  | ifx_delete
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
 * [WITH LISTING IN 'file']: the body (RETURNING ...; statements) runs to
 * the END that closes nothing inside it. */
ifx_create_procedure
  : CREATE PROCEDURE qualified_name '(' ifx_parameters ')' BODY END PROCEDURE ifx_opt_document ifx_opt_listing
  ;

ifx_parameters
  : %empty
  | ifx_parameter
  | ifx_parameters ',' ifx_parameter
  ;

ifx_parameter
  : name data_type
  | name data_type DEFAULT default_value
  | name REFERENCES BYTE
  | name REFERENCES TEXT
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
 * views or DML: databases; tables with the BYTE, TEXT, DATETIME and
 * INTERVAL types (read as in Informix); keys and checks; indexes (UNIQUE,
 * CLUSTER); ALTER TABLE ADD; COMMENT ON; GRANT; DROP. We read its own words
 * as the model's integrity rules carried into the script:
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
 * The table lists neither IS nor LIKE: COMMENT ON ... IS and LIKE ...
 * ESCAPE take those words as IDENTIFIER, as elsewhere for words a table
 * lacks. */

/* DATETIME YEAR TO DAY: the table lists none of the fields' words. */
data_type
  : DATETIME un_field TO un_field
  | INTERVAL un_field TO un_field
  ;

un_field
  : IDENTIFIER
  | IDENTIFIER '(' NUMBER ')'
  ;

referential_action
  : ON DELETE referential_effect un_direction
  | ON UPDATE referential_effect un_direction
  | DEFINE_ONLY
  ;

un_direction
  : PARENT_TO_CHILD
  | CHILD_TO_PARENT
  ;

comment_on
  : COMMENT ON TABLE qualified_name IDENTIFIER '\''
  | COMMENT ON COLUMN qualified_name IDENTIFIER '\''
  ;

predicate
  : expression opt_not IDENTIFIER expression opt_escape
  ;

/* ==== DB2, Teradata, NetWare SQL, Ingres, Progress (prefix db2_, tera_, nw_, ing_, prog_): 0 ==== */

%%
