// The xBase files' headers and pages, field by field. Each layout is written
// down once, as the fields at their offsets, and visited either to decode
// file bytes into a record or to encode a record into file bytes. Numbers
// are little-endian except the fields marked Be: FoxPro memo files and the
// record and child numbers of FoxPro index nodes are big-endian.
#ifndef XBASE_LAYOUT_H
#define XBASE_LAYOUT_H

#include <win16/bytes.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace xbase4 {

using win16::GetBe16;
using win16::GetBe32;
using win16::PutBe16;
using win16::PutBe32;

template <class Rec>
struct Layout;

// Fills a record from Layout<Rec>::kSize bytes.
template <class Rec>
Rec Decode(const uint8_t *bytes) {
  Rec r{};
  win16::ByteReader in(bytes, Layout<Rec>::kSize);
  Layout<Rec>::Fields(win16::FieldReader{in}, r);
  return r;
}

// Layout<Rec>::kSize bytes; what no field covers is zero.
template <class Rec>
void Encode(const Rec &r, uint8_t *bytes) {
  std::memset(bytes, 0, Layout<Rec>::kSize);
  Layout<Rec>::Fields(win16::FieldWriter{bytes}, r);
}

// ---- Data files (.DBF) ----

// The file header; the field descriptors follow it, ended by kDescriptorsEnd,
// and the records follow them. The file ends with kDataFileEnd.
struct DbfHeader {
  uint8_t version = 0;
  uint8_t year = 0;  // date of the last update, the year counted from 1900
  uint8_t month = 0;
  uint8_t day = 0;
  uint32_t record_count = 0;
  uint16_t header_length = 0;  // this header, the descriptors and their end mark
  uint16_t record_length = 0;  // the deletion flag and every field
  uint8_t table_flags = 0;     // Visual FoxPro: 0x02 when the table has a memo file
};
template <>
struct Layout<DbfHeader> {
  static constexpr size_t kSize = 32;
  // The bytes the header's update after appending rewrites: the date and the
  // record count.
  static constexpr size_t kUpdateAt = 1, kUpdateSize = 7;
  template <class Io, class R>
  static void Fields(const Io &io, R &h) {
    io.U8(0, h.version);
    io.U8(1, h.year);
    io.U8(2, h.month);
    io.U8(3, h.day);
    io.U32(4, h.record_count);
    io.U16(8, h.header_length);
    io.U16(10, h.record_length);
    io.U8(28, h.table_flags);
  }
};

// One field descriptor. A character field wider than 255 keeps the high byte
// of its width in the decimals byte.
struct FieldDescriptor {
  std::string name;  // at most 10 characters
  uint8_t type = 0;
  uint32_t displacement = 0;  // the field's place in the record
  uint8_t width = 0;
  uint8_t decimals = 0;
};
template <>
struct Layout<FieldDescriptor> {
  static constexpr size_t kSize = 32;
  static constexpr size_t kNameMax = 10;
  template <class Io, class R>
  static void Fields(const Io &io, R &f) {
    io.Text(0, f.name, kNameMax);
    io.U8(11, f.type);
    io.U32(12, f.displacement);
    io.U8(16, f.width);
    io.U8(17, f.decimals);
  }
};

constexpr uint8_t kDescriptorsEnd = 0x0D;
constexpr uint8_t kDataFileEnd = 0x1A;

// ---- Memo files (.DBT, .FPT) ----
// A memo file is a run of blocks; the header fills the first 512 bytes, and
// a record's memo field holds the number of the memo's first block.

constexpr uint32_t kMemoHeaderSize = 512;
// Each form's header begins with the number of the first free block, the
// one field rewritten as memos are added.
constexpr size_t kNextBlockSize = 4;

// dBASE III (and Clipper): blocks of 512 bytes, each memo ended by two
// kMemoEnd bytes.
struct Db3MemoHeader {
  uint32_t next_block = 0;  // the first block behind every memo
  uint8_t version = 0;      // 0x03
};
template <>
struct Layout<Db3MemoHeader> {
  static constexpr size_t kSize = kMemoHeaderSize;
  template <class Io, class R>
  static void Fields(const Io &io, R &h) {
    io.U32(0, h.next_block);
    io.U8(16, h.version);
  }
};

