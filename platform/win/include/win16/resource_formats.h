// The 16-bit resource formats: dialog templates, menu templates, accelerator
// tables, string blocks, icon and cursor groups, the icon, cursor and bitmap
// files they are made from, and bitmap headers. Each format is written down
// once, as its fields in order (Layout<Record>::Fields), and visited either
// by a Decoder, which reads bytes into the record within their bounds, or by
// an Encoder, which appends the record's bytes. The resource compiler encodes
// them; the Windows layer decodes them and encodes dialog templates of its
// own. C++ only.
//
//   win16::res::DialogTemplate t;
//   if (!win16::res::Decode(bytes, size, t)) return 0;  // short or malformed
//   std::vector<uint8_t> out;
//   win16::res::Encode(t, out);                          // the same bytes
#pragma once
#include <win16/bytes.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace win16::res {

// Resource type ids.
constexpr uint16_t kCursorType = 1, kBitmapType = 2, kIconType = 3, kMenuType = 4, kDialogType = 5,
                   kStringType = 6, kAcceleratorType = 9, kRcdataType = 10, kGroupCursorType = 12,
                   kGroupIconType = 14;

// A text, or in its place 0xFF and a 16-bit ordinal (a dialog's menu, a
// control's text).
struct NameOrOrdinal {
  bool is_ordinal = false;
  uint16_t ordinal = 0;
  std::string name;
};
constexpr uint8_t kOrdinalMark = 0xFF;

// ---- Dialog templates ----
// The header: style, item count, position and size in dialog units, menu,
// class and caption; with kDialogSetFont in the style, the point size and
// face name. Then each item: position and size, id, style, class (a
// predefined code or a name), text, and creation data (a byte count and the
// bytes).
constexpr uint32_t kDialogSetFont = 0x40;  // DS_SETFONT
// Predefined control classes: Button, Edit, Static, ListBox, ScrollBar and
// ComboBox are 0x80 to 0x85; a class byte with the high bit set is a code.
constexpr uint8_t kButtonClass = 0x80, kEditClass = 0x81, kStaticClass = 0x82, kListBoxClass = 0x83,
                  kScrollBarClass = 0x84, kComboBoxClass = 0x85;

struct DialogItem {
  int16_t x = 0, y = 0, cx = 0, cy = 0;
  uint16_t id = 0;
  uint32_t style = 0;
  uint8_t class_code = 0;  // 0x80 and up; 0: class_name names the class
  std::string class_name;
  NameOrOrdinal text;
  std::vector<uint8_t> creation_data;
};
constexpr size_t kDialogItemMinSize = 17;  // fixed fields, one-byte class and text, the data count

struct DialogTemplate {
  uint32_t style = 0;
  int16_t x = 0, y = 0, cx = 0, cy = 0;
  NameOrOrdinal menu;
  std::string class_name;
  std::string caption;
  uint16_t point_size = 0;  // with kDialogSetFont
  std::string face;         // with kDialogSetFont
  std::vector<DialogItem> items;  // at most 255
};

// ---- Menu templates ----
// A header (version 0 and the size of what follows it before the items),
// then the items of the menu bar: flags, an id unless the item is a popup,
// and the text; a popup's items follow it. Each level ends with the item
// flagged kMenuEnd.
constexpr uint16_t kMenuPopup = 0x10, kMenuEnd = 0x80;
constexpr int kMaxMenuDepth = 32;  // popups nested deeper are refused

struct MenuItem {
  uint16_t flags = 0;
  uint16_t id = 0;  // none for a popup
  std::string text;
  std::vector<MenuItem> items;  // a popup's
};

struct MenuTemplate {
  uint16_t version = 0;
  uint16_t header_size = 0;  // bytes between the header and the items, zeros when written
  std::vector<MenuItem> items;
};

// ---- Accelerator tables ----
// Five-byte entries, the last one flagged kAcceleratorLast. A reader stops
// at that entry or where fewer than five bytes are left.
constexpr uint8_t kAcceleratorLast = 0x80;
constexpr size_t kAcceleratorSize = 5;

struct Accelerator {
  uint8_t flags = 0;  // FVIRTKEY 0x01, FNOINVERT 0x02, FSHIFT 0x04, FCONTROL 0x08, FALT 0x10, last 0x80
  uint16_t key = 0;   // virtual key, or character
  uint16_t command = 0;
};

struct AcceleratorTable {
  std::vector<Accelerator> entries;
};

// ---- String blocks ----
// String id n lives in block n / 16 + 1, at place n % 16: sixteen strings,
// each a length byte and its characters (no terminator).
constexpr unsigned kStringsPerBlock = 16;

