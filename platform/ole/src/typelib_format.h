// The type library file, little-endian, field by field:
//
//   library    "QTLB", format version (16 bits, 1), identifier (GUID),
//              major and minor version (16 bits each), locale (32 bits),
//              name, interface count (16 bits), the interfaces
//   interface  identifier (GUID), name, method count (16 bits), the methods
//   method     member identifier (32 bits), name, result type (16 bits),
//              argument count (8 bits), argument types (16 bits each)
//   GUID       Data1 (32 bits), Data2, Data3 (16 bits each), Data4 (8 bytes)
//   name       length (8 bits, 1 to 255), the characters, no terminator
//
// Each interface derives from IUnknown: its methods take slots 3, 4, ... of
// its table in file order. The layout is written down once, in Visit, and
// walked either to decode file bytes or to encode a description; the reader
// checks every count and length against the bytes it was given and refuses
// trailing bytes, and Validate holds what a library must be beyond its bytes.
#pragma once
#include <ole2.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace ole2 {

constexpr char kTypeLibMagic[4] = {'Q', 'T', 'L', 'B'};
constexpr WORD kTypeLibFormat = 1;
// A type library is read whole; one 16-bit segment holds the largest.
constexpr size_t kMaxTypeLibBytes = 0xFFFF;
// The standard dispatch object calls methods of at most this many arguments.
constexpr size_t kMaxArguments = 2;
// IUnknown's three slots come before the first method.
constexpr WORD kFirstMethodSlot = 3;

struct MethodDesc {
  MEMBERID memid = 0;
  std::string name;
  VARTYPE result = VT_EMPTY;
  std::vector<VARTYPE> arguments;
};

struct InterfaceDesc {
  IID iid{};
  std::string name;
  std::vector<MethodDesc> methods;
};

struct LibraryDesc {
  WORD format = kTypeLibFormat;
  GUID libid{};
  WORD major = 0;
  WORD minor = 0;
  LCID lcid = 0;
  std::string name;
  std::vector<InterfaceDesc> interfaces;
};

// Argument and result types the standard dispatch object can pass.
bool IsArgumentType(VARTYPE vt);
bool IsResultType(VARTYPE vt);

// Empty when the description is a sound library; else what is wrong with it.
// Names are 1 to 255 characters without a zero; interface identifiers are
// distinct, and so are the member identifiers (never DISPID_UNKNOWN) and
// names (regardless of ASCII case) within an interface.
std::string Validate(const LibraryDesc &lib);

// S_OK, TYPE_E_UNSUPFORMAT (not this format or version) or TYPE_E_INVDATAREAD
// (cut short, trailing bytes, or refused by Validate). May throw
// std::bad_alloc.
HRESULT Decode(const uint8_t *bytes, size_t size, LibraryDesc &lib);
// The file bytes of a library that Validate accepts.
std::vector<uint8_t> Encode(const LibraryDesc &lib);

}  // namespace ole2
