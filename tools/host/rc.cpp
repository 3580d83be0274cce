// qorva-host rc MODULE TYPE ID: loads a module by name and prints one of its
// resources decoded: a menu's tree, an accelerator table, a cursor's, icon's
// or bitmap's sizes, a string, a dialog's controls, or a data block's bytes
// as words and texts. APPRES and APPRES2 are asked through their own loader
// exports, as the modelling host asks them (so APPRES answers for what only
// APPRES2 holds); any other module through the Windows loaders on its
// instance.
#include <qorva/appres.h>
#include <win16/bind.h>
#include <win16/bytes.h>
#include <win16/module.h>

#include <cctype>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "host.h"

namespace {

// A resource's bytes and the module that holds it.
struct Block {
  std::vector<uint8_t> bytes;
  HINSTANCE holder = 0;
  bool found = false;
};

// The loaders a resource is asked for by, for one module.
struct Loader {
  std::function<HMENU(LPCSTR)> menu;
  std::function<HACCEL(LPCSTR)> accelerators;
  std::function<INT16(UINT, LPSTR, INT16)> string;
  std::function<HCURSOR(LPCSTR)> cursor;
  std::function<HICON(LPCSTR)> icon;
  std::function<HBITMAP(LPCSTR)> bitmap;
  // A resource's bytes, by name and type, with the module that holds it.
  std::function<Block(LPCSTR, LPCSTR)> block;
};

// The bytes of a loaded resource (its size from the module that holds it);
// the block is released.
Block Copy(HGLOBAL loaded, HINSTANCE holder, HRSRC found) {
  Block b;
  b.holder = holder;
  if (const void *p = loaded ? LockResource(loaded) : nullptr) {
    auto *bytes = static_cast<const uint8_t *>(p);
    b.bytes.assign(bytes, bytes + SizeofResource(holder, found));
    b.found = true;
    UnlockResource(loaded);
  }
  if (loaded) FreeResource(loaded);
  return b;
}

Loader WindowsLoader(HINSTANCE module) {
  Loader l;
  l.menu = [=](LPCSTR name) { return LoadMenu(module, name); };
  l.accelerators = [=](LPCSTR name) { return LoadAccelerators(module, name); };
  l.string = [=](UINT id, LPSTR buffer, INT16 size) { return LoadString(module, id, buffer, size); };
  l.cursor = [=](LPCSTR name) { return LoadCursor(module, name); };
  l.icon = [=](LPCSTR name) { return LoadIcon(module, name); };
  l.bitmap = [=](LPCSTR name) { return LoadBitmap(module, name); };
  l.block = [=](LPCSTR name, LPCSTR type) {
    HRSRC r = FindResource(module, name, type);
    return r ? Copy(LoadResource(module, r), module, r) : Block{};
  };
  return l;
}

// APPRES's exports; the holder of a resource is what QORVARC_WHICHRESOURCE
// names.
bool AppresLoader(win16::Library &lib, Loader &l) {
  decltype(&QORVARC_LOADMENU) menu;
  decltype(&QORVARC_LOADACCELERATORS) accelerators;
  decltype(&QORVARC_LOADSTRING) string;
  decltype(&QORVARC_LOADCURSOR) cursor;
  decltype(&QORVARC_LOADICON) icon;
  decltype(&QORVARC_LOADBITMAP) bitmap;
  decltype(&QORVARC_FINDRESOURCE) find;
  decltype(&QORVARC_WHICHRESOURCE) which;
  decltype(&QORVARC_FINDANDLOADRESOURCE) find_and_load;
  if (!(lib.Bind("QORVARC_LOADMENU", menu) && lib.Bind("QORVARC_LOADACCELERATORS", accelerators) &&
        lib.Bind("QORVARC_LOADSTRING", string) && lib.Bind("QORVARC_LOADCURSOR", cursor) &&
        lib.Bind("QORVARC_LOADICON", icon) && lib.Bind("QORVARC_LOADBITMAP", bitmap) &&
        lib.Bind("QORVARC_FINDRESOURCE", find) && lib.Bind("QORVARC_WHICHRESOURCE", which) &&
        lib.Bind("QORVARC_FINDANDLOADRESOURCE", find_and_load)))
    return false;
  l.menu = [=](LPCSTR name) { return menu(0, name); };
  l.accelerators = [=](LPCSTR name) { return accelerators(0, name); };
  l.string = [=](UINT id, LPSTR buffer, INT16 size) { return string(0, id, buffer, size); };
  l.cursor = [=](LPCSTR name) { return cursor(0, name); };
  l.icon = [=](LPCSTR name) { return icon(0, name); };
  l.bitmap = [=](LPCSTR name) { return bitmap(0, name); };
  // The block is loaded by name, as the host loads it; the handle found
  // beside it, in the library that holds it, gives its size.
  l.block = [=](LPCSTR name, LPCSTR type) {
    HRSRC r = find(0, name, type);
    return r ? Copy(find_and_load(0, name, type), which(name, type), r) : Block{};
  };
  return true;
}

bool Appres2Loader(win16::Library &lib, Loader &l) {
  decltype(&QORVARC2_LOADMENU) menu;
  decltype(&QORVARC2_LOADACCELERATORS) accelerators;
  decltype(&QORVARC2_LOADSTRING) string;
  decltype(&QORVARC2_LOADCURSOR) cursor;
  decltype(&QORVARC2_LOADICON) icon;
  decltype(&QORVARC2_LOADBITMAP) bitmap;
  decltype(&QORVARC2_FINDRESOURCE) find;
  decltype(&QORVARC2_LOADRESOURCE) load;
  decltype(&QORVARC2_GET_HINSTANCE) instance;
  if (!(lib.Bind("QORVARC2_LOADMENU", menu) && lib.Bind("QORVARC2_LOADACCELERATORS", accelerators) &&
        lib.Bind("QORVARC2_LOADSTRING", string) && lib.Bind("QORVARC2_LOADCURSOR", cursor) &&
        lib.Bind("QORVARC2_LOADICON", icon) && lib.Bind("QORVARC2_LOADBITMAP", bitmap) &&
        lib.Bind("QORVARC2_FINDRESOURCE", find) && lib.Bind("QORVARC2_LOADRESOURCE", load) &&
        lib.Bind("QORVARC2_GET_HINSTANCE", instance)))
    return false;
  l.menu = [=](LPCSTR name) { return menu(0, name); };
  l.accelerators = [=](LPCSTR name) { return accelerators(0, name); };
  l.string = [=](UINT id, LPSTR buffer, INT16 size) { return string(0, id, buffer, size); };
  l.cursor = [=](LPCSTR name) { return cursor(0, name); };
  l.icon = [=](LPCSTR name) { return icon(0, name); };
  l.bitmap = [=](LPCSTR name) { return bitmap(0, name); };
  l.block = [=](LPCSTR name, LPCSTR type) {
    HRSRC r = find(0, name, type);
    return r ? Copy(load(0, r), instance(), r) : Block{};
  };
  return true;
}

std::string ModuleName(HINSTANCE module) {
  const QorvaModuleInfo *info = Win16GetModuleInfo(module);
  return info ? info->module_name : "?";
}

// A text in quotes: quotes and backslashes escaped, tab and line ends as \t,
// \r and \n, other unprintable bytes as \xNN.
std::string Quote(std::string_view text) {
  std::string s = "\"";
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      s += '\\';
      s += static_cast<char>(c);
    } else if (c == '\t' || c == '\r' || c == '\n') {
      s += c == '\t' ? "\\t" : c == '\r' ? "\\r" : "\\n";
    } else if (c < 0x20 || c >= 0x7F) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      s += hex;
    } else {
      s += static_cast<char>(c);
    }
  }
  return s + "\"";
}

