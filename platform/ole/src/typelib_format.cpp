/*
 * Converts between the bytes of a type library file and a LibraryDesc. Decoder and Encoder offer
 * the same field operations, so one set of Visit templates walks the layout in either direction
 * and both sides agree on the order of fields. Decode checks the magic and the version, walks the
 * fields and lets Validate judge the outcome. Encode does no checking, so its input has to have
 * passed Validate beforehand.
 */
#include "typelib_format.h"

#include <win16/bytes.h>

#include <cstring>
#include <set>

namespace ole2 {
namespace {

// Reads fields into a description. The first short read fails the reader,
// after which every field reads as zero and every list as empty.
class Decoder {
 public:
  Decoder(const uint8_t *bytes, size_t size) : r_(bytes, size) {}
  win16::ByteReader &reader() { return r_; }

  void U8(BYTE &v) { v = r_.U8(); }
  void U16(WORD &v) { v = r_.U16(); }
  void U32(DWORD &v) { v = r_.U32(); }
  void I32(LONG &v) { v = r_.I32(); }
  // On a short read the target keeps what it had, which in a fresh description is zeros.
  void Bytes(BYTE *v, size_t n) {
    if (const uint8_t *p = r_.Bytes(n)) std::memcpy(v, p, n);
  }
  void Name(std::string &s) {
    BYTE length = r_.U8();
    if (const uint8_t *p = r_.Bytes(length)) s.assign(reinterpret_cast<const char *>(p), length);
  }
  // A list of count elements, each read by visit; the count is 8 or 16 bits.
  template <class Count, class T, class Visit>
  void List(std::vector<T> &items, Visit visit) {
    Count count = 0;
    if constexpr (sizeof(Count) == 1) {
      count = r_.U8();
    } else {
      count = r_.U16();
    }
    // Every element takes at least one byte, so a count beyond the bytes
    // left is refused before anything is allocated for it.
    if (count > r_.remaining()) {
      r_.Fail();
      return;
    }
    // Each element is added empty and then filled in place. The check of ok() ends the list at the
    // first short read, instead of adding empty elements up to the count.
    for (Count i = 0; i < count && r_.ok(); ++i) visit(*this, items.emplace_back());
  }

 private:
  win16::ByteReader r_;
};

class Encoder {
 public:
  explicit Encoder(std::vector<uint8_t> &out) : w_(out) {}

  void U8(BYTE v) { w_.U8(v); }
  void U16(WORD v) { w_.U16(v); }
  void U32(DWORD v) { w_.U32(v); }
  void I32(LONG v) { w_.I32(v); }
  void Bytes(const BYTE *v, size_t n) { w_.Bytes(v, n); }
  void Name(const std::string &s) {
    // The length has one byte, so 255 characters is the most it can express; CheckName holds names
    // to that.
    w_.U8(static_cast<BYTE>(s.size()));
    w_.Bytes(s.data(), s.size());
  }
  template <class Count, class T, class Visit>
  void List(const std::vector<T> &items, Visit visit) {
    if constexpr (sizeof(Count) == 1) {
      // The casts here rely on Validate's limits on interfaces, methods and arguments.
      w_.U8(static_cast<BYTE>(items.size()));
    } else {
      w_.U16(static_cast<WORD>(items.size()));
    }
    for (const T &item : items) visit(*this, item);
  }

