// Resource statements and the 16-bit binary formats they compile to.
#include <algorithm>
#include <array>
#include <cctype>
#include <climits>
#include <cstring>
#include <map>

#include "internal.h"

namespace qrc {
namespace {

// Resource type ids.
constexpr uint16_t kCursor = 1, kBitmap = 2, kIcon = 3, kMenu = 4, kDialog = 5, kString = 6, kAccelerator = 9,
                   kRcdata = 10, kGroupCursor = 12, kGroupIcon = 14;

// Default memory flags by kind of resource.
constexpr uint16_t kTemplateFlags = kMoveable | kPure | kDiscardable;  // dialogs, menus, strings, groups
constexpr uint16_t kDataFlags = kMoveable | kPure;                      // accelerators, data, bitmaps
constexpr uint16_t kImageFlags = kMoveable | kDiscardable;              // icon and cursor images

constexpr uint32_t kChild = 0x40000000, kVisible = 0x10000000, kGroup = 0x00020000, kTabstop = 0x00010000,
                   kBorder = 0x00800000, kPopup = 0x80000000, kSysmenu = 0x00080000, kSetFont = 0x40;

// Predefined control classes and their one-byte codes.
constexpr uint8_t kButton = 0x80, kEdit = 0x81, kStatic = 0x82, kListbox = 0x83, kScrollbar = 0x84,
                  kCombobox = 0x85;

class Bytes {
 public:
  void Byte(uint8_t b) { v.push_back(b); }
  void Word(uint16_t w) {
    v.push_back(static_cast<uint8_t>(w));
    v.push_back(static_cast<uint8_t>(w >> 8));
  }
  void Dword(uint32_t d) {
    Word(static_cast<uint16_t>(d));
    Word(static_cast<uint16_t>(d >> 16));
  }
  void Raw(const std::string &s) { v.insert(v.end(), s.begin(), s.end()); }
  void Sz(const std::string &s) {
    Raw(s);
    Byte(0);
  }
  std::vector<uint8_t> v;
};

// A string or an ordinal, as menu names, class names and control texts are.
struct NameOrId {
  bool is_id = false;
  uint16_t id = 0;
  std::string text;
};

struct Control {
  const char *keyword;
  enum Shape { kText, kNoText, kIconShape, kGeneric } shape;
  uint8_t cls;
  uint32_t style;  // besides WS_CHILD | WS_VISIBLE
};

const Control kControls[] = {
    {"LTEXT", Control::kText, kStatic, 0x0 | kGroup},
    {"RTEXT", Control::kText, kStatic, 0x2 | kGroup},
    {"CTEXT", Control::kText, kStatic, 0x1 | kGroup},
    {"PUSHBUTTON", Control::kText, kButton, 0x0 | kTabstop},
    {"DEFPUSHBUTTON", Control::kText, kButton, 0x1 | kTabstop},
    {"CHECKBOX", Control::kText, kButton, 0x2 | kTabstop},
    {"AUTOCHECKBOX", Control::kText, kButton, 0x3 | kTabstop},
    {"RADIOBUTTON", Control::kText, kButton, 0x4 | kTabstop},
    {"STATE3", Control::kText, kButton, 0x5 | kTabstop},
    {"AUTO3STATE", Control::kText, kButton, 0x6 | kTabstop},
    {"GROUPBOX", Control::kText, kButton, 0x7},
    {"AUTORADIOBUTTON", Control::kText, kButton, 0x9 | kTabstop},
    {"EDITTEXT", Control::kNoText, kEdit, kBorder | kTabstop},
    {"LISTBOX", Control::kNoText, kListbox, 0x1 | kBorder},
    {"COMBOBOX", Control::kNoText, kCombobox, 0x1 | kTabstop},
    {"SCROLLBAR", Control::kNoText, kScrollbar, 0x0},
    {"ICON", Control::kIconShape, kStatic, 0x3},
    {"CONTROL", Control::kGeneric, 0, 0},
};

const std::pair<const char *, uint8_t> kClassNames[] = {{"BUTTON", kButton},     {"EDIT", kEdit},
                                                        {"STATIC", kStatic},     {"LISTBOX", kListbox},
                                                        {"SCROLLBAR", kScrollbar}, {"COMBOBOX", kCombobox}};

struct StringBlock {
  std::array<std::optional<std::string>, 16> strings;
  std::array<Location, 16> where;
  uint16_t flags = kTemplateFlags;
  Location first;
};

uint16_t Le16(const std::string &s, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(s[at]) | static_cast<uint8_t>(s[at + 1]) << 8);
}
uint32_t Le32(const std::string &s, size_t at) {
  return static_cast<uint32_t>(Le16(s, at)) | static_cast<uint32_t>(Le16(s, at + 2)) << 16;
}

class Parser {
 public:
  Parser(std::vector<Token> tokens, const Options &options, std::vector<std::string> &files)
      : t_(std::move(tokens)), options_(options), files_(files) {}