// dBASE IV: the block size is stored (0 read as 512); each memo starts with
// a Db4MemoBlock.
struct Db4MemoHeader {
  uint32_t next_block = 0;
  std::string name;  // the data file's name without its extension, at most 8 characters
  uint16_t block_size = 0;
};
template <>
struct Layout<Db4MemoHeader> {
  static constexpr size_t kSize = kMemoHeaderSize;
  template <class Io, class R>
  static void Fields(const Io &io, R &h) {
    io.U32(0, h.next_block);
    io.Text(8, h.name, 8);
    io.U16(20, h.block_size);
  }
};

struct Db4MemoBlock {
  uint32_t mark = 0;    // kDb4MemoMark: the bytes FF FF 08 00
  uint32_t length = 0;  // of the text and these 8 bytes
};
template <>
struct Layout<Db4MemoBlock> {
  static constexpr size_t kSize = 8;
  template <class Io, class R>
  static void Fields(const Io &io, R &b) {
    io.U32(0, b.mark);
    io.U32(4, b.length);
  }
};
constexpr uint32_t kDb4MemoMark = 0x0008FFFF;

// FoxPro: everything big-endian; each memo starts with a FoxMemoBlock.
struct FoxMemoHeader {
  uint32_t next_block = 0;
  uint16_t block_size = 0;
};
template <>
struct Layout<FoxMemoHeader> {
  static constexpr size_t kSize = kMemoHeaderSize;
  template <class Io, class R>
  static void Fields(const Io &io, R &h) {
    io.Be32(0, h.next_block);
    io.Be16(6, h.block_size);
  }
};

struct FoxMemoBlock {
  uint32_t type = 0;    // kFoxMemoText for a text
  uint32_t length = 0;  // of the text alone
};
template <>
struct Layout<FoxMemoBlock> {
  static constexpr size_t kSize = 8;
  template <class Io, class R>
  static void Fields(const Io &io, R &b) {
    io.Be32(0, b.type);
    io.Be32(4, b.length);
  }
};
constexpr uint32_t kFoxMemoText = 1;

constexpr uint8_t kMemoEnd = 0x1A;

// ---- FoxPro indexes (.CDX, .IDX) ----
// A compound index (.CDX) starts with the header of its tag directory, an
// index whose keys are the tag names and whose record numbers are the offsets
// of the tags' own headers. A compact header is followed by a pool of
// kFoxHeaderSize bytes holding the key expression and then the FOR
// expression, each zero-terminated.

constexpr uint32_t kFoxHeaderSize = 512;
constexpr uint32_t kFoxPageSize = 512;

struct FoxIndexHeader {
  uint32_t root = 0;  // offset of the root node
  uint16_t key_length = 0;
  uint8_t options = 0;  // kFox* bits below
  // A plain (not compact) index: the expressions in place.
  std::string expr;
  std::string filter;
  // A compact index: the sort order (1 descending) and the FOR expression's length.
  uint16_t descending = 0;
  uint16_t filter_length = 0;
};
template <>
struct Layout<FoxIndexHeader> {
  static constexpr size_t kSize = kFoxHeaderSize;
  template <class Io, class R>
  static void Fields(const Io &io, R &h) {
    io.U32(0, h.root);
    io.U16(12, h.key_length);
    io.U8(14, h.options);
    io.Text(16, h.expr, 220);
    io.Text(236, h.filter, 220);
    io.U16(502, h.descending);
    io.U16(506, h.filter_length);
  }
};
constexpr uint8_t kFoxUnique = 0x01;
constexpr uint8_t kFoxHasFilter = 0x08;
constexpr uint8_t kFoxCompact = 0x20;
constexpr uint8_t kFoxCompound = 0x40;

// The start of every node. An interior node's entries follow it: each the
// key, then the record number and the child node's offset (Be32 both).
struct FoxNode {
  uint16_t attributes = 0;  // kFoxLeaf when the node is a leaf
  uint16_t key_count = 0;
  uint32_t left = 0;
  uint32_t right = 0;  // kFoxNoNode at the right end of a level
};
template <>
struct Layout<FoxNode> {
  static constexpr size_t kSize = 12;
  template <class Io, class R>
  static void Fields(const Io &io, R &n) {
    io.U16(0, n.attributes);
    io.U16(2, n.key_count);
    io.U32(4, n.left);
    io.U32(8, n.right);
  }
};
constexpr uint16_t kFoxLeaf = 0x02;
constexpr uint32_t kFoxNoNode = 0xFFFFFFFFu;

