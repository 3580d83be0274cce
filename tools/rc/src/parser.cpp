// Resource statements and the 16-bit binary formats they compile to.
#include <algorithm>
#include <array>
#include <cctype>
#include <climits>
#include <cstring>
#include <map>

#include <win16/resource_formats.h>

#include "internal.h"

namespace qrc {
namespace {

namespace res = win16::res;

// Default memory flags by kind of resource.
constexpr uint16_t kTemplateFlags = kMoveable | kPure | kDiscardable;  // dialogs, menus, strings, groups
constexpr uint16_t kDataFlags = kMoveable | kPure;                      // accelerators, data, bitmaps
constexpr uint16_t kImageFlags = kMoveable | kDiscardable;              // icon and cursor images

constexpr uint32_t kChild = 0x40000000, kVisible = 0x10000000, kGroup = 0x00020000, kTabstop = 0x00010000,
                   kBorder = 0x00800000, kPopup = 0x80000000, kSysmenu = 0x00080000;

struct Control {
  const char *keyword;
  enum Shape { kText, kNoText, kIconShape, kGeneric } shape;
  uint8_t cls;
  uint32_t style;  // besides WS_CHILD | WS_VISIBLE
};

const Control kControls[] = {
    {"LTEXT", Control::kText, res::kStaticClass, 0x0 | kGroup},
    {"RTEXT", Control::kText, res::kStaticClass, 0x2 | kGroup},
    {"CTEXT", Control::kText, res::kStaticClass, 0x1 | kGroup},
    {"PUSHBUTTON", Control::kText, res::kButtonClass, 0x0 | kTabstop},
    {"DEFPUSHBUTTON", Control::kText, res::kButtonClass, 0x1 | kTabstop},
    {"CHECKBOX", Control::kText, res::kButtonClass, 0x2 | kTabstop},
    {"AUTOCHECKBOX", Control::kText, res::kButtonClass, 0x3 | kTabstop},
    {"RADIOBUTTON", Control::kText, res::kButtonClass, 0x4 | kTabstop},
    {"STATE3", Control::kText, res::kButtonClass, 0x5 | kTabstop},
    {"AUTO3STATE", Control::kText, res::kButtonClass, 0x6 | kTabstop},
    {"GROUPBOX", Control::kText, res::kButtonClass, 0x7},
    {"AUTORADIOBUTTON", Control::kText, res::kButtonClass, 0x9 | kTabstop},
    {"EDITTEXT", Control::kNoText, res::kEditClass, kBorder | kTabstop},
    {"LISTBOX", Control::kNoText, res::kListBoxClass, 0x1 | kBorder},
    {"COMBOBOX", Control::kNoText, res::kComboBoxClass, 0x1 | kTabstop},
    {"SCROLLBAR", Control::kNoText, res::kScrollBarClass, 0x0},
    {"ICON", Control::kIconShape, res::kStaticClass, 0x3},
    {"CONTROL", Control::kGeneric, 0, 0},
};

const std::pair<const char *, uint8_t> kClassNames[] = {
    {"BUTTON", res::kButtonClass},       {"EDIT", res::kEditClass},           {"STATIC", res::kStaticClass},
    {"LISTBOX", res::kListBoxClass},     {"SCROLLBAR", res::kScrollBarClass}, {"COMBOBOX", res::kComboBoxClass}};

struct StringBlock {
  std::array<std::optional<std::string>, 16> strings;
  std::array<Location, 16> where;
  uint16_t flags = kTemplateFlags;
  Location first;
};

template <class Rec>
std::vector<uint8_t> Encoded(const Rec &r) {
  std::vector<uint8_t> out;
  res::Encode(r, out);
  return out;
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
  res::NameOrOrdinal TextOrId(const char *what, bool upper_names) {
    res::NameOrOrdinal r;
    if (Peek().kind == Token::kString || Peek().kind == Token::kIdent) {
      bool bare = Peek().kind == Token::kIdent;
      r.name = bare ? Take().text : Sz(what);
      if (bare && upper_names) r.name = Upper(r.name);
      return r;
    }
    r.is_ordinal = true;
    r.ordinal = Word(what);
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
  res::DialogItem DialogControl(const Control &c);
  void Menu(const Key &name, const Location &where, uint16_t flags);
  void MenuItems(std::vector<res::MenuItem> &items, int depth);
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
    Data(Key::Id(res::kRcdataType), name, where, MemoryFlags(kDataFlags));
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
  res::DialogTemplate d;
  int16_t *box[4] = {&d.x, &d.y, &d.cx, &d.cy};
  for (int i = 0; i < 4; ++i) {
    if (i) Comma();
    *box[i] = static_cast<int16_t>(Word("dialog position or size"));
  }
  d.style = kPopup | kBorder | kSysmenu;
  bool font = false;
  while (!AtBegin()) {
    CheckNotEof();
    if (TakeWord("STYLE")) {
      d.style = Style(0);
    } else if (TakeWord("CAPTION")) {
      d.caption = Sz("caption");
    } else if (TakeWord("CLASS")) {
      if (Peek().kind == Token::kIdent) d.class_name = Take().text;
      else d.class_name = Sz("class name");
    } else if (TakeWord("MENU")) {
      d.menu = TextOrId("menu name", true);
    } else if (TakeWord("FONT")) {
      font = true;
      d.point_size = Word("point size");
      Comma();
      d.face = Sz("face name");
    } else if (IsWord(Peek(), "EXSTYLE")) {
      Fail("extended styles have no place in a 16-bit dialog template");
    } else {
      Fail("dialog statement or BEGIN expected before " + Describe(Peek()));
    }
  }
  if (font) d.style |= res::kDialogSetFont;
  Begin();
  while (!End()) {
    CheckNotEof();
    const Control *c = nullptr;
    for (const Control &k : kControls)
      if (IsWord(Peek(), k.keyword)) c = &k;
    if (!c) Fail("control statement expected before " + Describe(Peek()));
    ++pos_;
    if (d.items.size() == 255) Fail("a dialog holds at most 255 controls");
    d.items.push_back(DialogControl(*c));
  }
  Add(Key::Id(res::kDialogType), name, flags, Encoded(d), where);
}

res::DialogItem Parser::DialogControl(const Control &c) {
  res::DialogItem item;
  item.class_code = c.cls;
  uint32_t style = kChild | kVisible | c.style;
  if (c.shape != Control::kNoText) {
    item.text = TextOrId("control text", false);
    Comma();
  }
  item.id = Word("control id");
  Comma();
  if (c.shape == Control::kGeneric) {
    if (Peek().kind == Token::kString || Peek().kind == Token::kIdent) {
      bool quoted = Peek().kind == Token::kString;
      std::string cls_name = quoted ? Sz("class name") : Take().text;
      for (const auto &[n, code] : kClassNames)
        if (Upper(cls_name) == n) item.class_code = code;
      if (!item.class_code && cls_name.empty()) Fail("class name is empty");
      if (!item.class_code) item.class_name = cls_name;
    } else {
      Location where = Peek().where;
      uint16_t code = Word("class");
      if (code < 0x80 || code > 0xFF) throw Error(where, "a class given by number must be a code from 0x80");
      item.class_code = static_cast<uint8_t>(code);
    }
    Comma();
    style = Style(style);
    Comma();
  }
  int16_t *box[4] = {&item.x, &item.y, &item.cx, &item.cy};
  int given = c.shape == Control::kIconShape ? 2 : 4;
  for (int i = 0; i < given; ++i) {
    if (i) Comma();
    *box[i] = static_cast<int16_t>(Word("control position or size"));
  }
  if (c.shape == Control::kIconShape && TakePunct(",")) {
    item.cx = static_cast<int16_t>(Word("control size"));
    Comma();
    item.cy = static_cast<int16_t>(Word("control size"));
    if (TakePunct(",")) style = Style(style);
  } else if (c.shape != Control::kGeneric && c.shape != Control::kIconShape && TakePunct(",")) {
    style = Style(style);
  }
  if (IsPunct(",")) Fail("extended styles have no place in a 16-bit dialog template");
  item.style = style;
  return item;
}

void Parser::Menu(const Key &name, const Location &where, uint16_t flags) {
  res::MenuTemplate m;
  MenuItems(m.items, 0);
  Add(Key::Id(res::kMenuType), name, flags, Encoded(m), where);
}

void Parser::MenuItems(std::vector<res::MenuItem> &items, int depth) {
  if (depth > res::kMaxMenuDepth) Fail("menus nested too deeply");
  Location where = Peek().where;
  Begin();
  while (!End()) {
    CheckNotEof();
    bool popup = TakeWord("POPUP");
    if (!popup && !TakeWord("MENUITEM")) Fail("MENUITEM or POPUP expected before " + Describe(Peek()));
    res::MenuItem &item = items.emplace_back();
    if (!popup && TakeWord("SEPARATOR")) continue;
    item.text = Sz("menu text");
    if (!popup) {
      Comma();
      item.id = Word("command id");
    }
    item.flags = popup ? res::kMenuPopup : 0;
    for (;;) {
      TakePunct(",");
      if (TakeWord("GRAYED")) item.flags |= 0x01;
      else if (TakeWord("INACTIVE")) item.flags |= 0x02;
      else if (TakeWord("CHECKED")) item.flags |= 0x08;
      else if (TakeWord("MENUBARBREAK")) item.flags |= 0x20;
      else if (TakeWord("MENUBREAK")) item.flags |= 0x40;
      else if (TakeWord("HELP")) item.flags |= 0x4000;
      else break;
    }
    if (popup) MenuItems(item.items, depth + 1);
  }
  if (items.empty()) throw Error(where, "a menu needs at least one item");
  items.back().flags |= res::kMenuEnd;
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
    res::StringBlock d;
    for (unsigned i = 0; i < res::kStringsPerBlock; ++i)
      if (b.strings[i]) d.strings[i] = *b.strings[i];
    Add(Key::Id(res::kStringType), Key::Id(static_cast<uint16_t>(block + 1)), b.flags, Encoded(d), b.first);
  }
}

void Parser::Accelerators(const Key &name, const Location &where, uint16_t flags) {
  Begin();
  res::AcceleratorTable table;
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
    table.entries.push_back({f, key, cmd});
  }
  if (table.entries.empty()) throw Error(where, "an accelerator table needs at least one entry");
  table.entries.back().flags |= res::kAcceleratorLast;
  Add(Key::Id(res::kAcceleratorType), name, flags, Encoded(table), where);
}

void Parser::Data(const Key &type, const Key &name, const Location &where, uint16_t flags) {
  if (Peek().kind == Token::kString) {
    auto file = File(where);
    Add(type, name, flags, std::vector<uint8_t>(file.second.begin(), file.second.end()), where);
    return;
  }
  Begin();
  std::vector<uint8_t> data;
  win16::ByteWriter d(data);
  while (!End()) {
    CheckNotEof();
    if (Peek().kind == Token::kString) {
      const std::string &text = Take().text;
      d.Bytes(text.data(), text.size());
    } else {
      Location at = Peek().where;
      Value v = Number("number or string");
      if (v.is_long) {
        d.U32(Dword(v, at));
      } else {
        if (v.v < -32768 || v.v > 65535) throw Error(at, "value out of range of 16 bits (write L for 32 bits)");
        d.U16(static_cast<uint16_t>(v.v));
      }
    }
    TakePunct(",");
  }
  Add(type, name, flags, std::move(data), where);
}

void Parser::IconOrCursor(bool cursor, const Key &name, const Location &where, uint16_t flags) {
  const auto file = File(where);
  const std::string &path = file.first, &f = file.second;
  auto bad = [&](const std::string &why) { return Error(where, "'" + path + "': " + why); };
  res::ImageFileDirectory dir;
  bool whole = res::Decode(f.data(), f.size(), dir);
  if (f.size() < res::kImageFileHeaderSize || dir.reserved != 0 ||
      dir.type != (cursor ? res::kCursorGroup : res::kIconGroup))
    throw bad(cursor ? "not a cursor file" : "not an icon file");
  if (!whole) throw bad("directory runs past the end of the file");
  if (dir.entries.empty()) throw bad("holds no image");
  uint16_t image_flags = flags == kTemplateFlags ? kImageFlags : flags;
  res::GroupDirectory group;
  group.type = dir.type;
  for (size_t i = 0; i < dir.entries.size(); ++i) {
    const res::ImageFileEntry &e = dir.entries[i];
    if (e.bytes == 0 || static_cast<uint64_t>(e.offset) + e.bytes > f.size())
      throw bad("image " + std::to_string(i + 1) + " lies outside the file");
    std::string_view image(f.data() + e.offset, e.bytes);
    // Planes and bit count of the image's own header, where it has one.
    res::BitmapHeader header;
    bool dib = res::Decode(image.data(), image.size(), header) && header.size >= res::kInfoHeaderMinSize;
    uint16_t planes = dib ? header.planes : 1, bits = dib ? header.bit_count : 1;
    uint16_t id = NextImageId(where);
    std::vector<uint8_t> img;
    res::GroupEntry &g = group.entries.emplace_back();
    if (cursor) {
      res::Encode(res::CursorHotspot{e.planes, e.bit_count}, img);
      g.width = e.width ? e.width : 256;
      g.height = e.height ? e.height : 256;
      g.planes = planes;
      g.bit_count = bits;
    } else {
      g.width = e.width;
      g.height = e.height;
      g.colors = e.colors;
      g.reserved = e.reserved;
      g.planes = e.planes ? e.planes : planes;
      g.bit_count = e.bit_count ? e.bit_count : bits;
    }
    img.insert(img.end(), image.begin(), image.end());
    g.bytes = static_cast<uint32_t>(img.size());
    g.id = id;
    Add(Key::Id(cursor ? res::kCursorType : res::kIconType), Key::Id(id), image_flags, std::move(img), where);
  }
  Add(Key::Id(cursor ? res::kGroupCursorType : res::kGroupIconType), name, flags, Encoded(group), where);
}

void Parser::Bitmap(const Key &name, const Location &where, uint16_t flags) {
  const auto file = File(where);
  const std::string &path = file.first, &f = file.second;
  // The file header goes; what remains starts with the bitmap's own header,
  // whose first field is its size.
  res::BitmapFileHeader head;
  if (f.size() < res::kBitmapFileHeaderSize + res::kCoreHeaderSize || !res::Decode(f.data(), f.size(), head) ||
      head.type != res::kBitmapFileType)
    throw Error(where, "'" + path + "' is not a bitmap file");
  uint32_t header = win16::GetU32(reinterpret_cast<const uint8_t *>(f.data()) + res::kBitmapFileHeaderSize);
  if (header < res::kCoreHeaderSize || header > f.size() - res::kBitmapFileHeaderSize)
    throw Error(where, "'" + path + "' has a malformed bitmap header");
  Add(Key::Id(res::kBitmapType), name, flags,
      std::vector<uint8_t>(f.begin() + res::kBitmapFileHeaderSize, f.end()), where);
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
