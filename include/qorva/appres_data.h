/* The data blocks (RCDATA) of APPRES and APPRES2 that the modelling host
 * reads through QORVARC_FINDANDLOADRESOURCE: report presets, the event and
 * template kind lists, the model-export table definitions and the xBase
 * index scripts (identifiers in appres_ids.h). Numbers are 16-bit
 * little-endian words and texts are zero-terminated; nothing is aligned.
 * Each block is zero-padded to a multiple of 16 bytes.
 *
 * From C++ the codec below reads and writes the records; it takes a block's
 * stored length and never reads past it. */
#ifndef QORVA_APPRES_DATA_H
#define QORVA_APPRES_DATA_H
#include <qorva/appres_ids.h>
#include <qorva/server_records.h>
#include <win16/types.h>

/* Every block's stored length is a multiple of this. */
#define APPRES_DATA_ALIGNMENT 16

/* ---- Report preset ----
 * The preset's name and title, zero-terminated; its option records in the
 * order the host applies them; a 0 word (no control has identifier 0). In
 * most of APPRES's presets a word 1 follows; in the others only zeros. */
#define PRESET_GROUP_NONE 0xFFFF /* the control adds no column (buttons, report types, formats) */

#pragma pack(push, 1)
/* One option record: 10 bytes. */
typedef struct REPORT_PRESET_OPTION {
  WORD control; /* identifier of the control in the report dialog, never 0 */
  WORD group;   /* column group of the report that the control adds, or PRESET_GROUP_NONE */
  WORD enable;  /* 0 for the Update and Delete buttons and multi-valued formats, else 1 */
  WORD check;   /* 0 for the report types a constraint preset does not select, else 1 */
  WORD third;   /* 0 for the trigger detail options, else 1 */
} REPORT_PRESET_OPTION;
#pragma pack(pop)
QORVA_STATIC_ASSERT(sizeof(REPORT_PRESET_OPTION) == 10, "a preset option record is 10 bytes");

/* ---- Event list and template kind list ----
 * The event list is zero-terminated texts one after another; the kind list
 * is records of a zero-terminated name and its template kind code. After
 * the last one the block holds only zeros, so a reader stops at an empty
 * text or at the end of the block. */
#define TEMPLATE_KIND_COUNT 34

/* ---- Model-export table definition ----
 * One block per table: a column record per column in table order, then
 * EXPORT_DEFINITION_END in place of a value kind. A column record is these
 * five words (those of SERVER_COLUMN_DESC, the value kind standing in the
 * word the servers do not read) and the column's name, zero-terminated and
 * stored whole. */
#define EXPORT_VALUE_NUMBER 0 /* the column takes a 32-bit number */
#define EXPORT_VALUE_TEXT 1   /* the column takes a text */
#define EXPORT_DEFINITION_END 0xFFFF

#pragma pack(push, 1)
typedef struct EXPORT_COLUMN_HEAD {
  WORD value_kind; /* EXPORT_VALUE_NUMBER or EXPORT_VALUE_TEXT */
  WORD kind;       /* column kind code, SERVER_KIND_* */
  WORD reserved4;  /* 0 */
  WORD width;      /* in characters */
  WORD decimals;   /* 0 */
} EXPORT_COLUMN_HEAD;
#pragma pack(pop)
QORVA_STATIC_ASSERT(sizeof(EXPORT_COLUMN_HEAD) == 10, "a column record's words are 10 bytes");

/* ---- xBase index scripts ----
 * One zero-terminated text, every line ended by a line feed alone. */

#ifdef __cplusplus
#include <win16/bytes.h>

#include <string>
#include <vector>