// A leaf node of a compact index. Its entries follow, entry_width bytes each:
// from the low bits, the record number, the count of bytes shared with the
// previous key and the count of trailing blanks left out. The keys' stored
// bytes are packed from the end of the node towards the entries.
struct FoxLeafNode : FoxNode {
  uint16_t free_space = 0;
  uint32_t record_mask = 0;
  uint8_t duplicate_mask = 0;
  uint8_t trail_mask = 0;
  uint8_t record_bits = 0;
  uint8_t duplicate_bits = 0;
  uint8_t trail_bits = 0;
  uint8_t entry_width = 0;
};
template <>
struct Layout<FoxLeafNode> {
  static constexpr size_t kSize = 24;
  template <class Io, class R>
  static void Fields(const Io &io, R &n) {
    Layout<FoxNode>::Fields(io, n);
    io.U16(12, n.free_space);
    io.U32(14, n.record_mask);
    io.U8(18, n.duplicate_mask);
    io.U8(19, n.trail_mask);
    io.U8(20, n.record_bits);
    io.U8(21, n.duplicate_bits);
    io.U8(22, n.trail_bits);
    io.U8(23, n.entry_width);
  }
};

// ---- dBASE IV multiple indexes (.MDX) ----
// The file header, then the tag table: one entry per tag, each pointing at
// the tag's header page.

constexpr uint32_t kMdxPageSize = 512;

struct MdxHeader {
  uint8_t max_tags = 0;
  uint8_t tag_entry_length = 0;  // 0 read as 32
  uint16_t tag_count = 0;
};
template <>
struct Layout<MdxHeader> {
  static constexpr size_t kSize = 544;  // where the tag table starts
  template <class Io, class R>
  static void Fields(const Io &io, R &h) {
    io.U8(25, h.max_tags);
    io.U8(26, h.tag_entry_length);
    io.U16(28, h.tag_count);
  }
};

struct MdxTagEntry {
  uint32_t header_page = 0;  // in pages of kMdxPageSize
  std::string name;
};
template <>
struct Layout<MdxTagEntry> {
  static constexpr size_t kSize = 21;  // the shortest entry the library accepts
  template <class Io, class R>
  static void Fields(const Io &io, R &e) {
    io.U32(0, e.header_page);
    io.Text(4, e.name, 11);
  }
};

struct MdxTagHeader {
  uint8_t key_format = 0;  // 0x08: descending
  uint16_t unique = 0;
  std::string expr;
  std::string filter;
};
template <>
struct Layout<MdxTagHeader> {
  static constexpr size_t kSize = kMdxPageSize;
  template <class Io, class R>
  static void Fields(const Io &io, R &h) {
    io.U8(8, h.key_format);
    io.U16(22, h.unique);
    io.Text(24, h.expr, 220);
    io.Text(246, h.filter, 220);
  }
};

// ---- Clipper indexes (.NTX) ----

constexpr uint32_t kNtxPageSize = 1024;

struct NtxHeader {
  uint16_t signature = 0;  // 3, 6 or 7
  uint32_t root = 0;       // offset of the root page
  uint16_t item_size = 0;  // the key and 8 bytes
  uint16_t key_size = 0;
  std::string expr;
  uint16_t unique = 0;
  std::string filter;
};
template <>
struct Layout<NtxHeader> {
  static constexpr size_t kSize = kNtxPageSize;
  template <class Io, class R>
  static void Fields(const Io &io, R &h) {
    io.U16(0, h.signature);
    io.U32(4, h.root);
    io.U16(12, h.item_size);
    io.U16(14, h.key_size);
    io.Text(22, h.expr, 256);
    io.U16(278, h.unique);
    io.Text(282, h.filter, 256);
  }
};

// ---- dBASE III indexes (.NDX) ----

constexpr uint32_t kNdxPageSize = 512;

struct NdxHeader {
  uint32_t root = 0;  // page number of the root page
  uint16_t key_length = 0;
  uint16_t keys_per_page = 0;
  uint16_t key_type = 0;      // 0 character, 1 numeric
  uint16_t group_length = 0;  // one key entry: the key and 8 bytes, rounded up
  uint16_t unique = 0;
  std::string expr;
};
template <>
struct Layout<NdxHeader> {
  static constexpr size_t kSize = kNdxPageSize;
  template <class Io, class R>
  static void Fields(const Io &io, R &h) {
    io.U32(0, h.root);
    io.U16(12, h.key_length);
    io.U16(14, h.keys_per_page);
    io.U16(16, h.key_type);
    io.U16(18, h.group_length);
    io.U16(22, h.unique);
    io.Text(24, h.expr, 488);
  }
};

}  // namespace xbase4

#endif  // XBASE_LAYOUT_H