struct StringBlock {
  // Decoded: views into the block's bytes; a string a short block cuts off
  // is left empty, as are the ones after it.
  std::array<std::string_view, kStringsPerBlock> strings;
};

// ---- Icon and cursor groups ----
// A directory (reserved 0, type 1 icons or 2 cursors, count) of 14-byte
// entries naming the images, which are resources of their own: an icon image
// is the image as its file holds it, a cursor image the hot spot and then
// the image.
constexpr uint16_t kIconGroup = 1, kCursorGroup = 2;
constexpr size_t kGroupEntrySize = 14;

struct GroupEntry {
  uint16_t width = 0, height = 0;  // icons: bytes, 0 for 256; cursors: words
  uint8_t colors = 0, reserved = 0;  // icons only
  uint16_t planes = 0, bit_count = 0;
  uint32_t bytes = 0;  // size of the image resource
  uint16_t id = 0;     // the image resource's id
};

struct GroupDirectory {
  uint16_t reserved = 0;
  uint16_t type = 0;
  std::vector<GroupEntry> entries;
};

struct CursorHotspot {
  uint16_t x = 0, y = 0;
};

// ---- Icon and cursor files ----
// A directory like the group's (reserved, type, count), then 16-byte entries
// that place each image in the file.
constexpr size_t kImageFileHeaderSize = 6, kImageFileEntrySize = 16;

struct ImageFileEntry {
  uint8_t width = 0, height = 0, colors = 0, reserved = 0;
  uint16_t planes = 0, bit_count = 0;  // cursors: the hot spot x and y
  uint32_t bytes = 0;
  uint32_t offset = 0;  // from the start of the file
};

struct ImageFileDirectory {
  uint16_t reserved = 0;
  uint16_t type = 0;  // kIconGroup or kCursorGroup
  std::vector<ImageFileEntry> entries;
};

// ---- Bitmaps ----
// A bitmap file is a 14-byte file header ("BM") and the device-independent
// bitmap; a bitmap resource is the bitmap alone. Its header is a
// BITMAPCOREHEADER (12 bytes, word sizes) or a BITMAPINFOHEADER (40 or more
// bytes, long sizes); only the leading fields are described here.
constexpr uint16_t kBitmapFileType = 0x4D42;  // "BM"
constexpr size_t kBitmapFileHeaderSize = 14;
constexpr uint32_t kCoreHeaderSize = 12, kInfoHeaderMinSize = 16;

struct BitmapFileHeader {
  uint16_t type = 0;
  uint32_t size = 0;
  uint16_t reserved1 = 0, reserved2 = 0;
  uint32_t bits_offset = 0;
};

struct BitmapHeader {
  uint32_t size = 0;  // kCoreHeaderSize, or the info header's size
  int32_t width = 0, height = 0;  // a core header's are unsigned words
  uint16_t planes = 0, bit_count = 0;
};

// ---- Reading and writing fields ----

// Reads fields within the bytes of a ByteReader; the first short read fails
// the whole record. Counts are checked against what is left before a list
// is made, so no count makes a list larger than the bytes could hold.
class Decoder {
 public:
  explicit Decoder(ByteReader &r) : r_(r) {}
  bool ok() const { return r_.ok(); }
  // A value the format forbids.
  void Fail() { r_.Fail(); }

  template <class T>
  void U8(T &v) { v = static_cast<T>(r_.U8()); }
  template <class T>
  void U16(T &v) { v = static_cast<T>(r_.U16()); }
  template <class T>
  void U32(T &v) { v = static_cast<T>(r_.U32()); }
  void CString(std::string &s) { s = r_.CString(); }
  // Bytes that are written as zeros and skipped when read.
  void Zeros(size_t count) { r_.Skip(count); }
  // A length byte and that many bytes.
  void Counted8(std::string_view &s) {
    size_t n = r_.U8();
    const uint8_t *p = r_.Bytes(n);
    s = p ? std::string_view(reinterpret_cast<const char *>(p), n) : std::string_view();
  }
  void Counted8(std::vector<uint8_t> &v) {
    size_t n = r_.U8();
    const uint8_t *p = r_.Bytes(n);
    if (p) v.assign(p, p + n);
  }
  void OrdinalOrText(NameOrOrdinal &n) {
    n.is_ordinal = r_.Peek() == kOrdinalMark;
    if (n.is_ordinal) {
      r_.Skip(1);
      n.ordinal = r_.U16();
    } else {
      n.name = r_.CString();
    }
  }
  // A predefined class code (high bit set), or a class name.
  void ClassId(uint8_t &code, std::string &name) {
    if (r_.ok() && (r_.Peek() & 0x80)) code = r_.U8();
    else name = r_.CString();
  }
  // The count of a list that follows later, each record at least min_size
  // bytes: the list is made that long.
  template <class T>
  void Count8(std::vector<T> &v, size_t min_size) { Count(r_.U8(), v, min_size); }
  template <class T>
  void Count16(std::vector<T> &v, size_t min_size) { Count(r_.U16(), v, min_size); }
  // Records read by visit, until one that last says ends the list; with
  // stop_below, also (not failing) where fewer bytes than that are left.
  template <class T, class Visit, class Last>
  void Sequence(std::vector<T> &v, Visit &&visit, Last &&last, size_t stop_below = 0) {
    while (r_.ok() && (!stop_below || r_.remaining() >= stop_below)) {
      visit(v.emplace_back());
      if (last(v.back())) return;
    }
  }