  std::vector<Resource> Run();

 private:
  // ---- Token helpers ----
  const Token &Peek() const { return t_[pos_]; }
  const Token &Take() {
    const Token &t = t_[pos_];
    if (t.kind != Token::kEnd) ++pos_;
    return t;
  }
  static bool IsWord(const Token &t, const char *word) {
    return t.kind == Token::kIdent && Upper(t.text) == word;
  }
  bool TakeWord(const char *word) {
    if (!IsWord(Peek(), word)) return false;
    ++pos_;
    return true;
  }
  bool IsPunct(const char *p) const { return Peek().kind == Token::kPunct && Peek().text == p; }
  bool TakePunct(const char *p) {
    if (!IsPunct(p)) return false;
    ++pos_;
    return true;
  }
  [[noreturn]] void Fail(const std::string &message) const { throw Error(Peek().where, message); }
  std::string Describe(const Token &t) const {
    switch (t.kind) {
      case Token::kEnd: return "end of file";
      case Token::kString: return "a string";
      default: return "'" + t.text + "'";
    }
  }
  void Comma() {
    if (!TakePunct(",")) Fail("',' expected before " + Describe(Peek()));
  }
  bool AtBegin() const { return IsWord(Peek(), "BEGIN") || IsPunct("{"); }
  void Begin() {
    if (!TakeWord("BEGIN") && !TakePunct("{")) Fail("BEGIN expected before " + Describe(Peek()));
  }
  bool End() { return TakeWord("END") || TakePunct("}"); }
  void CheckNotEof() const {
    if (Peek().kind == Token::kEnd) Fail("END expected at end of file");
  }

  // ---- Values ----
  Value Number(const char *what) {
    if (!Expr::Starts(Peek()) && Peek().kind != Token::kIdent) Fail(std::string(what) + " expected");
    return Expr(t_, pos_).Parse();
  }
  uint16_t Word(const char *what) {
    Location where = Peek().where;
    Value v = Number(what);
    if (v.v < -32768 || v.v > 65535) throw Error(where, std::string(what) + " out of range of 16 bits");
    return static_cast<uint16_t>(v.v);
  }
  uint32_t Dword(const Value &v, const Location &where) {
    if (v.v < INT32_MIN || v.v > static_cast<int64_t>(UINT32_MAX)) throw Error(where, "value out of range of 32 bits");
    return static_cast<uint32_t>(v.v);
  }
  // A style: terms joined by '|'; "NOT term" takes the term's bits out of
  // what the statement gives by default.
  uint32_t Style(uint32_t style) {
    for (;;) {
      bool negate = TakeWord("NOT");
      Location where = Peek().where;
      uint32_t term = Dword(Expr(t_, pos_).ParseTerm(), where);
      style = negate ? style & ~term : style | term;
      if (!TakePunct("|")) return style;
    }
  }
  std::string String(const char *what) {
    if (Peek().kind != Token::kString) Fail(std::string(what) + " expected before " + Describe(Peek()));
    return Take().text;
  }
  // A string that goes into a zero-terminated field.
  std::string Sz(const char *what) {
    Location where = Peek().where;
    std::string s = String(what);
    if (s.find('\0') != std::string::npos) throw Error(where, std::string(what) + " holds a zero byte");
    return s;
  }
  // A resource name or type: a bare name or a string (upper-cased), or a number.
  Key ResourceKey(const char *what) {
    if (Peek().kind == Token::kIdent || Peek().kind == Token::kString) {
      const Token &t = Take();
      if (t.text.empty()) throw Error(t.where, std::string(what) + " is empty");
      return Key::Name(t.text);
    }
    Location where = Peek().where;
    Value v = Number(what);
    if (v.v < 0 || v.v > 65535) throw Error(where, std::string(what) + " out of range of 16 bits");
    return Key::Id(static_cast<uint16_t>(v.v));
  }
  NameOrId TextOrId(const char *what, bool upper_names) {
    NameOrId r;
    if (Peek().kind == Token::kString || Peek().kind == Token::kIdent) {
      bool bare = Peek().kind == Token::kIdent;
      r.text = bare ? Take().text : Sz(what);
      if (bare && upper_names) r.text = Upper(r.text);
      return r;
    }
    r.is_id = true;
    r.id = Word(what);
    return r;
  }
  uint16_t MemoryFlags(uint16_t flags) {
    for (;;) {
      if (TakeWord("MOVEABLE")) flags |= kMoveable;
      else if (TakeWord("FIXED")) flags &= static_cast<uint16_t>(~kMoveable);
      else if (TakeWord("PURE")) flags |= kPure;
      else if (TakeWord("IMPURE")) flags &= static_cast<uint16_t>(~kPure);
      else if (TakeWord("PRELOAD")) flags |= kPreload;
      else if (TakeWord("LOADONCALL")) flags &= static_cast<uint16_t>(~kPreload);
      else if (TakeWord("DISCARDABLE")) flags |= kDiscardable;
      else return flags;
    }
  }
  // The bytes of a file the script names, and the path they came from.
  std::pair<std::string, std::string> File(const Location &where) {
    std::string name = String("file name");
    auto found = FindFile(name, *where.file, options_);
    if (!found) throw Error(where, "cannot open file '" + name + "'");
    files_.push_back(found->first);
    return *found;
  }

