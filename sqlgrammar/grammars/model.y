/* Grammar 2: the model-description language, in which a data model is
 * written as text: where it is to be built, its datatypes, its entities with
 * their attributes, keys and relationships, its generalizations, views and
 * structures, and the transformations applied to it. Its words are keyword
 * table 12031; most long words have a four-letter short form that means the
 * same (ENTITY and ENTI, DESCRIPTION and DESC), and the words of
 * referential integrity also take plural and participle forms (CASCADES,
 * RESTRICTED, NULLIFIES).
 *
 * The lexer (tools/sqlparse/lexer.h): words match without regard to case
 * and may hold hyphens (SQL-SERVER, order-line); a word the table does not
 * list is a name (IDENTIFIER); "..." is a text (STRING), with "" for a quote
 * inside; digits are a NUMBER; ( ) , and the one-letter words P and Z are
 * character tokens (so P and Z are no names); -- starts a comment that runs
 * to the end of the line.
 *
 * A description is a sequence of these, in any order:
 *
 *   ENVIRONMENT target  entries  ENDENVIRONMENT
 *       The database the model is built for, one of DB2 INGRES ORACLE RDB
 *       SUPRA SQLBASE SQL-SERVER SYBASE WATCOM INFORMIX PROGRESS AS-400
 *       NETWARE DBASE-III DBASE-IV FOXPRO PARADOX ACCESS, and who made the
 *       model when:
 *         AUTHOR "text"   CREATION DATE "text"   REVISION "text"
 *         REVISION DATE "text"   and the documentation entries
 *       Documentation entries, allowed wherever "documentation" stands:
 *         DESCRIPTION "text"   NOTES "text"   ALIAS name
 *
 *   DATATYPE name type
 *       A named type; a type is BOOLEAN, CHARACTER [(length)],
 *       NUMERIC [(precision [, scale])], DATE, LONG (a text of any length),
 *       or the name of a DATATYPE.
 *
 *   [SHADOW] ENTITY name  parts  ENDENTITY
 *       An entity; a shadow entity is one the model uses but another model
 *       owns. Its parts, in any order:
 *         GENERAL INFORMATION  SHORT NAME "text" | documentation ...
 *         ATTRIBUTE name TYPE type  [NONULL] [GROUP name] [documentation]...
 *             NONULL: a value is required; GROUP: the attribute group it
 *             belongs to.
 *         KEY name, ... ENDKEY                        the primary key
 *         ALTERNATE KEY name, ... ENDALTERNATE        an alternate key
 *         INVERSION ENTRY name, ... ENDINVERSION      a non-unique access path
 *         FOREIGN KEY OF parent [cardinality]  entries  ENDKEY
 *             A relationship to the parent entity, whose key migrates here.
 *             The cardinality of the child side: P (one or more), Z (zero or
 *             one), a NUMBER (exactly that many), MULTIPLE (zero, one or
 *             more, the default) or (least, most). Entries:
 *               ROLE name FOR attribute   the migrated attribute's role name
 *               INSERT | DELETE | UPDATE  followed by what the rule does:
 *                 CASCADE, RESTRICT, NULLIFY (set the key to null), REPLACE
 *                 (set it to its default) or UNENFORCED
 *         PERFORMANCE INFORMATION  measure NUMBER [KB] | NOTES "text" ...
 *                 ENDPERFORMANCE
 *             Expected volumes, each a name and a count, or a size in KB.
 *
 *   GENERALIZATION name OF generic [BY discriminator]
 *           CATEGORY entity ...  ENDGENERALIZATION
 *       The generic entity's categories, told apart by the discriminator
 *       attribute.
 *
 *   VIEW name [LEVEL level]  members  ENDVIEW
 *       A part of the model shown at one level (KB for key-based, a NUMBER,
 *       or a name); its members are [SHADOW] ENTITY name [SELECT attribute,
 *       ...] (the attributes it shows), STRUCTURE name and documentation.
 *
 *   STRUCTURE name  LEVEL number name [TYPE type] ...  ENDSTRUCTURE
 *       A record layout: each item at its level, an item with a type being
 *       an elementary one.
 *
 *   TRANSFORMATION name kind  entries
 *       A step that was applied to the model: COMPOSE, NORMALIZE, EXCLUDE,
 *       CASCADE or SELECT; its entries are SOURCE name, ... (what it was
 *       applied to), STATUS "text", PREREQUISITE name, COREQUISITE name,
 *       POSTREQUISITE name (the transformations it must follow, go with or
 *       precede) and documentation. It ends where the next item begins.
 *
 * sqlgram-tables packs the tables from this file (with the token
 * declarations keywords.txt gives it spliced in at the %include line).
 * Sample descriptions live in ../samples/model/ (the broken ones, each naming
 * in its first line where it stops, in ../samples/model/broken/). The start rule input:
 * description appears nowhere else, so the state after it only accepts.
 */