// ---- Menus ----

void PrintMenu(HMENU menu, int depth) {
  const std::string indent(2 * depth + 2, ' ');
  for (INT16 i = 0; i < GetMenuItemCount(menu); ++i) {
    char text[256] = "";
    GetMenuString(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
    UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
    HMENU sub = GetSubMenu(menu, i);
    std::string flags;
    if (state & MF_GRAYED) flags += " grayed";
    if (state & MF_CHECKED) flags += " checked";
    if (sub) {
      std::printf("%s%s pop-up%s\n", indent.c_str(), Quote(text).c_str(), flags.c_str());
      PrintMenu(sub, depth + 1);
    } else if (state & MF_SEPARATOR) {
      std::printf("%sseparator\n", indent.c_str());
    } else {
      std::printf("%s%s %u%s\n", indent.c_str(), Quote(text).c_str(), GetMenuItemID(menu, i), flags.c_str());
    }
  }
}

int ShowMenu(const Loader &l, LPCSTR name) {
  HMENU menu = l.menu(name);
  if (!menu) {
    std::fprintf(stderr, "the menu does not load\n");
    return 1;
  }
  PrintMenu(menu, 0);
  DestroyMenu(menu);
  return 0;
}

// ---- Accelerators ----

std::string KeyName(BYTE flags, WORD key) {
  if (!(flags & FVIRTKEY)) {
    if (key < 0x20) return "^" + std::string(1, static_cast<char>('@' + key));
    return Quote(std::string(1, static_cast<char>(key)));
  }
  static const struct {
    WORD key;
    const char *name;
  } kNames[] = {{0x08, "Backspace"}, {0x09, "Tab"},        {0x0D, "Enter"},     {0x1B, "Esc"},     {0x20, "Space"},
                {0x21, "PageUp"},    {0x22, "PageDown"},   {0x23, "End"},       {0x24, "Home"},    {0x25, "Left"},
                {0x26, "Up"},        {0x27, "Right"},      {0x28, "Down"},      {0x2D, "Insert"},  {0x2E, "Delete"},
                {0x6A, "Keypad*"},   {0x6B, "Keypad+"},    {0x6D, "Keypad-"},   {0x6E, "Keypad."}, {0x6F, "Keypad/"}};
  for (const auto &n : kNames)
    if (n.key == key) return n.name;
  if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) return std::string(1, static_cast<char>(key));
  if (key >= 0x60 && key <= 0x69) return "Keypad" + std::to_string(key - 0x60);
  if (key >= 0x70 && key <= 0x87) return "F" + std::to_string(key - 0x6F);
  char hex[16];
  std::snprintf(hex, sizeof hex, "VK 0x%02X", key);
  return hex;
}