  void Add(Key type, Key name, uint16_t flags, std::vector<uint8_t> data, const Location &where) {
    out_.push_back(Resource{std::move(type), std::move(name), flags, std::move(data), where});
  }
  uint16_t NextImageId(const Location &where) {
    if (next_image_ == 0x10000) throw Error(where, "too many icon and cursor images");
    return static_cast<uint16_t>(next_image_++);
  }

  // ---- Statements ----
  void Statement();
  void Dialog(const Key &name, const Location &where, uint16_t flags);
  void DialogControl(Bytes &items, const Control &c);
  void Menu(const Key &name, const Location &where, uint16_t flags);
  void MenuItems(Bytes &out, int depth);
  void StringTable(const Location &where);
  void Accelerators(const Key &name, const Location &where, uint16_t flags);
  void Data(const Key &type, const Key &name, const Location &where, uint16_t flags);
  void IconOrCursor(bool cursor, const Key &name, const Location &where, uint16_t flags);
  void Bitmap(const Key &name, const Location &where, uint16_t flags);
  void FlushStrings();

  std::vector<Token> t_;
  size_t pos_ = 0;
  const Options &options_;
  std::vector<std::string> &files_;
  std::vector<Resource> out_;
  std::map<uint16_t, StringBlock> strings_;
  uint32_t next_image_ = 1;
};

std::vector<Resource> Parser::Run() {
  while (Peek().kind != Token::kEnd) Statement();
  FlushStrings();
  return std::move(out_);
}

void Parser::Statement() {
  Location where = Peek().where;
  if (TakeWord("STRINGTABLE")) {
    StringTable(where);
    return;
  }
  Key name = ResourceKey("resource name");
  const Token &type = Peek();
  if (type.kind == Token::kEnd) Fail("resource type expected after the name");
  static const char *const kUnsupported[] = {"DIALOGEX", "MENUEX", "VERSIONINFO", "FONT", "MESSAGETABLE",
                                             "HTML", "TEXTINCLUDE", "LANGUAGE"};
  for (const char *u : kUnsupported)
    if (IsWord(type, u)) Fail(std::string(u) + " resources are not supported");
  if (TakeWord("DIALOG")) {
    Dialog(name, where, MemoryFlags(kTemplateFlags));
  } else if (TakeWord("MENU")) {
    Menu(name, where, MemoryFlags(kTemplateFlags));
  } else if (TakeWord("ACCELERATORS")) {
    Accelerators(name, where, MemoryFlags(kDataFlags));
  } else if (TakeWord("RCDATA")) {
    Data(Key::Id(kRcdata), name, where, MemoryFlags(kDataFlags));
  } else if (TakeWord("ICON")) {
    IconOrCursor(false, name, where, MemoryFlags(kTemplateFlags));
  } else if (TakeWord("CURSOR")) {
    IconOrCursor(true, name, where, MemoryFlags(kTemplateFlags));
  } else if (TakeWord("BITMAP")) {
    Bitmap(name, where, MemoryFlags(kDataFlags));
  } else if (type.kind == Token::kIdent || Expr::Starts(type)) {
    Key user_type = ResourceKey("resource type");
    Data(user_type, name, where, MemoryFlags(kDataFlags));
  } else {
    Fail("resource type expected before " + Describe(type));
  }
}

void Parser::Dialog(const Key &name, const Location &where, uint16_t flags) {
  uint16_t box[4];
  for (int i = 0; i < 4; ++i) {
    if (i) Comma();
    box[i] = Word("dialog position or size");
  }
  uint32_t style = kPopup | kBorder | kSysmenu;
  std::string caption, cls, face;
  NameOrId menu;
  bool font = false;
  uint16_t points = 0;
  while (!AtBegin()) {
    CheckNotEof();
    if (TakeWord("STYLE")) {
      style = Style(0);
    } else if (TakeWord("CAPTION")) {
      caption = Sz("caption");
    } else if (TakeWord("CLASS")) {
      if (Peek().kind == Token::kIdent) cls = Take().text;
      else cls = Sz("class name");
    } else if (TakeWord("MENU")) {
      menu = TextOrId("menu name", true);
    } else if (TakeWord("FONT")) {
      font = true;
      points = Word("point size");
      Comma();
      face = Sz("face name");
    } else if (IsWord(Peek(), "EXSTYLE")) {
      Fail("extended styles have no place in a 16-bit dialog template");
    } else {
      Fail("dialog statement or BEGIN expected before " + Describe(Peek()));
    }
  }
  if (font) style |= kSetFont;
  Begin();
  Bytes items;
  int count = 0;
  while (!End()) {
    CheckNotEof();
    const Control *c = nullptr;
    for (const Control &k : kControls)
      if (IsWord(Peek(), k.keyword)) c = &k;
    if (!c) Fail("control statement expected before " + Describe(Peek()));
    ++pos_;
    if (++count > 255) Fail("a dialog holds at most 255 controls");
    DialogControl(items, *c);
  }
  Bytes d;
  d.Dword(style);
  d.Byte(static_cast<uint8_t>(count));
  for (uint16_t v : box) d.Word(v);
  if (menu.is_id) {
    d.Byte(0xFF);
    d.Word(menu.id);
  } else {
    d.Sz(menu.text);
  }
  d.Sz(cls);
  d.Sz(caption);
  if (style & kSetFont) {
    d.Word(points);
    d.Sz(face);
  }
  d.v.insert(d.v.end(), items.v.begin(), items.v.end());
  Add(Key::Id(kDialog), name, flags, std::move(d.v), where);
}

void Parser::DialogControl(Bytes &items, const Control &c) {
  NameOrId text;
  uint8_t cls_code = c.cls;
  std::string cls_name;
  uint32_t style = kChild | kVisible | c.style;
  if (c.shape != Control::kNoText) {
    text = TextOrId("control text", false);
    Comma();
  }
  uint16_t id = Word("control id");
  Comma();
  if (c.shape == Control::kGeneric) {
    if (Peek().kind == Token::kString || Peek().kind == Token::kIdent) {
      bool quoted = Peek().kind == Token::kString;
      cls_name = quoted ? Sz("class name") : Take().text;
      for (const auto &[n, code] : kClassNames)
        if (Upper(cls_name) == n) cls_code = code;
      if (cls_code) cls_name.clear();
      if (!cls_code && cls_name.empty()) Fail("class name is empty");
    } else {
      Location where = Peek().where;
      uint16_t code = Word("class");
      if (code < 0x80 || code > 0xFF) throw Error(where, "a class given by number must be a code from 0x80");
      cls_code = static_cast<uint8_t>(code);
    }
    Comma();
    style = Style(style);
    Comma();
  }
  uint16_t box[4] = {0, 0, 0, 0};
  int given = c.shape == Control::kIconShape ? 2 : 4;
  for (int i = 0; i < given; ++i) {
    if (i) Comma();
    box[i] = Word("control position or size");
  }
  if (c.shape == Control::kIconShape && TakePunct(",")) {
    box[2] = Word("control size");
    Comma();
    box[3] = Word("control size");
    if (TakePunct(",")) style = Style(style);
  } else if (c.shape != Control::kGeneric && c.shape != Control::kIconShape && TakePunct(",")) {
    style = Style(style);
  }
  if (IsPunct(",")) Fail("extended styles have no place in a 16-bit dialog template");
  for (uint16_t v : box) items.Word(v);
  items.Word(id);
  items.Dword(style);
  if (cls_code) items.Byte(cls_code);
  else items.Sz(cls_name);
  if (text.is_id) {
    items.Byte(0xFF);
    items.Word(text.id);
  } else {
    items.Sz(text.text);
  }
  items.Byte(0);  // no creation data
}

void Parser::Menu(const Key &name, const Location &where, uint16_t flags) {
  Bytes m;
  m.Word(0);  // version
  m.Word(0);  // header size beyond these two words
  MenuItems(m, 0);
  Add(Key::Id(kMenu), name, flags, std::move(m.v), where);
}

void Parser::MenuItems(Bytes &out, int depth) {
  if (depth > 32) Fail("menus nested too deeply");
  Location where = Peek().where;
  Begin();
  size_t last = std::string::npos;  // offset of the flag word of the latest item
  while (!End()) {
    CheckNotEof();
    bool popup = TakeWord("POPUP");
    if (!popup && !TakeWord("MENUITEM")) Fail("MENUITEM or POPUP expected before " + Describe(Peek()));
    last = out.v.size();
    if (!popup && TakeWord("SEPARATOR")) {
      out.Word(0);
      out.Word(0);
      out.Byte(0);
      continue;
    }
    std::string text = Sz("menu text");
    uint16_t id = 0;
    if (!popup) {
      Comma();
      id = Word("command id");
    }
    uint16_t item = popup ? 0x10 : 0;
    for (;;) {
      TakePunct(",");
      if (TakeWord("GRAYED")) item |= 0x01;
      else if (TakeWord("INACTIVE")) item |= 0x02;
      else if (TakeWord("CHECKED")) item |= 0x08;
      else if (TakeWord("MENUBARBREAK")) item |= 0x20;
      else if (TakeWord("MENUBREAK")) item |= 0x40;
      else if (TakeWord("HELP")) item |= 0x4000;
      else break;
    }
    out.Word(item);
    if (!popup) out.Word(id);
    out.Sz(text);
    if (popup) MenuItems(out, depth + 1);
  }
  if (last == std::string::npos) throw Error(where, "a menu needs at least one item");
  out.v[last] |= 0x80;  // the last item of its level
}

void Parser::StringTable(const Location &where) {
  uint16_t flags = MemoryFlags(kTemplateFlags);
  Begin();
  while (!End()) {
    CheckNotEof();
    Location at = Peek().where;
    uint16_t id = Word("string id");
    TakePunct(",");
    std::string s = String("string");
    if (s.size() > 255) throw Error(at, "a string table string holds at most 255 characters");
    StringBlock &b = strings_[static_cast<uint16_t>(id / 16)];
    if (!b.first.file) {
      b.first = where;
      b.flags = flags;
    }
    auto &slot = b.strings[id % 16];
    if (slot) throw Error(at, "string " + std::to_string(id) + " is defined twice (first at " +
                                  b.where[id % 16].Describe() + ")");
    slot = std::move(s);
    b.where[id % 16] = at;
  }
}

void Parser::FlushStrings() {
  for (auto &[block, b] : strings_) {
    Bytes d;
    for (const auto &s : b.strings) {
      d.Byte(static_cast<uint8_t>(s ? s->size() : 0));
      if (s) d.Raw(*s);
    }
    Add(Key::Id(kString), Key::Id(static_cast<uint16_t>(block + 1)), b.flags, std::move(d.v), b.first);
  }
}

void Parser::Accelerators(const Key &name, const Location &where, uint16_t flags) {
  Begin();
  Bytes d;
  size_t last = std::string::npos;
  while (!End()) {
    CheckNotEof();
    Location at = Peek().where;
    std::string key_text;
    uint16_t key = 0;
    bool is_string = Peek().kind == Token::kString;
    if (is_string) {
      key_text = String("key");
      if (key_text.size() == 2 && key_text[0] == '^') {
        char c = static_cast<char>(std::toupper(static_cast<unsigned char>(key_text[1])));
        if (c < '@' || c > '_') throw Error(at, "\"^" + key_text.substr(1) + "\" is no control key");
        key = static_cast<uint16_t>(c - '@');
      } else if (key_text.size() == 1) {
        key = static_cast<uint8_t>(key_text[0]);
      } else {
        throw Error(at, "an accelerator key is one character or ^ and a letter");
      }
    } else {
      key = Word("key");
    }
    Comma();
    uint16_t cmd = Word("command id");
    uint8_t f = 0;
    bool ascii = false;
    for (;;) {
      TakePunct(",");
      if (TakeWord("VIRTKEY")) f |= 0x01;
      else if (TakeWord("ASCII")) ascii = true;
      else if (TakeWord("NOINVERT")) f |= 0x02;
      else if (TakeWord("SHIFT")) f |= 0x04;
      else if (TakeWord("CONTROL")) f |= 0x08;
      else if (TakeWord("ALT")) f |= 0x10;
      else break;
    }
    if (ascii && (f & 0x01)) throw Error(at, "an accelerator is ASCII or VIRTKEY, not both");
    if (!(f & 0x01) && (f & 0x0C)) throw Error(at, "SHIFT and CONTROL need VIRTKEY");
    if ((f & 0x01) && is_string) {
      if (key_text[0] == '^') throw Error(at, "a \"^\" key cannot be VIRTKEY");
      key = static_cast<uint16_t>(std::toupper(key));
    }
    last = d.v.size();
    d.Byte(f);
    d.Word(key);
    d.Word(cmd);
  }
  if (last == std::string::npos) throw Error(where, "an accelerator table needs at least one entry");
  d.v[last] |= 0x80;
  Add(Key::Id(kAccelerator), name, flags, std::move(d.v), where);
}

void Parser::Data(const Key &type, const Key &name, const Location &where, uint16_t flags) {
  if (Peek().kind == Token::kString) {
    auto file = File(where);
    Add(type, name, flags, std::vector<uint8_t>(file.second.begin(), file.second.end()), where);
    return;
  }
  Begin();
  Bytes d;
  while (!End()) {
    CheckNotEof();
    if (Peek().kind == Token::kString) {
      d.Raw(Take().text);
    } else {
      Location at = Peek().where;
      Value v = Number("number or string");
      if (v.is_long) {
        d.Dword(Dword(v, at));
      } else {
        if (v.v < -32768 || v.v > 65535) throw Error(at, "value out of range of 16 bits (write L for 32 bits)");
        d.Word(static_cast<uint16_t>(v.v));
      }
    }
    TakePunct(",");
  }
  Add(type, name, flags, std::move(d.v), where);
}

void Parser::IconOrCursor(bool cursor, const Key &name, const Location &where, uint16_t flags) {
  const auto file = File(where);
  const std::string &path = file.first, &f = file.second;
  auto bad = [&](const std::string &why) { return Error(where, "'" + path + "': " + why); };
  // The file: reserved 0, type (1 icon, 2 cursor), count, then 16-byte entries.
  if (f.size() < 6 || Le16(f, 0) != 0 || Le16(f, 2) != (cursor ? 2 : 1))
    throw bad(cursor ? "not a cursor file" : "not an icon file");
  uint16_t count = Le16(f, 4);
  if (count == 0) throw bad("holds no image");
  if (6 + 16u * count > f.size()) throw bad("directory runs past the end of the file");
  uint16_t image_flags = flags == kTemplateFlags ? kImageFlags : flags;
  Bytes group;
  group.Word(0);
  group.Word(cursor ? 2 : 1);
  group.Word(count);
  for (uint16_t i = 0; i < count; ++i) {
    size_t e = 6 + 16u * i;
    uint8_t width = static_cast<uint8_t>(f[e]), height = static_cast<uint8_t>(f[e + 1]);
    uint32_t size = Le32(f, e + 8), offset = Le32(f, e + 12);
    if (size == 0 || static_cast<uint64_t>(offset) + size > f.size())
      throw bad("image " + std::to_string(i + 1) + " lies outside the file");
    std::string image = f.substr(offset, size);
    // Planes and bit count of the image's own header, where it has one.
    bool dib = image.size() >= 16 && Le32(image, 0) >= 16;
    uint16_t planes = dib ? Le16(image, 12) : 1, bits = dib ? Le16(image, 14) : 1;
    uint16_t id = NextImageId(where);
    Bytes img;
    if (cursor) {
      img.Word(Le16(f, e + 4));  // hot spot x and y
      img.Word(Le16(f, e + 6));
      group.Word(width ? width : 256);
      group.Word(height ? height : 256);
      group.Word(planes);
      group.Word(bits);
    } else {
      group.Byte(width);
      group.Byte(height);
      group.Byte(static_cast<uint8_t>(f[e + 2]));  // colour count
      group.Byte(static_cast<uint8_t>(f[e + 3]));
      group.Word(Le16(f, e + 4) ? Le16(f, e + 4) : planes);
      group.Word(Le16(f, e + 6) ? Le16(f, e + 6) : bits);
    }
    img.Raw(image);
    group.Dword(static_cast<uint32_t>(img.v.size()));
    group.Word(id);
    Add(Key::Id(cursor ? kCursor : kIcon), Key::Id(id), image_flags, std::move(img.v), where);
  }
  Add(Key::Id(cursor ? kGroupCursor : kGroupIcon), name, flags, std::move(group.v), where);
}

void Parser::Bitmap(const Key &name, const Location &where, uint16_t flags) {
  const auto file = File(where);
  const std::string &path = file.first, &f = file.second;
  // BITMAPFILEHEADER (14 bytes) off; what remains starts with the DIB header.
  if (f.size() < 14 + 12 || f[0] != 'B' || f[1] != 'M') throw Error(where, "'" + path + "' is not a bitmap file");
  uint32_t header = Le32(f, 14);
  if (header < 12 || header > f.size() - 14) throw Error(where, "'" + path + "' has a malformed bitmap header");
  Add(Key::Id(kBitmap), name, flags, std::vector<uint8_t>(f.begin() + 14, f.end()), where);
}

}  // namespace

