// KEYFEED: a key text read into keys, then typed into the focus window
// through the Windows layer's input, and the record of every call.
#include <keyfeed/testing.h>
#include <win16.h>
#include <win16/guard.h>
#include <win16/testing.h>

#include <string_view>
#include <vector>

HINSTANCE module_instance = 0;

namespace {

// A character (WM_CHAR), or a key pressed and released (its virtual key).
struct Key {
  bool character;
  WORD code;
};

// The keys of the text; false for a brace out of place or an unknown name.
bool Read(std::string_view text, std::vector<Key> *keys) {
  for (size_t i = 0; i < text.size();) {
    char c = text[i];
    if (c == '}') return false;
    if (c != '{') {
      keys->push_back({true, static_cast<BYTE>(c)});
      ++i;
      continue;
    }
    // The name runs to the next closing brace after its first character, so
    // that "{}}" names the closing brace.
    size_t close = text.find('}', i + 2);
    if (close == std::string_view::npos) return false;
    std::string_view name = text.substr(i + 1, close - i - 1);
    auto is = [&](std::string_view word) {
      if (name.size() != word.size()) return false;
      for (size_t k = 0; k < word.size(); ++k)
        if ((name[k] | 0x20) != word[k]) return false;
      return true;
    };
    if (name == "{" || name == "}")
      keys->push_back({true, static_cast<BYTE>(name[0])});
    else if (is("up"))
      keys->push_back({false, VK_UP});
    else if (is("down"))
      keys->push_back({false, VK_DOWN});
    else
      return false;
    i = close + 1;
  }
  return true;
}

struct Call {
  std::string keys;
  HWND window;
  INT16 number;
  INT16 result;
};
std::vector<Call> record;

constexpr DWORD kKeyDown = 1;           // repeat count 1
constexpr DWORD kKeyUp = 0xC0000001;    // released, previously down

}  // namespace

extern "C" {

INT16 WINAPI LibMain(HINSTANCE instance, WORD, WORD, LPSTR) {
  return win16::Guarded(INT16{0}, [&] {
    module_instance = instance;
    return INT16{1};
  });
}

INT16 WINAPI FEEDKEYS(LPCSTR keys, INT16 number) {
  return win16::Guarded(INT16{0}, [&] {
    HWND focus = GetFocus();
    // Recorded before anything is typed, so that a call is never typed and
    // left out of the record.
    Call &call = record.emplace_back(Call{keys ? keys : "", focus, number, 0});
    std::vector<Key> parsed;
    if (!keys || !focus || !Read(keys, &parsed)) return INT16{0};
    for (const Key &k : parsed) {
      if (k.character) {
        Win16InjectKey(WM_CHAR, k.code, kKeyDown, HC_ACTION);
      } else {
        Win16InjectKey(WM_KEYDOWN, k.code, kKeyDown, HC_ACTION);
        Win16InjectKey(WM_KEYUP, k.code, kKeyUp, HC_ACTION);
      }
    }
    return call.result = 1;
  });
}

LPCSTR WINAPI TYPEDKEYS(DWORD index, HWND *window, INT16 *number, INT16 *result) {
  return win16::Guarded(LPCSTR{nullptr}, [&]() -> LPCSTR {
    if (index >= record.size()) return nullptr;
    const Call &c = record[index];
    if (window) *window = c.window;
    if (number) *number = c.number;
    if (result) *result = c.result;
    return c.keys.c_str();
  });
}

void WINAPI FORGETTYPEDKEYS(void) {
  win16::Guarded([] { record.clear(); });
}

}  // extern "C"