int ShowAccelerators(const Loader &l, LPCSTR name, const Block &b) {
  if (!l.accelerators(name)) {
    std::fprintf(stderr, "the accelerator table does not load\n");
    return 1;
  }
  // Five-byte entries: flags, key, command; the last flagged 0x80.
  win16::ByteReader r(b.bytes.data(), b.bytes.size());
  for (int n = 1; r.remaining() >= 5; ++n) {
    BYTE flags = r.U8();
    WORD key = r.U16(), command = r.U16();
    std::string combo;
    if (flags & FCONTROL) combo += "Ctrl+";
    if (flags & FSHIFT) combo += "Shift+";
    if (flags & FALT) combo += "Alt+";
    combo += KeyName(flags, key);
    std::printf("  %2d %-20s %5u%s%s\n", n, combo.c_str(), command, (flags & FVIRTKEY) ? " virtual key" : "",
                (flags & FNOINVERT) ? " no-invert" : "");
    if (flags & 0x80) break;
  }
  return 0;
}

// ---- Pictures ----

// A device-independent bitmap's header, as a line.
std::string DibLine(const uint8_t *p, size_t size, bool with_mask) {
  win16::ByteReader r(p, size);
  uint32_t header = r.U32();
  int32_t width = r.I32(), height = r.I32();
  r.U16();
  uint16_t bits = r.U16();
  uint32_t compression = r.U32();
  if (!r.ok() || header < 40) return "not a device-independent bitmap";
  char line[128];
  std::snprintf(line, sizeof line, "%d by %d, %u bit%s, %s", width, with_mask ? height / 2 : height, bits,
                bits == 1 ? "" : "s", compression == 0 ? "uncompressed" : "compressed");
  return line;
}