std::string Location::Describe() const { return (file ? *file : std::string("<input>")) + ":" + std::to_string(line); }

Error::Error(const Location &where, const std::string &message)
    : std::runtime_error(where.Describe() + ": error: " + message) {}
Error::Error(const std::string &message) : std::runtime_error("error: " + message) {}

Key Key::Name(const std::string &name) { return Key{false, 0, Upper(name)}; }

bool Key::operator<(const Key &o) const {
  if (is_id != o.is_id) return is_id;
  return is_id ? id < o.id : name < o.name;
}
bool Key::operator==(const Key &o) const { return is_id == o.is_id && (is_id ? id == o.id : name == o.name); }
std::string Key::Describe() const { return is_id ? std::to_string(id) : name; }

std::string Upper(const std::string &s) {
  std::string out = s;
  for (char &c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return out;
}

Output Compile(const std::string &script_path, const Options &options) {
  Output out;
  std::vector<Token> tokens = Preprocess(script_path, options, out.files);
  out.resources = Parser(std::move(tokens), options, out.files).Run();
  std::stable_sort(out.resources.begin(), out.resources.end(), [](const Resource &a, const Resource &b) {
    return a.type == b.type ? a.name < b.name : a.type < b.type;
  });
  for (size_t i = 1; i < out.resources.size(); ++i) {
    const Resource &a = out.resources[i - 1], &b = out.resources[i];
    if (a.type == b.type && a.name == b.name)
      throw Error(b.where, "resource " + b.name.Describe() + " of type " + b.type.Describe() +
                               " is defined twice (first at " + a.where.Describe() + ")");
  }
  return out;
}

}  // namespace qrc