%expect 0

%include "model_tokens.y"

%%

input
  : description
  ;

description
  : %empty
  | description statement
  ;

statement
  : environment
  | datatype
  | entity
  | generalization
  | view
  | structure
  | transformation
  ;

name
  : IDENTIFIER
  ;

names
  : name
  | names ',' name
  ;

documentation
  : DESCRIPTION STRING
  | NOTES STRING
  | ALIAS name
  ;

/* ---- Environment ---- */

environment
  : ENVIRONMENT target environment_entries ENDENVIRONMENT
  ;

target
  : DB2
  | INGRES
  | ORACLE
  | RDB
  | SUPRA
  | SQLBASE
  | SQL_SERVER
  | SYBASE
  | WATCOM
  | INFORMIX
  | PROGRESS
  | AS_400
  | NETWARE
  | DBASE_III
  | DBASE_IV
  | FOXPRO
  | PARADOX
  | ACCESS
  ;

environment_entries
  : %empty
  | environment_entries environment_entry
  ;

environment_entry
  : AUTHOR STRING
  | CREATION DATE STRING
  | REVISION STRING
  | REVISION DATE STRING
  | documentation
  ;

/* ---- Datatypes ---- */

datatype
  : DATATYPE name type
  ;

type
  : BOOLEAN
  | CHARACTER
  | CHARACTER '(' NUMBER ')'
  | NUMERIC
  | NUMERIC '(' NUMBER ')'
  | NUMERIC '(' NUMBER ',' NUMBER ')'
  | DATE
  | LONG
  | name
  ;

/* ---- Entities ---- */

entity
  : ENTITY name entity_parts ENDENTITY
  | SHADOW ENTITY name entity_parts ENDENTITY
  ;

entity_parts
  : %empty
  | entity_parts entity_part
  ;

entity_part
  : GENERAL INFORMATION general_entries
  | attribute
  | KEY names ENDKEY
  | ALTERNATE KEY names ENDALTERNATE
  | INVERSION ENTRY names ENDINVERSION
  | foreign_key
  | performance
  ;

general_entries
  : %empty
  | general_entries general_entry
  ;

general_entry
  : SHORT NAME STRING
  | documentation
  ;

attribute
  : ATTRIBUTE name TYPE type attribute_options
  ;

attribute_options
  : %empty
  | attribute_options attribute_option
  ;

attribute_option
  : NONULL
  | GROUP name
  | documentation
  ;

foreign_key
  : FOREIGN KEY OF name cardinality foreign_key_entries ENDKEY
  ;

cardinality
  : %empty
  | 'P'
  | 'Z'
  | NUMBER
  | MULTIPLE
  | '(' NUMBER ',' NUMBER ')'
  ;

foreign_key_entries
  : %empty
  | foreign_key_entries foreign_key_entry
  ;

foreign_key_entry
  : ROLE name FOR name
  | INSERT integrity_rule
  | DELETE integrity_rule
  | UPDATE integrity_rule
  ;

integrity_rule
  : CASCADE
  | RESTRICT
  | NULLIFY
  | REPLACE
  | UNENFORCED
  ;

performance
  : PERFORMANCE INFORMATION performance_entries ENDPERFORMANCE
  ;

performance_entries
  : %empty
  | performance_entries performance_entry
  ;

performance_entry
  : name NUMBER
  | name NUMBER KB
  | NOTES STRING
  ;

/* ---- Generalizations ---- */

generalization
  : GENERALIZATION name OF name discriminator categories ENDGENERALIZATION
  ;

discriminator
  : %empty
  | BY name
  ;

categories
  : CATEGORY name
  | categories CATEGORY name
  ;

/* ---- Views and structures ---- */

view
  : VIEW name view_level view_members ENDVIEW
  ;

view_level
  : %empty
  | LEVEL KB
  | LEVEL NUMBER
  | LEVEL name
  ;

view_members
  : %empty
  | view_members view_member
  ;

view_member
  : ENTITY name
  | ENTITY name SELECT names
  | SHADOW ENTITY name
  | STRUCTURE name
  | documentation
  ;

structure
  : STRUCTURE name structure_items ENDSTRUCTURE
  ;

structure_items
  : %empty
  | structure_items structure_item
  ;

structure_item
  : LEVEL NUMBER name
  | LEVEL NUMBER name TYPE type
  ;

/* ---- Transformations ---- */

transformation
  : TRANSFORMATION name transformation_kind transformation_entries
  ;

transformation_kind
  : COMPOSE
  | NORMALIZE
  | EXCLUDE
  | CASCADE
  | SELECT
  ;

transformation_entries
  : %empty
  | transformation_entries transformation_entry
  ;

transformation_entry
  : SOURCE names
  | STATUS STRING
  | PREREQUISITE name
  | COREQUISITE name
  | POSTREQUISITE name
  | documentation
  ;

%%