int ShowGroup(const Loader &l, LPCSTR name, const Block &group, bool cursor) {
  if (!(cursor ? l.cursor(name) : l.icon(name))) {
    std::fprintf(stderr, "the %s does not load\n", cursor ? "cursor" : "icon");
    return 1;
  }
  // Reserved, type, count, then 14-byte entries: cursors give width and
  // height as words, icons as bytes with the colour count and a reserved
  // byte; then planes, bit count, size and image number.
  win16::ByteReader r(group.bytes.data(), group.bytes.size());
  r.U16();
  r.U16();
  WORD count = r.U16();
  std::printf("  %u image%s\n", count, count == 1 ? "" : "s");
  for (WORD i = 0; i < count && r.ok(); ++i) {
    int width = cursor ? r.U16() : r.U8(), height = cursor ? r.U16() : r.U8();
    int colours = cursor ? 0 : r.U8();
    if (!cursor) r.U8();
    r.U16();
    WORD bits = r.U16();
    uint32_t size = r.U32();
    WORD image = r.U16();
    std::printf("    image %u: %d by %d, %u bit%s", image, width ? width : 256, height ? height : 256, bits,
                bits == 1 ? "" : "s");
    if (!cursor) std::printf(", %d colours", colours ? colours : 256);
    Block b = l.block(MAKEINTRESOURCE(image), cursor ? RT_CURSOR : RT_ICON);
    if (!b.found) {
      std::printf(", missing\n");
      continue;
    }
    const size_t skip = cursor ? 4 : 0;  // a cursor's image starts with its hot spot
    if (cursor && b.bytes.size() >= 4)
      std::printf(", hot spot %u,%u", win16::GetU16(b.bytes.data()), win16::GetU16(b.bytes.data() + 2));
    std::printf(", %u bytes\n      stored: %s\n", size,
                b.bytes.size() > skip ? DibLine(b.bytes.data() + skip, b.bytes.size() - skip, true).c_str() : "empty");
  }
  if (!r.ok()) std::printf("  the group directory is cut short\n");
  return 0;
}

int ShowBitmap(const Loader &l, LPCSTR name, const Block &b) {
  HBITMAP bitmap = l.bitmap(name);
  if (!bitmap) {
    std::fprintf(stderr, "the bitmap does not load\n");
    return 1;
  }
  BITMAP bm{};
  GetObject(bitmap, sizeof bm, &bm);
  DeleteObject(bitmap);
  std::printf("  loaded: %d by %d, %u bit%s a pixel\n  stored: %s\n", bm.bmWidth, bm.bmHeight, bm.bmBitsPixel,
              bm.bmBitsPixel == 1 ? "" : "s", DibLine(b.bytes.data(), b.bytes.size(), false).c_str());
  return 0;
}

// ---- Dialogs ----

std::string ClassName(win16::ByteReader &r) {
  if (r.Peek() & 0x80) {
    static const char *const kClasses[] = {"BUTTON", "EDIT", "STATIC", "LISTBOX", "SCROLLBAR", "COMBOBOX"};
    uint8_t code = r.U8();
    return code - 0x80u < std::size(kClasses) ? kClasses[code - 0x80] : "class " + std::to_string(code);
  }
  return std::string(r.CString());
}

// A control's text, or #n for an ordinal (0xFF and a word).
std::string ItemText(win16::ByteReader &r) {
  if (r.Peek() == 0xFF) {
    r.U8();
    return "#" + std::to_string(r.U16());
  }
  return Quote(r.CString());
}

