// The string allocator (8-bit BSTRs) and the VARIANT calls.
#include <ole2/testing.h>
#include <win16/guard.h>

#include <cstddef>
#include <cstring>
#include <unordered_set>

#include "internal.h"

static_assert(sizeof(VARIANT) == 16, "a VARIANT is 16 bytes");
// The type and three reserved words take two bytes each, 8 in all.
static_assert(offsetof(VARIANT, lVal) == 8, "a VARIANT's value follows its type and three reserved words");

namespace ole2 {
namespace {

// Each string is one block: its length (32 bits), its characters, a zero.
constexpr size_t kLengthBytes = 4;

// Holds the character pointers callers see, not the block starts. A pointer can thus be looked up
// without reading the memory it points to.
std::unordered_set<BSTR> &LiveStrings() {
  static std::unordered_set<BSTR> strings;
  return strings;
}

char *BlockOf(BSTR s) { return s - kLengthBytes; }

// Null when memory is short. For "abc" the block has 4 + 3 + 1 = 8 bytes and the returned pointer
// is at offset 4. The text is copied by length, so zeros inside it survive.
BSTR AllocString(const char *text, UINT length) noexcept {
  char *block = static_cast<char *>(::operator new(kLengthBytes + length + 1u, std::nothrow));
  if (!block) return nullptr;
  BSTR s = block + kLengthBytes;
  try {
    LiveStrings().insert(s);
  } catch (...) {
    ::operator delete(block);
    return nullptr;
  }
  const ULONG stored = length;
  std::memcpy(block, &stored, kLengthBytes);
  std::memcpy(s, text, length);
  s[length] = 0;
  return s;
}

// Only for a live string, since it reads the four bytes before the pointer; SysStringLen checks
// that first.
UINT LengthOf(BSTR s) {
  ULONG length;
  std::memcpy(&length, BlockOf(s), kLengthBytes);
  return static_cast<UINT>(length);
}

// The types VariantClear knows how to give up. A new type that owns something needs its release
// there and its duplication in VariantCopy.
bool Clearable(VARTYPE vt) {
  switch (vt) {
    case VT_EMPTY:
    case VT_I2:
    case VT_I4:
    case VT_R4:
    case VT_BSTR:
    case VT_DISPATCH:
    case VT_BOOL:
      return true;
    default:
      return false;
  }
}

}  // namespace
}  // namespace ole2

using namespace ole2;

extern "C" {

BSTR WINAPI SysAllocString(LPCOLESTR text) {
  return win16::Guarded(BSTR{nullptr}, [&] {
    if (!text) return BSTR{nullptr};
    size_t length = std::strlen(text);
    // A 16-bit string holds at most 65535 characters.
    if (length > 0xFFFF) return BSTR{nullptr};
    return AllocString(text, static_cast<UINT>(length));
  });
}

void WINAPI SysFreeString(BSTR s) {
  win16::Guarded([&] {
    // Only a pointer found in the set is freed, and it leaves the set in the same step.
    if (s && LiveStrings().erase(s)) ::operator delete(BlockOf(s));
  });
}

UINT WINAPI SysStringLen(BSTR s) {
  return win16::Guarded(UINT{0}, [&] { return s && LiveStrings().count(s) ? LengthOf(s) : UINT{0}; });
}

DWORD WINAPI Ole2StringCount(void) {
  return win16::Guarded(DWORD{0}, [] { return static_cast<DWORD>(LiveStrings().size()); });
}

// Zeroing makes the type VT_EMPTY. Nothing held before is released, so a variant in use goes
// through VariantClear instead.
void WINAPI VariantInit(VARIANT *v) {
  win16::Guarded([&] {
    if (v) std::memset(v, 0, sizeof *v);
  });
}

HRESULT WINAPI VariantClear(VARIANT *v) {
  return win16::Guarded(E_INVALIDARG, [&] {
    if (!v) return E_INVALIDARG;
    if (!Clearable(v->vt)) return DISP_E_BADVARTYPE;
    if (v->vt == VT_BSTR) SysFreeString(v->bstrVal);
    if (v->vt == VT_DISPATCH && v->pdispVal) v->pdispVal->lpVtbl->Release(v->pdispVal);
    // Emptying the variant afterwards makes a second VariantClear do nothing.
    VariantInit(v);
    return S_OK;
  });
}

HRESULT WINAPI VariantCopy(VARIANT *dest, const VARIANT *src) {
  return win16::Guarded(E_OUTOFMEMORY, [&] {
    if (!dest || !src) return E_INVALIDARG;
    if (!Clearable(src->vt)) return DISP_E_BADVARTYPE;
    // Has to come before the clearing below, which would otherwise destroy the source.
    if (dest == src) return S_OK;
    // The old value goes first, so dest is left VT_EMPTY if copying the string then runs out of
    // memory.
    HRESULT cleared = VariantClear(dest);
    if (FAILED(cleared)) return cleared;
    VARIANT copy = *src;
    if (copy.vt == VT_BSTR && copy.bstrVal) {
      copy.bstrVal = AllocString(src->bstrVal, SysStringLen(src->bstrVal));
      if (!copy.bstrVal) return E_OUTOFMEMORY;
    }
    // Both variants now hold the object, and each will release it once.
    if (copy.vt == VT_DISPATCH && copy.pdispVal) copy.pdispVal->lpVtbl->AddRef(copy.pdispVal);
    *dest = copy;
    return S_OK;
  });
}

}  // extern "C"