 private:
  win16::ByteWriter w_;
};

// The file's fields, in file order: the one description of its layout.
template <class Io, class G>
void VisitGuid(Io &io, G &g) {
  // G is GUID when decoding and const GUID when encoding, and the same holds for the other
  // visitors' types. Going field by field keeps the file independent of the structure's layout in
  // memory.
  io.U32(g.Data1);
  io.U16(g.Data2);
  io.U16(g.Data3);
  io.Bytes(g.Data4, sizeof g.Data4);
}

template <class Io, class M>
void VisitMethod(Io &io, M &m) {
  io.I32(m.memid);
  io.Name(m.name);
  io.U16(m.result);
  // BYTE selects the 8-bit count of the format; the lists of methods and interfaces use WORD for
  // 16 bits.
  io.template List<BYTE>(m.arguments, [](Io &io, auto &vt) { io.U16(vt); });
}

template <class Io, class I>
void VisitInterface(Io &io, I &itf) {
  VisitGuid(io, itf.iid);
  io.Name(itf.name);
  io.template List<WORD>(itf.methods, [](Io &io, auto &m) { VisitMethod(io, m); });
}

template <class Io, class L>
void VisitLibrary(Io &io, L &lib) {
  // Has to stay the first field, since Decode reads the version on its own from this place before
  // walking the rest.
  io.U16(lib.format);
  VisitGuid(io, lib.libid);
  io.U16(lib.major);
  io.U16(lib.minor);
  io.U32(lib.lcid);
  io.Name(lib.name);
  io.template List<WORD>(lib.interfaces, [](Io &io, auto &itf) { VisitInterface(io, itf); });
}

// Returns an empty string for a good name. A zero inside is refused because lookups compare names
// as C strings and would see only the part before it.
std::string CheckName(const std::string &name, const char *what) {
  if (name.empty() || name.size() > 255) return std::string(what) + " name must be 1 to 255 characters";
  if (name.find('\0') != std::string::npos) return std::string(what) + " name holds a zero";
  return {};
}

// Changes ASCII letters only, 'a' (97) becoming 'A' (65); other bytes stay as they are whatever
// the locale.
std::string Upper(const std::string &s) {
  std::string out = s;
  for (char &c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return out;
}

}  // namespace

// Has to agree with the switch in CallWith, whose default passes an argument as IDispatch *. A
// type accepted here without a case there would be passed as a pointer.
bool IsArgumentType(VARTYPE vt) {
  return vt == VT_I2 || vt == VT_I4 || vt == VT_BOOL || vt == VT_BSTR || vt == VT_DISPATCH;
}

// The same bond ties this to CallMethod, which treats a result other than VT_EMPTY and VT_I4 as 16
// bits wide.
bool IsResultType(VARTYPE vt) { return vt == VT_EMPTY || vt == VT_I2 || vt == VT_I4 || vt == VT_BOOL; }

std::string Validate(const LibraryDesc &lib) {
  if (std::string e = CheckName(lib.name, "the library"); !e.empty()) return e;
  if (lib.interfaces.size() > 0xFFFF) return "too many interfaces";
  std::set<std::string> iids;
  for (const InterfaceDesc &itf : lib.interfaces) {
    if (std::string e = CheckName(itf.name, "an interface"); !e.empty()) return e;
    // A GUID has no padding, so its 16 raw bytes serve as the key.
    if (!iids.insert(std::string(reinterpret_cast<const char *>(&itf.iid), sizeof itf.iid)).second)
      return "interface " + itf.name + ": its identifier is taken";
    // At most 65532 methods: the last, at index 65531, takes slot 65534, which still fits a WORD.
    if (itf.methods.size() > 0xFFFF - kFirstMethodSlot) return "interface " + itf.name + ": too many methods";
    std::set<MEMBERID> memids;
    std::set<std::string> names;
    for (const MethodDesc &m : itf.methods) {
      std::string where = "method " + itf.name + "." + m.name;
      if (std::string e = CheckName(m.name, "a method"); !e.empty()) return "interface " + itf.name + ": " + e;
      if (m.memid == DISPID_UNKNOWN) return where + ": the member identifier -1 stands for none";
      if (!memids.insert(m.memid).second) return where + ": its member identifier is taken";
      if (!names.insert(Upper(m.name)).second) return where + ": the name is taken";
      if (!IsResultType(m.result)) return where + ": result type " + std::to_string(m.result) + " is not supported";
      if (m.arguments.size() > kMaxArguments) return where + ": too many arguments";
      for (VARTYPE vt : m.arguments)
        if (!IsArgumentType(vt)) return where + ": argument type " + std::to_string(vt) + " is not supported";
    }
  }
  return {};
}

HRESULT Decode(const uint8_t *bytes, size_t size, LibraryDesc &lib) {
  // Clears what a reused description held, as the lists are only appended to. After a failure lib
  // may be partly filled.
  lib = LibraryDesc{};
  if (size < sizeof kTypeLibMagic || std::memcmp(bytes, kTypeLibMagic, sizeof kTypeLibMagic) != 0)
    return TYPE_E_UNSUPFORMAT;
  Decoder io(bytes + sizeof kTypeLibMagic, size - sizeof kTypeLibMagic);
  io.U16(lib.format);
  if (!io.reader().ok() || lib.format != kTypeLibFormat) return TYPE_E_UNSUPFORMAT;
  // The version was only a look ahead; going back to the first byte after the magic lets
  // VisitLibrary read it again as its first field.
  if (!io.reader().Seek(0)) return TYPE_E_INVDATAREAD;
  VisitLibrary(io, lib);
  if (!io.reader().ok() || !io.reader().at_end() || !Validate(lib).empty()) return TYPE_E_INVDATAREAD;
  return S_OK;
}

std::vector<uint8_t> Encode(const LibraryDesc &lib) {
  // The magic lies outside VisitLibrary: it is written here and skipped by hand in Decode.
  std::vector<uint8_t> out(kTypeLibMagic, kTypeLibMagic + sizeof kTypeLibMagic);
  Encoder io(out);
  VisitLibrary(io, lib);
  return out;
}

}  // namespace ole2