int ShowDialog(const Block &b) {
  win16::ByteReader r(b.bytes.data(), b.bytes.size());
  uint32_t style = r.U32();
  int count = r.U8();
  int x = r.I16(), y = r.I16(), cx = r.I16(), cy = r.I16();
  std::string menu(r.CString()), klass(r.CString()), caption(r.CString());
  std::printf("  %s, style 0x%08X, %d,%d %d by %d", Quote(caption).c_str(), style, x, y, cx, cy);
  if (!menu.empty()) std::printf(", menu %s", Quote(menu).c_str());
  if (!klass.empty()) std::printf(", class %s", Quote(klass).c_str());
  if (style & DS_SETFONT) {
    int points = r.U16();
    std::printf(", font %d %s", points, Quote(r.CString()).c_str());
  }
  std::printf(", %d controls\n", count);
  for (int i = 0; i < count && r.ok(); ++i) {
    int ix = r.I16(), iy = r.I16(), icx = r.I16(), icy = r.I16();
    WORD id = r.U16();
    uint32_t item_style = r.U32();
    std::string item_class = ClassName(r);
    std::string text = ItemText(r);
    r.Skip(r.U8());  // creation data
    std::printf("    %5u %-10s %s, style 0x%08X, %d,%d %d by %d\n", id, item_class.c_str(), text.c_str(), item_style,
                ix, iy, icx, icy);
  }
  if (!r.ok()) std::printf("  the template is cut short\n");
  return 0;
}

// ---- Data blocks ----

// The bytes in order, as runs of printable text (at least three characters,
// with the zero that ends them) and 16-bit words, eight to a line; the zeros
// that pad the block at its end are counted, not shown.
int ShowData(const Block &b) {
  const std::vector<uint8_t> &d = b.bytes;
  size_t end = d.size();
  while (end > 0 && d[end - 1] == 0) --end;
  auto printable = [](uint8_t c) { return (c >= 0x20 && c < 0x7F) || c == '\t' || c == '\r' || c == '\n'; };
  std::string words;
  size_t words_at = 0, in_line = 0;
  auto flush = [&] {
    if (in_line) std::printf("  %04zX  words%s\n", words_at, words.c_str());
    words.clear();
    in_line = 0;
  };
  size_t at = 0;
  while (at < end) {
    size_t run = 0;
    while (at + run < end && printable(d[at + run])) ++run;
    if (run >= 3) {
      flush();
      bool ends = at + run < d.size() && d[at + run] == 0;
      std::printf("  %04zX  text  %s%s\n", at,
                  Quote(std::string_view(reinterpret_cast<const char *>(d.data() + at), run)).c_str(),
                  ends ? " and 0" : "");
      at += run + (ends ? 1 : 0);
      continue;
    }
    if (in_line == 8) flush();
    if (in_line == 0) words_at = at;
    char word[16];
    if (at + 1 < d.size())
      std::snprintf(word, sizeof word, " 0x%04X", win16::GetU16(d.data() + at));
    else
      std::snprintf(word, sizeof word, " 0x%02X", d[at]);
    words += word;
    ++in_line;
    at += 2;
  }
  flush();
  if (at < d.size()) std::printf("  %04zX  %zu zero bytes to the end\n", at, d.size() - at);
  return 0;
}

// ---- The command ----

enum class Kind { kMenu, kAccelerators, kString, kCursor, kIcon, kBitmap, kDialog, kData };

struct TypeName {
  const char *name;
  WORD type;
  Kind kind;
};
const TypeName kTypes[] = {
    {"MENU", 4, Kind::kMenu},     {"ACCELERATORS", 9, Kind::kAccelerators}, {"STRING", 6, Kind::kString},
    {"CURSOR", 12, Kind::kCursor}, {"ICON", 14, Kind::kIcon},                {"BITMAP", 2, Kind::kBitmap},
    {"DIALOG", 5, Kind::kDialog}, {"RCDATA", 10, Kind::kData},
};