 private:
  template <class T>
  void Count(size_t count, std::vector<T> &v, size_t min_size) {
    if (!r_.ok()) return;
    if (count > r_.remaining() / min_size) {
      r_.Fail();
      return;
    }
    v.resize(count);
  }
  ByteReader &r_;
};

// Appends a record's fields through a ByteWriter.
class Encoder {
 public:
  explicit Encoder(ByteWriter &w) : w_(w) {}
  bool ok() const { return true; }
  // What a record may not hold is the caller's to keep out.
  void Fail() {}

  template <class T>
  void U8(const T &v) { w_.U8(static_cast<uint8_t>(v)); }
  template <class T>
  void U16(const T &v) { w_.U16(static_cast<uint16_t>(v)); }
  template <class T>
  void U32(const T &v) { w_.U32(static_cast<uint32_t>(v)); }
  void CString(std::string_view s) { w_.CString(s); }
  void Zeros(size_t count) { w_.Zeros(count); }
  // At most 255 bytes: the caller keeps within the length byte.
  void Counted8(std::string_view s) {
    w_.U8(static_cast<uint8_t>(s.size()));
    w_.Bytes(s.data(), s.size());
  }
  void Counted8(const std::vector<uint8_t> &v) {
    w_.U8(static_cast<uint8_t>(v.size()));
    w_.Bytes(v.data(), v.size());
  }
  void OrdinalOrText(const NameOrOrdinal &n) {
    if (n.is_ordinal) {
      w_.U8(kOrdinalMark);
      w_.U16(n.ordinal);
    } else {
      w_.CString(n.name);
    }
  }
  void ClassId(uint8_t code, const std::string &name) {
    if (code) w_.U8(code);
    else w_.CString(name);
  }
  template <class T>
  void Count8(const std::vector<T> &v, size_t) { w_.U8(static_cast<uint8_t>(v.size())); }
  template <class T>
  void Count16(const std::vector<T> &v, size_t) { w_.U16(static_cast<uint16_t>(v.size())); }
  template <class T, class Visit, class Last>
  void Sequence(const std::vector<T> &v, Visit &&visit, Last &&, size_t = 0) {
    for (const T &item : v) visit(item);
  }

 private:
  ByteWriter &w_;
};

// ---- The formats, field by field ----

template <class Rec>
struct Layout;

template <>
struct Layout<DialogItem> {
  template <class Io, class R>
  static void Fields(Io &io, R &i) {
    io.U16(i.x), io.U16(i.y), io.U16(i.cx), io.U16(i.cy);
    io.U16(i.id);
    io.U32(i.style);
    io.ClassId(i.class_code, i.class_name);
    io.OrdinalOrText(i.text);
    io.Counted8(i.creation_data);
  }
};

template <>
struct Layout<DialogTemplate> {
  template <class Io, class R>
  static void Fields(Io &io, R &t) {
    io.U32(t.style);
    io.Count8(t.items, kDialogItemMinSize);
    io.U16(t.x), io.U16(t.y), io.U16(t.cx), io.U16(t.cy);
    io.OrdinalOrText(t.menu);
    io.CString(t.class_name);
    io.CString(t.caption);
    if (t.style & kDialogSetFont) {
      io.U16(t.point_size);
      io.CString(t.face);
    }
    for (auto &item : t.items) {
      if (!io.ok()) return;
      Layout<DialogItem>::Fields(io, item);
    }
  }
};

