// The xBase table library: data files (.DBF), memo files (.DBT, .FPT) and the
// index headers (.CDX, .MDX, .NTX, .NDX) of the dBASE III, dBASE IV, FoxPro and
// Clipper formats.
//
// A code base (CODE4) is the library's context: its dialect, its sticky error
// code, its switches and the hooks through which it reaches the functions that
// belong to the program using it (the file-creation step, the error reporters,
// the allocator and the memo switch). Tables (DATA4), fields (FIELD4), index
// files (INDEX4) and their tags (TAG4) hang off a code base.
//
// Results follow one convention: 0 success, a positive value for a condition
// (r4eof at the end of the file), a negative error code after a failure. Once
// the code base's error code is negative, every reading, writing and creating
// step refuses to work until E4ERROR_SET clears it.
#ifndef XBASE_XBASE_H
#define XBASE_XBASE_H

#include <cstdint>
#include <string>
#include <vector>

struct CODE4;
struct DATA4;
struct FIELD4;
struct FILE4;
struct INDEX4;
struct TAG4;

// Error codes the library stores in the code base and hands to the reporter.
enum : int32_t {
  e4close = -10,
  e4create = -20,
  e4len = -30,
  e4lenSet = -40,
  e4lock = -50,
  e4open = -60,
  e4read = -70,
  e4remove = -80,
  e4rename = -90,
  e4seek = -100,
  e4unlock = -110,
  e4write = -120,
  e4data = -200,
  e4fieldName = -210,
  e4fieldType = -220,
  e4recordLen = -230,
  e4entry = -300,
  e4index = -310,
  e4tagName = -330,
  e4unique = -340,
  e4info = -910,
  e4memory = -920,
  e4parm = -930,
  e4result = -950,
};

// Results of navigation.
enum : int32_t { r4success = 0, r4bof = 2, r4eof = 3 };

// Results of the file-creation step.
enum : int32_t { r4noCreate = 60 };

enum class Dialect4 : uint8_t { FoxPro, DBase4, Clipper, DBase3 };

// The program's own functions, reached by the library. A program derives from
// this class and sets an instance on its code base before D4INIT; tests plug in
// their own. The library never deletes the hooks.
class Hooks4 {
 public:
  virtual ~Hooks4() = default;
  // The file-creation step: fill `file` (its code base, name and handle),
  // create the file and leave it open. 0 when the file is created and open,
  // -1 when the code base's error code was already negative, r4noCreate when
  // it was not created, or the (negative) result of an error report.
  virtual int32_t Create(FILE4 *file, CODE4 *cb, const char *name, int32_t alloc) = 0;
  // The error reporter: stores `code` in the code base, shows it with up to two
  // extra texts (null where absent) and returns it.
  virtual int32_t Report(CODE4 *cb, int32_t code, const char *text1, const char *text2) = 0;
  // The severe error reporter. A program ends here; if the hook returns, the
  // library carries on as after an ordinary report of the same code.
  virtual void ReportSevere(int32_t code, const char *text1, const char *text2) = 0;
  // Zero-filled memory of `size` bytes, or null; and its release.
  virtual void *Alloc(uint32_t size) = 0;
  virtual void Free(void *block) = 0;
  // The memo switch: while false, tables are opened and closed without their
  // memo files.
  virtual bool OpenMemoFiles() = 0;
};

// Plain hooks for tests and tools: files are created with the standard
// creation step below (asking AskOverwrite), reports are recorded rather than
// shown, memory comes from the C heap.
class BasicHooks4 : public Hooks4 {
 public:
  struct Message {
    int32_t code;
    bool severe;
    std::string text1;  // empty where the report had none
    std::string text2;
  };
  int32_t Create(FILE4 *file, CODE4 *cb, const char *name, int32_t alloc) override;
  int32_t Report(CODE4 *cb, int32_t code, const char *text1, const char *text2) override;
  void ReportSevere(int32_t code, const char *text1, const char *text2) override;
  void *Alloc(uint32_t size) override;
  void Free(void *block) override;
  bool OpenMemoFiles() override { return open_memo; }

  // Answer to an overwrite question about an existing file: 6 replace,
  // 7 keep, 2 cancel, 10 replace this and every later file.
  virtual int32_t AskOverwrite(const char *name);

  int32_t overwrite_answer = 6;
  bool overwrite_all = false;
  bool open_memo = true;
  int32_t alloc_fail_after = -1;       // allocations that still succeed; -1 all of them
  std::vector<std::string> questions;  // names asked about, oldest first
  std::vector<Message> messages;       // reports, oldest first
};

// Does a file of that name exist?
bool file4Exists(const char *name);
// Creates (or empties) a file read-write and returns its descriptor, or -1.
int32_t file4CreateHandle(const char *name);