std::string Upper(std::string s) {
  for (char &c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

bool Number(const std::string &word, WORD &out) {
  if (word.empty() || word.size() > 5 || word.find_first_not_of("0123456789") != std::string::npos) return false;
  unsigned long v = std::stoul(word);
  if (v > 0xFFFF) return false;
  out = static_cast<WORD>(v);
  return true;
}

int Rc(const host::Args &args) {
  if (args.size() < 3) return host::BadArgument("rc", "MODULE, TYPE and ID are needed");
  if (args.size() > 3) return host::BadArgument("rc", "unexpected argument '" + args[3] + "'");
  const std::string module = args[0], type_word = Upper(args[1]), id_word = args[2];
  // A type by its name, or any other type by number or name, shown as data.
  const TypeName *known = nullptr;
  WORD type_id = 0;
  const bool type_is_number = Number(type_word, type_id);
  for (const TypeName &t : kTypes)
    if (type_word == t.name || (type_word == "ACCELERATOR" && t.kind == Kind::kAccelerators) ||
        (type_is_number && t.type == type_id))
      known = &t;
  const Kind kind = known ? known->kind : Kind::kData;
  WORD id = 0;
  const bool id_is_number = Number(id_word, id);
  if (id_word.empty() || (kind == Kind::kString && !id_is_number))
    return host::BadArgument("rc", "'" + id_word + "' is not a resource " +
                                       (kind == Kind::kString ? "number from 0 to 65535" : "name or number"));
  const std::string name_text = Upper(id_word);
  LPCSTR name = id_is_number ? MAKEINTRESOURCE(id) : name_text.c_str();
  // Cursors and icons are found by their group directories.
  LPCSTR type = known ? MAKEINTRESOURCE(known->type) : type_is_number ? MAKEINTRESOURCE(type_id) : type_word.c_str();

  win16::Library lib(module.c_str());
  if (!lib) {
    std::fprintf(stderr, "%s could not be loaded (error %u)\n", module.c_str(), lib.error());
    return 1;
  }
  const std::string upper_module = Upper(module);
  Loader loader;
  bool bound = true;
  if (upper_module == "APPRES")
    bound = AppresLoader(lib, loader);
  else if (upper_module == "APPRES2")
    bound = Appres2Loader(lib, loader);
  else
    loader = WindowsLoader(lib.handle());
  if (!bound) {
    std::fprintf(stderr, "%s has no export %s\n", module.c_str(), lib.missing());
    return 1;
  }

  const std::string shown = type_word + " " + name_text;
  if (kind == Kind::kString) {
    // LoadString's answer: the characters copied, none for an empty string.
    char text[256] = "";
    INT16 n = loader.string(id, text, sizeof text);
    if (n <= 0) {
      std::fprintf(stderr, "%s has no %s\n", module.c_str(), shown.c_str());
      return 1;
    }
    std::printf("%s in %s: %d characters\n  %s\n", shown.c_str(), upper_module.c_str(), n,
                Quote(std::string_view(text, static_cast<size_t>(n))).c_str());
    return 0;
  }
  Block block = loader.block(name, type);
  if (!block.found) {
    std::fprintf(stderr, "%s has no %s\n", module.c_str(), shown.c_str());
    return 1;
  }
  std::printf("%s in %s, %zu bytes\n", shown.c_str(), ModuleName(block.holder).c_str(), block.bytes.size());
  switch (kind) {
    case Kind::kMenu:
      return ShowMenu(loader, name);
    case Kind::kAccelerators:
      return ShowAccelerators(loader, name, block);
    case Kind::kCursor:
      return ShowGroup(loader, name, block, true);
    case Kind::kIcon:
      return ShowGroup(loader, name, block, false);
    case Kind::kBitmap:
      return ShowBitmap(loader, name, block);
    case Kind::kDialog:
      return ShowDialog(block);
    case Kind::kString:
    case Kind::kData:
      break;
  }
  return ShowData(block);
}

const host::Register kRegistered({"rc", "MODULE TYPE ID",
                                  "print one resource decoded: MENU, ACCELERATORS, STRING, CURSOR, ICON, BITMAP, "
                                  "DIALOG, RCDATA or another type's bytes",
                                  Rc});

}  // namespace
