// qorva-host rc MODULE TYPE ID: loads a module by name and prints one of its
// resources decoded: a menu's tree, an accelerator table, a cursor's, icon's
// or bitmap's sizes, a string, a dialog's controls, or a data block: one of
// APPRES's and APPRES2's as its records (data_blocks.h), any other as words
// and texts. APPRES and APPRES2 are asked through their own loader
// exports, as the modelling host asks them (so APPRES answers for what only
// APPRES2 holds); any other module through the Windows loaders on its
// instance.
#include <qorva/appres.h>
#include <win16/bind.h>
#include <win16/bytes.h>
#include <win16/module.h>
#include <win16/resource_formats.h>

#include <cctype>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "data_blocks.h"
#include "host.h"

namespace {

// A resource's bytes and the module that holds it.
struct Block {
  // A copy of its own, so the bytes remain usable after the resource is unlocked and freed.
  std::vector<uint8_t> bytes;
  HINSTANCE holder = 0;
  // Tells a resource that is not there from one that is there with no bytes.
  bool found = false;
};

// The loaders a resource is asked for by, for one module: the Windows
// loaders with the module's instance, or a library's loader exports, which
// take the same arguments and ignore the instance.
struct Loader {
  // Stays 0 for APPRES and APPRES2; WindowsLoader sets it to the module to search.
  HINSTANCE instance = 0;
  // The members start as the Windows functions, so WindowsLoader need not touch them; BindLoaders
  // overwrites all six with a library's exports.
  decltype(&LoadMenu) menu = LoadMenu;
  decltype(&LoadAccelerators) accelerators = LoadAccelerators;
  decltype(&LoadString) string = LoadString;
  decltype(&LoadCursor) cursor = LoadCursor;
  decltype(&LoadIcon) icon = LoadIcon;
  decltype(&LoadBitmap) bitmap = LoadBitmap;
  // A resource's bytes, by name and type, with the module that holds it.
  std::function<Block(LPCSTR, LPCSTR)> block;
};

// The bytes of a loaded resource (its size from the module that holds it);
// the block is released.
Block Copy(HGLOBAL loaded, HINSTANCE holder, HRSRC found) {
  Block b;
  b.holder = holder;
  // A null handle and a failed lock both skip the copy and leave found false. Unlocking pairs with
  // a successful lock, whereas the free below is due for a loaded handle whether or not it could
  // be locked.
  if (const void *p = loaded ? LockResource(loaded) : nullptr) {
    auto *bytes = static_cast<const uint8_t *>(p);
    // The size is asked of holder because a resource handle means something only together with the
    // module it was found in.
    b.bytes.assign(bytes, bytes + SizeofResource(holder, found));
    b.found = true;
    UnlockResource(loaded);
  }
  if (loaded) FreeResource(loaded);
  return b;
}

Loader WindowsLoader(HINSTANCE module) {
  Loader l;
  l.instance = module;
  l.block = [=](LPCSTR name, LPCSTR type) {
    HRSRC r = FindResource(module, name, type);
    return r ? Copy(LoadResource(module, r), module, r) : Block{};
  };
  return l;
}

// The loader exports APPRES and APPRES2 both have, by name.
struct LoaderNames {
  // The two tables below fill these by position, so the order here must match theirs; a swap would
  // compile, since all are plain strings, and bind the wrong export.
  const char *menu, *accelerators, *string, *cursor, *icon, *bitmap, *find;
};
constexpr LoaderNames kAppresNames = {"QORVARC_LOADMENU",    "QORVARC_LOADACCELERATORS", "QORVARC_LOADSTRING",
                                      "QORVARC_LOADCURSOR",  "QORVARC_LOADICON",         "QORVARC_LOADBITMAP",
                                      "QORVARC_FINDRESOURCE"};
constexpr LoaderNames kAppres2Names = {"QORVARC2_LOADMENU",    "QORVARC2_LOADACCELERATORS", "QORVARC2_LOADSTRING",
                                       "QORVARC2_LOADCURSOR",  "QORVARC2_LOADICON",         "QORVARC2_LOADBITMAP",
                                       "QORVARC2_FINDRESOURCE"};

// One type of find serves both libraries: Appres2Loader passes a pointer declared from
// QORVARC2_FINDRESOURCE, which compiles only while both exports have the same signature. Binding
// stops at the first missing name, which Rc then reports.
bool BindLoaders(win16::Library &lib, const LoaderNames &n, Loader &l, decltype(&QORVARC_FINDRESOURCE) &find) {
  return lib.Bind(n.menu, l.menu) && lib.Bind(n.accelerators, l.accelerators) && lib.Bind(n.string, l.string) &&
         lib.Bind(n.cursor, l.cursor) && lib.Bind(n.icon, l.icon) && lib.Bind(n.bitmap, l.bitmap) &&
         lib.Bind(n.find, find);
}

// APPRES loads a block by name, as the host loads it; the handle found
// beside it, in the library QORVARC_WHICHRESOURCE names, gives its size.
bool AppresLoader(win16::Library &lib, Loader &l) {
  decltype(&QORVARC_FINDRESOURCE) find;
  decltype(&QORVARC_WHICHRESOURCE) which;
  decltype(&QORVARC_FINDANDLOADRESOURCE) find_and_load;
  if (!BindLoaders(lib, kAppresNames, l, find) || !lib.Bind("QORVARC_WHICHRESOURCE", which) ||
      !lib.Bind("QORVARC_FINDANDLOADRESOURCE", find_and_load))
    return false;
  // The lambda copies the bound pointers, so it outlives this function but is valid only while lib
  // stays loaded. The find comes first so that an absent resource gives an empty Block without a
  // load being tried.
  l.block = [=](LPCSTR name, LPCSTR type) {
    HRSRC r = find(0, name, type);
    return r ? Copy(find_and_load(0, name, type), which(name, type), r) : Block{};
  };
  return true;
}

bool Appres2Loader(win16::Library &lib, Loader &l) {
  decltype(&QORVARC2_FINDRESOURCE) find;
  decltype(&QORVARC2_LOADRESOURCE) load;
  decltype(&QORVARC2_GET_HINSTANCE) instance;
  if (!BindLoaders(lib, kAppres2Names, l, find) || !lib.Bind("QORVARC2_LOADRESOURCE", load) ||
      !lib.Bind("QORVARC2_GET_HINSTANCE", instance))
    return false;
  // Unlike APPRES's version, this one loads through the handle it found, and the holder is the one
  // instance the library reports for itself.
  l.block = [=](LPCSTR name, LPCSTR type) {
    HRSRC r = find(0, name, type);
    return r ? Copy(load(0, r), instance(), r) : Block{};
  };
  return true;
}

std::string ModuleName(HINSTANCE module) {
  // The module information can be null, for instance for a holder of 0, so the name falls back to
  // a question mark.
  const QorvaModuleInfo *info = Win16GetModuleInfo(module);
  return info ? info->module_name : "?";
}

using host::Quote;

// ---- Menus ----

void PrintMenu(HMENU menu, int depth) {
  // Two spaces a level, starting at two: the top level is indented by 2, the items of its pop-ups
  // by 4.
  const std::string indent(2 * depth + 2, ' ');
  for (INT16 i = 0; i < GetMenuItemCount(menu); ++i) {
    char text[256] = "";
    GetMenuString(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
    UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
    HMENU sub = GetSubMenu(menu, i);
    std::string flags;
    if (state & MF_GRAYED) flags += " grayed";
    if (state & MF_CHECKED) flags += " checked";
    // The pop-up test must come before the separator test. For a pop-up, GetMenuState returns the
    // number of items in the high byte, where the MF_SEPARATOR bit also lies, so a pop-up of eight
    // items would otherwise be printed as a separator. The grayed and checked bits are in the low
    // byte and hold for both.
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
  HMENU menu = l.menu(l.instance, name);
  if (!menu) {
    std::fprintf(stderr, "the menu does not load\n");
    return 1;
  }
  PrintMenu(menu, 0);
  // A menu that belongs to no window is not freed by Windows, so it is destroyed here; that takes
  // its pop-ups with it.
  DestroyMenu(menu);
  return 0;
}

// ---- Accelerators ----

std::string KeyName(BYTE flags, WORD key) {
  // Without FVIRTKEY the key is a character code, not a virtual key. Control characters are shown
  // by the letter typed with Ctrl: 3 becomes '@' + 3, which is ^C.
  if (!(flags & FVIRTKEY)) {
    if (key < 0x20) return "^" + std::string(1, static_cast<char>('@' + key));
    return Quote(std::string(1, static_cast<char>(key)));
  }
  static const struct {
    WORD key;
    const char *name;
  } kNames[] = {{0x08, "Backspace"}, {0x09, "Tab"},      {0x0D, "Enter"},   {0x1B, "Esc"},     {0x20, "Space"},
                {0x21, "PageUp"},    {0x22, "PageDown"}, {0x23, "End"},     {0x24, "Home"},    {0x25, "Left"},
                {0x26, "Up"},        {0x27, "Right"},    {0x28, "Down"},    {0x2D, "Insert"},  {0x2E, "Delete"},
                {0x6A, "Keypad*"},   {0x6B, "Keypad+"},  {0x6D, "Keypad-"}, {0x6E, "Keypad."}, {0x6F, "Keypad/"}};
  for (const auto &n : kNames)
    if (n.key == key) return n.name;
  // The virtual keys of digits and letters equal their ASCII codes, capitals for the letters, so
  // the code can be printed as a character.
  if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) return std::string(1, static_cast<char>(key));
  // The keypad digits follow one another from 0x60, so 0x65 gives Keypad5.
  if (key >= 0x60 && key <= 0x69) return "Keypad" + std::to_string(key - 0x60);
  // Subtracting 0x6F makes the count start at one: 0x70 is F1 and 0x87 is F24.
  if (key >= 0x70 && key <= 0x87) return "F" + std::to_string(key - 0x6F);
  char hex[16];
  std::snprintf(hex, sizeof hex, "VK 0x%02X", key);
  return hex;
}

int ShowAccelerators(const Loader &l, LPCSTR name, const Block &b) {
  namespace res = win16::res;
  res::AcceleratorTable table;
  // The loader is called only to see that it accepts the table; the entries printed come from
  // decoding the raw bytes. Either one failing gives the same message.
  if (!l.accelerators(l.instance, name) || !res::Decode(b.bytes.data(), b.bytes.size(), table)) {
    std::fprintf(stderr, "the accelerator table does not load\n");
    return 1;
  }
  int n = 0;
  for (const res::Accelerator &a : table.entries) {
    std::string combo;
    // The modifiers are put together in a fixed order, so Ctrl and Shift with F5 reads
    // Ctrl+Shift+F5 whatever the order of the flag bits.
    if (a.flags & FCONTROL) combo += "Ctrl+";
    if (a.flags & FSHIFT) combo += "Shift+";
    if (a.flags & FALT) combo += "Alt+";
    combo += KeyName(a.flags, a.key);
    std::printf("  %2d %-20s %5u%s%s\n", ++n, combo.c_str(), a.command, (a.flags & FVIRTKEY) ? " virtual key" : "",
                (a.flags & FNOINVERT) ? " no-invert" : "");
  }
  return 0;
}

// ---- Pictures ----

std::string Bits(unsigned bits) { return std::to_string(bits) + (bits == 1 ? " bit" : " bits"); }

// A device-independent bitmap's header, as a line; icon and cursor images
// count their mask in the height.
std::string DibLine(const uint8_t *p, size_t size, bool with_mask) {
  win16::res::BitmapHeader h;
  // A header size below 40 means an older, shorter header without a compression field. The 20-byte
  // minimum covers the four bytes read at offset 16 below, and testing the decode first keeps h
  // from being used unfilled.
  if (!win16::res::Decode(p, size, h) || h.size < 40 || size < 20) return "not a device-independent bitmap";
  const bool compressed = win16::GetU32(p + 16) != 0;
  // An icon of 32 by 32 is stored with height 64, the picture and its mask together, and is shown
  // as 32 by 32.
  return std::to_string(h.width) + " by " + std::to_string(with_mask ? h.height / 2 : h.height) + ", " +
         Bits(h.bit_count) + (compressed ? ", compressed" : ", uncompressed");
}

// The group is only a directory: each entry gives the id of an image that is a resource of its
// own, fetched below through the same loader. So an APPRES group has its images looked up through
// APPRES as well.
int ShowGroup(const Loader &l, LPCSTR name, const Block &group, bool cursor) {
  namespace res = win16::res;
  res::GroupDirectory dir;
  // The loader's answer is used only as a yes or no; the sizes below come from the decoded
  // directory and the images' own headers.
  if (!(cursor ? l.cursor(l.instance, name) : l.icon(l.instance, name)) ||
      !res::Decode(group.bytes.data(), group.bytes.size(), dir)) {
    std::fprintf(stderr, "the %s does not load\n", cursor ? "cursor" : "icon");
    return 1;
  }
  std::printf("  %zu image%s\n", dir.entries.size(), dir.entries.size() == 1 ? "" : "s");
  for (const res::GroupEntry &e : dir.entries) {
    // Icons give their sides in bytes, 0 for 256.
    std::printf("    image %u: %u by %u, %s", e.id, e.width ? e.width : 256, e.height ? e.height : 256,
                Bits(e.bit_count).c_str());
    if (!cursor) std::printf(", %u colours", e.colors ? e.colors : 256);
    Block b = l.block(MAKEINTRESOURCE(e.id), cursor ? RT_CURSOR : RT_ICON);
    res::CursorHotspot hot;
    // Only a cursor has a hot spot to decode; for an icon the test ends at found. A missing image
    // finishes its line and the loop goes on, so one gap neither hides the other images nor
    // changes the status.
    if (!b.found || (cursor && !res::Decode(b.bytes.data(), b.bytes.size(), hot))) {
      std::printf(", missing\n");
      continue;
    }
    // A cursor's image starts with its hot spot.
    const size_t skip = cursor ? 4 : 0;
    if (cursor) std::printf(", hot spot %u,%u", hot.x, hot.y);
    // The byte count is the one the directory states, while the stored line is read from the image
    // itself, so the two sources can be compared.
    std::printf(", %u bytes\n      stored: %s\n", e.bytes,
                DibLine(b.bytes.data() + skip, b.bytes.size() - skip, true).c_str());
  }
  return 0;
}

int ShowBitmap(const Loader &l, LPCSTR name, const Block &b) {
  HBITMAP bitmap = l.bitmap(l.instance, name);
  if (!bitmap) {
    std::fprintf(stderr, "the bitmap does not load\n");
    return 1;
  }
  BITMAP bm{};
  // GetObject copies the description into bm, so the bitmap can be deleted before bm is printed.
  GetObject(bitmap, sizeof bm, &bm);
  DeleteObject(bitmap);
  // The loaded line describes the bitmap as the loader created it, the stored line the header in
  // the resource; the colour depth may differ, because LoadBitmap makes a bitmap that suits the
  // display.
  std::printf("  loaded: %d by %d, %s a pixel\n  stored: %s\n", bm.bmWidth, bm.bmHeight, Bits(bm.bmBitsPixel).c_str(),
              DibLine(b.bytes.data(), b.bytes.size(), false).c_str());
  return 0;
}

// ---- Dialogs ----

std::string Shown(const win16::res::NameOrOrdinal &n) {
  // The number sign keeps an ordinal apart from a name made of digits: ordinal 7 is #7, the text 7
  // is "7".
  return n.is_ordinal ? "#" + std::to_string(n.ordinal) : Quote(n.name);
}

// Works from the bytes alone: no dialog is created, so no window class or dialog procedure is
// needed.
int ShowDialog(const Block &b) {
  namespace res = win16::res;
  res::DialogTemplate t;
  if (!res::Decode(b.bytes.data(), b.bytes.size(), t)) {
    std::fprintf(stderr, "the dialog template is malformed\n");
    return 1;
  }
  std::printf("  %s, style 0x%08X, %d,%d %d by %d", Quote(t.caption).c_str(), t.style, t.x, t.y, t.cx, t.cy);
  if (t.menu.is_ordinal || !t.menu.name.empty()) std::printf(", menu %s", Shown(t.menu).c_str());
  if (!t.class_name.empty()) std::printf(", class %s", Quote(t.class_name).c_str());
  // A template carries a point size and typeface only when its style has the set-font bit, so they
  // are printed only then.
  if (t.style & res::kDialogSetFont) std::printf(", font %u %s", t.point_size, Quote(t.face).c_str());
  std::printf(", %zu controls\n", t.items.size());
  // In the order of the predefined class codes, which run from 0x80 for BUTTON to 0x85 for
  // COMBOBOX.
  static const char *const kClasses[] = {"BUTTON", "EDIT", "STATIC", "LISTBOX", "SCROLLBAR", "COMBOBOX"};
  for (const res::DialogItem &i : t.items) {
    // Code 0 means the class is given by name. Otherwise 0x82 minus 0x80 is 2, STATIC. The
    // subtraction is unsigned, so a code below 0x80 wraps to a huge value, fails the bound and is
    // shown as a number.
    std::string klass = i.class_code == 0                            ? Quote(i.class_name)
                        : i.class_code - 0x80u < std::size(kClasses) ? kClasses[i.class_code - 0x80]
                                                                     : "class " + std::to_string(i.class_code);
    std::printf("    %5u %-10s %s, style 0x%08X, %d,%d %d by %d\n", i.id, klass.c_str(), Shown(i.text).c_str(), i.style,
                i.x, i.y, i.cx, i.cy);
  }
  return 0;
}

// ---- Data blocks ----

// The bytes in order, as runs of printable text (at least three characters,
// with the zero that ends them) and 16-bit words, eight to a line; the zeros
// that pad the block at its end are counted, not shown.
int ShowData(const Block &b) {
  const std::vector<uint8_t> &d = b.bytes;
  // Becomes the offset just after the last byte that is not zero. In a block of zeros it reaches
  // 0, the loop below does not run and only the padding line is printed; an empty block prints
  // nothing.
  size_t end = d.size();
  while (end > 0 && d[end - 1] == 0) --end;
  auto printable = [](uint8_t c) { return (c >= 0x20 && c < 0x7F) || c == '\t' || c == '\r' || c == '\n'; };
  std::string words;
  // Words are gathered in a line and written by flush, either when eight are waiting or when a
  // text interrupts them; words_at keeps the offset of the line's first word.
  size_t words_at = 0, in_line = 0;
  auto flush = [&] {
    if (in_line) std::printf("  %04zX  words%s\n", words_at, words.c_str());
    words.clear();
    in_line = 0;
  };
  size_t at = 0;
  while (at < end) {
    // A run shorter than three characters is taken as a word, and a word moves on by two bytes
    // whatever they hold. For 01 41 42 43 44 00 the first word takes 01 41, and the text found at
    // offset 2 is BCD.
    size_t run = 0;
    while (at + run < end && printable(d[at + run])) ++run;
    if (run >= 3) {
      flush();
      // Compared with the whole size, not with end, because the zero that closes the last text has
      // been cut off as padding. For "abc" and a zero, end is 3, the zero at offset 3 is still
      // found, and at becomes 4, leaving no padding to report.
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
    // The second byte may lie beyond end, among the padding zeros, as long as it is inside the
    // block. Only a lone last byte is shown with two digits.
    if (at + 1 < d.size())
      std::snprintf(word, sizeof word, " 0x%04X", win16::GetU16(d.data() + at));
    else
      std::snprintf(word, sizeof word, " 0x%02X", d[at]);
    words += word;
    ++in_line;
    at += 2;
  }
  flush();
  // The step of two can pass the end: in a block of five bytes a word at offset 4 leaves at at 6.
  // The test then also keeps the unsigned subtraction from wrapping.
  if (at < d.size()) std::printf("  %04zX  %zu zero bytes to the end\n", at, d.size() - at);
  return 0;
}

// ---- The command ----

enum class Kind { kMenu, kAccelerators, kString, kCursor, kIcon, kBitmap, kDialog, kData };

// Links the word typed by the user, the type number to search for and the way to show the result.
// A new kind of resource needs a row in the table and a case in Rc's switch.
struct TypeName {
  const char *name;
  WORD type;
  Kind kind;
};
// Cursors and icons are asked for by their group directories.
const TypeName kTypes[] = {
    {"MENU", win16::res::kMenuType, Kind::kMenu},
    {"ACCELERATORS", win16::res::kAcceleratorType, Kind::kAccelerators},
    {"STRING", win16::res::kStringType, Kind::kString},
    {"CURSOR", win16::res::kGroupCursorType, Kind::kCursor},
    {"ICON", win16::res::kGroupIconType, Kind::kIcon},
    {"BITMAP", win16::res::kBitmapType, Kind::kBitmap},
    {"DIALOG", win16::res::kDialogType, Kind::kDialog},
    {"RCDATA", win16::res::kRcdataType, Kind::kData},
};

std::string Upper(std::string s) {
  // The cast to unsigned char is needed because toupper is undefined for negative values, which a
  // plain char above 0x7F can have.
  for (char &c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

bool Number(const std::string &word, WORD &out) {
  // Five digits at most, so stoul cannot overflow or throw. 65535 passes and 70000 is refused;
  // "00010" is 10, but "000010" is too long and Rc takes it as a name. On false, out is left as it
  // was.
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
  // A number is matched against the same table, so type 4 is handled as MENU. The type_is_number
  // guard matters because type_id is still 0 when the word was no number.
  for (const TypeName &t : kTypes)
    if (type_word == t.name || (type_word == "ACCELERATOR" && t.kind == Kind::kAccelerators) ||
        (type_is_number && t.type == type_id))
      known = &t;
  // Types outside the table become data. That includes 3, a single icon image, since the ICON row
  // stands for the group type, 14.
  const Kind kind = known ? known->kind : Kind::kData;
  WORD id = 0;
  const bool id_is_number = Number(id_word, id);
  if (id_word.empty() || (kind == Kind::kString && !id_is_number))
    return host::BadArgument("rc", "'" + id_word + "' is not a resource " +
                                       (kind == Kind::kString ? "number from 0 to 65535" : "name or number"));
  const std::string name_text = Upper(id_word);
  // A number travels inside the pointer value itself; a name points into name_text, and the type
  // below may point into type_word, so both strings must live as long as these pointers are used.
  LPCSTR name = id_is_number ? MAKEINTRESOURCE(id) : name_text.c_str();
  LPCSTR type = known ? MAKEINTRESOURCE(known->type) : type_is_number ? MAKEINTRESOURCE(type_id) : type_word.c_str();

  // Declared before loader, so it is destroyed after it: the loader's pointers and its block
  // function may lead into this library.
  win16::Library lib(module.c_str());
  if (!lib) {
    std::fprintf(stderr, "%s could not be loaded (error %u)\n", module.c_str(), lib.error());
    return 1;
  }
  // The comparison ignores case, so "appres" also goes through the library's own exports.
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
    // Strings are asked for by number from the loader, not fetched as a block, because Windows
    // stores them sixteen to a resource: string 100 is number 4, counting from 0, in resource 7.
    INT16 n = loader.string(loader.instance, id, text, sizeof text);
    if (n <= 0) {
      std::fprintf(stderr, "%s has no %s\n", module.c_str(), shown.c_str());
      return 1;
    }
    std::printf("%s in %s: %d characters\n  %s\n", shown.c_str(), upper_module.c_str(), n,
                Quote(std::string_view(text, static_cast<size_t>(n))).c_str());
    return 0;
  }
  // Fetched even for kinds that their own loader loads again: it gives the size and holder for the
  // heading, and an absent resource is reported here before a Show function runs.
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
    case Kind::kData: {
      // APPRES's and APPRES2's own data blocks as their records.
      const std::string holder = ModuleName(block.holder);
      // Decided by the module that holds the block, not the one asked, so a block APPRES finds in
      // APPRES2 also qualifies. When PrintDataBlock returns false, the block falls through to the
      // plain listing below.
      if (known && (holder == "APPRES" || holder == "APPRES2") && host::PrintDataBlock(name, block.bytes)) return 0;
      break;
    }
    // Strings have returned before the switch; the case stands so that the switch names each Kind.
    case Kind::kString:
      break;
  }
  return ShowData(block);
}

const host::Register kRegistered({"rc", "MODULE TYPE ID",
                                  "print one resource decoded: MENU, ACCELERATORS, STRING, CURSOR, ICON, BITMAP, "
                                  "DIALOG, RCDATA or another type's bytes",
                                  Rc});

}  // namespace