namespace appres {

struct Preset {
  std::string name, title;
  std::vector<REPORT_PRESET_OPTION> options;
  WORD after_end = 0;  // the word after the end word: 1 or 0
};

struct ExportColumn {
  EXPORT_COLUMN_HEAD head{};
  std::string name;
};

struct TemplateKind {
  std::string name;
  WORD code = 0;
};

// Each record's fields in stored order, visited by a Decoder or an Encoder.
template <class Io, class R>
void OptionFields(Io &io, R &r) {
  io.Word(r.control);
  io.Word(r.group);
  io.Word(r.enable);
  io.Word(r.check);
  io.Word(r.third);
}

template <class Io, class C>
void ColumnFields(Io &io, C &c) {
  io.Word(c.head.value_kind);
  io.Word(c.head.kind);
  io.Word(c.head.reserved4);
  io.Word(c.head.width);
  io.Word(c.head.decimals);
  io.Text(c.name);
}

template <class Io, class K>
void KindFields(Io &io, K &k) {
  io.Text(k.name);
  io.Word(k.code);
}

struct Decoder {
  win16::ByteReader &in;
  void Word(WORD &v) { v = in.U16(); }
  void Text(std::string &s) { s = std::string(in.CString()); }
};

struct Encoder {
  win16::ByteWriter &out;
  void Word(WORD v) { out.U16(v); }
  void Text(const std::string &s) { out.CString(s); }
};

// ---- Reading a block: false when it ends before its data does ----

inline bool ReadPreset(const void *data, size_t size, Preset *p) {
  win16::ByteReader in(data, size);
  Decoder d{in};
  d.Text(p->name);
  d.Text(p->title);
  p->options.clear();
  // A record starts with its control; a 0 there ends them.
  for (size_t at = in.pos(); in.ok() && in.U16() != 0; at = in.pos()) {
    REPORT_PRESET_OPTION o{};
    in.Seek(at);
    OptionFields(d, o);
    if (in.ok()) p->options.push_back(o);
  }
  p->after_end = in.remaining() >= 2 ? in.U16() : 0;
  return in.ok();
}

inline bool ReadExportDefinition(const void *data, size_t size, std::vector<ExportColumn> *columns) {
  win16::ByteReader in(data, size);
  Decoder d{in};
  columns->clear();
  // A record starts with its value kind; EXPORT_DEFINITION_END there ends them.
  for (size_t at = in.pos(); in.ok() && in.U16() != EXPORT_DEFINITION_END; at = in.pos()) {
    ExportColumn c;
    in.Seek(at);
    ColumnFields(d, c);
    if (in.ok()) columns->push_back(std::move(c));
  }
  return in.ok();
}

// Texts up to an empty one or the end of the block.
inline bool ReadTextList(const void *data, size_t size, std::vector<std::string> *texts) {
  win16::ByteReader in(data, size);
  texts->clear();
  while (!in.at_end() && in.Peek() != 0) texts->emplace_back(in.CString());
  return in.ok();
}

// Kinds up to an empty name, the end of the block or TEMPLATE_KIND_COUNT.
inline bool ReadTemplateKinds(const void *data, size_t size, std::vector<TemplateKind> *kinds) {
  win16::ByteReader in(data, size);
  Decoder d{in};
  kinds->clear();
  while (kinds->size() < TEMPLATE_KIND_COUNT && !in.at_end() && in.Peek() != 0) {
    TemplateKind k;
    KindFields(d, k);
    if (in.ok()) kinds->push_back(std::move(k));
  }
  return in.ok();
}

// ---- Writing a block's data; the caller pads it (PadTo) ----

inline void WritePreset(win16::ByteWriter &out, const Preset &p) {
  Encoder e{out};
  e.Text(p.name);
  e.Text(p.title);
  for (const REPORT_PRESET_OPTION &o : p.options) OptionFields(e, o);
  e.Word(0);
  if (p.after_end != 0) e.Word(p.after_end);
}

inline void WriteExportDefinition(win16::ByteWriter &out, const std::vector<ExportColumn> &columns) {
  Encoder e{out};
  for (const ExportColumn &c : columns) ColumnFields(e, c);
  e.Word(EXPORT_DEFINITION_END);
}

inline void WriteTextList(win16::ByteWriter &out, const std::vector<std::string> &texts) {
  for (const std::string &t : texts) out.CString(t);
}

inline void WriteTemplateKinds(win16::ByteWriter &out, const std::vector<TemplateKind> &kinds) {
  Encoder e{out};
  for (const TemplateKind &k : kinds) KindFields(e, k);
}

}  // namespace appres
#endif /* __cplusplus */

#endif
