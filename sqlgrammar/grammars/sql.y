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

/* ==== Transact-SQL, SQLBase, Informix (prefix tsql_, sqlbase_, ifx_): 0 ==== */

/* ==== DB2, Teradata, NetWare SQL, Ingres, Progress (prefix db2_, tera_, nw_, ing_, prog_): 0 ==== */

%%