// The standard file-creation step: honours the safety switch (asking `ask`
// about an existing file, which answers as BasicHooks4::AskOverwrite does),
// clears the create-error switch, and creates the file read-write with
// `create`, emptying an existing one. A file that cannot be made is reported
// as e4create with its name. Programs may call it from their own Create hook.
int32_t H4CREATE(FILE4 *file, CODE4 *cb, const char *name, int32_t alloc,
                 int32_t (*ask)(void *ctx, const char *name), void *ctx,
                 int32_t (*create)(const char *name) = file4CreateHandle);

// The code base. Set `dialect` and `hooks` before D4INIT; D4INIT keeps both.
struct CODE4 {
  Dialect4 dialect = Dialect4::DBase3;
  Hooks4 *hooks = nullptr;
  int32_t error_code = 0;
  int32_t safety = 1;          // nonzero: look for an existing file before creating
  int32_t err_create = 1;      // nonzero: report a failed create
  int32_t err_open = 1;        // nonzero: report a failed open
  DATA4 *data_list = nullptr;  // open tables, newest first
};

// The file record of an open file.
struct FILE4 {
  CODE4 *code_base = nullptr;
  const char *name = nullptr;
  int32_t hand = -1;       // POSIX descriptor, -1 while not open
  uint8_t is_read_only = 0;
  uint8_t do_alloc_free = 0;  // the record owns its copy of `name`
};

// One entry of the field list given to D4CREATE; the list ends with an entry
// whose name is null.
struct FIELD4INFO {
  const char *name;
  int32_t type;  // 'C', 'N', 'F', 'D', 'L' or 'M'
  uint16_t len;
  uint16_t dec;
};

// One entry of a tag list given to D4CREATE; only a null list is accepted.
struct TAG4INFO;

// Singly linked lists of the library (the tags of an index).
struct LINK4 {
  LINK4 *next = nullptr;
};
struct LIST4 {
  LINK4 *first = nullptr;
  LINK4 *last = nullptr;
  int32_t n_link = 0;
};

// A tag of an index file, as its header describes it. Expressions are the
// stored texts; they are not evaluated.
struct TAG4 : LINK4 {
  INDEX4 *index = nullptr;
  char alias[11] = {};     // tag name, upper case, at most 10 characters
  char *expr = nullptr;    // key expression
  char *filter = nullptr;  // FOR expression, null when the tag has none
  uint8_t type_code = 0;   // FoxPro option byte; dBASE IV key format byte
  int16_t unique = 0;      // the 16-bit unique value as stored
  int16_t descending = 0;  // FoxPro: the sort-order value as stored (0 when not compact)
};

struct INDEX4 {
  DATA4 *data = nullptr;
  CODE4 *code_base = nullptr;
  LIST4 tags;
  char *file_name = nullptr;
};

// Code base.
int32_t D4INIT(CODE4 *cb);
int32_t D4INIT_UNDO(CODE4 *cb);
int32_t E4ERROR_SET(CODE4 *cb, int32_t code);

// Tables.
DATA4 *D4OPEN(CODE4 *cb, const char *name);
DATA4 *D4CREATE(CODE4 *cb, const char *name, const FIELD4INFO *fields, const TAG4INFO *tags);
int32_t D4CLOSE(DATA4 *d);
int32_t D4APPEND_START(DATA4 *d, int32_t use_memo_entries);
int32_t D4APPEND(DATA4 *d);
int32_t D4TOP(DATA4 *d);
int32_t D4SKIP(DATA4 *d, int32_t n);
int32_t D4NUM_FIELDS(DATA4 *d);
FIELD4 *D4FIELD_J(DATA4 *d, int32_t j);
// Number of records in the table.
int32_t D4RECCOUNT(DATA4 *d);

// Fields.
const char *F4NAME(FIELD4 *f);
int32_t F4TYPE(FIELD4 *f);
int32_t F4LEN(FIELD4 *f);
int32_t F4DECIMALS(FIELD4 *f);
void F4ASSIGN(FIELD4 *f, const char *text);
void F4ASSIGN_CHAR(FIELD4 *f, int32_t c);
void F4ASSIGN_LONG(FIELD4 *f, int32_t value);
int32_t F4INT(FIELD4 *f);
int32_t F4CHAR(FIELD4 *f);
// Field contents as stored (F4LEN bytes, not terminated).
const char *F4PTR(FIELD4 *f);

// Memos.
int32_t M4ASSIGN(FIELD4 *f, const char *text);
const char *M4STR(FIELD4 *f);
uint16_t M4LEN(FIELD4 *f);

// Index files (read only). An index opened on its own, without its data
// file, is given a stand-in record that only names the code base.
DATA4 *d4scratch(CODE4 *cb);
void d4scratchFree(DATA4 *d);
INDEX4 *I4OPEN(DATA4 *d, const char *name);
TAG4 *T4OPEN(DATA4 *d, INDEX4 *index, const char *name);
void *L4NEXT(const LIST4 *list, const void *link);
int32_t I4CLOSE(INDEX4 *index);

#endif  // XBASE_XBASE_H