template <>
struct Layout<MenuItem> {
  template <class Io, class R>
  static void Fields(Io &io, R &m, int depth) {
    io.U16(m.flags);
    if (!(m.flags & kMenuPopup)) io.U16(m.id);
    io.CString(m.text);
    if (m.flags & kMenuPopup) Level(io, m.items, depth + 1);
  }
  // One level of items, up to the one flagged kMenuEnd.
  template <class Io, class Items>
  static void Level(Io &io, Items &items, int depth) {
    if (depth > kMaxMenuDepth) return io.Fail();
    io.Sequence(
        items, [&](auto &item) { Fields(io, item, depth); },
        [](const MenuItem &item) { return (item.flags & kMenuEnd) != 0; });
  }
};

template <>
struct Layout<MenuTemplate> {
  template <class Io, class R>
  static void Fields(Io &io, R &m) {
    io.U16(m.version);
    io.U16(m.header_size);
    io.Zeros(m.header_size);
    Layout<MenuItem>::Level(io, m.items, 0);
  }
};

template <>
struct Layout<Accelerator> {
  template <class Io, class R>
  static void Fields(Io &io, R &a) {
    io.U8(a.flags);
    io.U16(a.key);
    io.U16(a.command);
  }
};

template <>
struct Layout<AcceleratorTable> {
  template <class Io, class R>
  static void Fields(Io &io, R &t) {
    io.Sequence(
        t.entries, [&](auto &a) { Layout<Accelerator>::Fields(io, a); },
        [](const Accelerator &a) { return (a.flags & kAcceleratorLast) != 0; }, kAcceleratorSize);
  }
};

template <>
struct Layout<StringBlock> {
  template <class Io, class R>
  static void Fields(Io &io, R &b) {
    for (auto &s : b.strings) io.Counted8(s);
  }
};

template <>
struct Layout<GroupEntry> {
  template <class Io, class R>
  static void Fields(Io &io, R &e, bool cursor) {
    if (cursor) {
      io.U16(e.width), io.U16(e.height);
    } else {
      io.U8(e.width), io.U8(e.height), io.U8(e.colors), io.U8(e.reserved);
    }
    io.U16(e.planes), io.U16(e.bit_count);
    io.U32(e.bytes);
    io.U16(e.id);
  }
};

template <>
struct Layout<GroupDirectory> {
  template <class Io, class R>
  static void Fields(Io &io, R &d) {
    io.U16(d.reserved);
    io.U16(d.type);
    io.Count16(d.entries, kGroupEntrySize);
    for (auto &e : d.entries) Layout<GroupEntry>::Fields(io, e, d.type == kCursorGroup);
  }
};

template <>
struct Layout<CursorHotspot> {
  template <class Io, class R>
  static void Fields(Io &io, R &h) {
    io.U16(h.x), io.U16(h.y);
  }
};

template <>
struct Layout<ImageFileEntry> {
  template <class Io, class R>
  static void Fields(Io &io, R &e) {
    io.U8(e.width), io.U8(e.height), io.U8(e.colors), io.U8(e.reserved);
    io.U16(e.planes), io.U16(e.bit_count);
    io.U32(e.bytes);
    io.U32(e.offset);
  }
};

template <>
struct Layout<ImageFileDirectory> {
  template <class Io, class R>
  static void Fields(Io &io, R &d) {
    io.U16(d.reserved);
    io.U16(d.type);
    io.Count16(d.entries, kImageFileEntrySize);
    for (auto &e : d.entries) Layout<ImageFileEntry>::Fields(io, e);
  }
};

template <>
struct Layout<BitmapFileHeader> {
  template <class Io, class R>
  static void Fields(Io &io, R &h) {
    io.U16(h.type);
    io.U32(h.size);
    io.U16(h.reserved1), io.U16(h.reserved2);
    io.U32(h.bits_offset);
  }
};

template <>
struct Layout<BitmapHeader> {
  template <class Io, class R>
  static void Fields(Io &io, R &h) {
    io.U32(h.size);
    if (h.size == kCoreHeaderSize) {
      io.U16(h.width), io.U16(h.height);
    } else {
      io.U32(h.width), io.U32(h.height);
    }
    io.U16(h.planes), io.U16(h.bit_count);
  }
};

// Reads a record from the front of [data, data + size); false when the bytes
// are too few or hold what the format forbids. Trailing bytes are left.
template <class Rec>
bool Decode(const void *data, size_t size, Rec &r) {
  ByteReader bytes(data, size);
  Decoder io(bytes);
  Layout<Rec>::Fields(io, r);
  return io.ok();
}

// Appends the record's bytes.
template <class Rec>
void Encode(const Rec &r, std::vector<uint8_t> &out) {
  ByteWriter bytes(out);
  Encoder io(bytes);
  Layout<Rec>::Fields(io, r);
}

}  // namespace win16::res
