// List boxes and combo boxes: items with data, sorted insertion (case does
// not count), prefix and exact search with wrap-around, selection, and the
// notifications of selections the user makes.
#include <algorithm>
#include <cstring>

#include "window_internal.h"

namespace win16 {
namespace {

// Item indexes travel in 16-bit results, so a list holds at most this many.
constexpr size_t kMaxItems = 0x7FFF;

// In a multiple-selection list box the selected flag says whether the item is chosen; in single
// selection the flag is not consulted, and List::cur alone decides. The data value is the caller's
// own and is only stored and handed back.
struct Item {
  std::string text;
  LPARAM data = 0;
  bool selected = false;
};

// The item store behind both controls; the window procedures translate messages into these calls
// and pass the results back as they are. Between calls cur is either -1 or a valid index, so code
// that changes items must adjust cur in the same step.
struct List {
  std::vector<Item> items;
  int cur = -1;  // the selection (single selection) or the caret (multiple)
  int top = 0;
  std::vector<INT16> tabs;

  // A negative index converted to the unsigned WPARAM becomes a large number, so this one
  // comparison rejects it as well as indexes past the end, and rejects everything when the list is
  // empty.
  bool Valid(WPARAM index) const { return static_cast<size_t>(index) < items.size(); }

  // The position must be at most items.size(), which each caller ensures. The text is copied into
  // the item, so the caller's buffer may go away afterwards, and a null text becomes an empty
  // string.
  LRESULT Insert(size_t at, const char *text) {
    if (items.size() >= kMaxItems) return LB_ERRSPACE;
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(at), Item{text ? text : "", 0, false});
    // Keeps cur on the same item: with cur 2, an insertion at 0 or at 2 makes it 3, while one at 3
    // leaves it. No selection stays -1, since -1 is below any position.
    if (cur >= static_cast<int>(at)) ++cur;
    return static_cast<LRESULT>(at);
  }

  // Before the first item that sorts after the text.
  LRESULT InsertSorted(const char *text) {
    const char *t = text ? text : "";
    // The binary search relies on the items already being in order under CompareNoCase. An equal
    // text goes after the ones present: "b" added to "a", "B", "c" lands at index 2.
    auto it = std::upper_bound(items.begin(), items.end(), t,
                               [](const char *a, const Item &b) { return CompareNoCase(a, b.text.c_str()) < 0; });
    return Insert(static_cast<size_t>(it - items.begin()), t);
  }

  // LB_ADDSTRING and CB_ADDSTRING: sorted or at the end.
  LRESULT Add(bool sorted, LPARAM text) {
    auto *t = reinterpret_cast<LPCSTR>(text);
    return sorted ? InsertSorted(t) : Insert(items.size(), t);
  }

  // LB_INSERTSTRING and CB_INSERTSTRING: at the index, -1 for the end.
  LRESULT InsertAt(WPARAM index, LPARAM text) {
    // Only the low 16 bits count, so 0xFFFF also means the end. No real index is lost by this,
    // because the item limit of 0x7FFF keeps indexes below that value.
    if (static_cast<INT16>(index) == -1) index = static_cast<WPARAM>(items.size());
    // An index equal to the count is allowed here, unlike in Valid, and appends.
    if (index > items.size()) return LB_ERR;
    return Insert(index, reinterpret_cast<LPCSTR>(text));
  }

  // Returns the number of items left, so 0 means the last one went, not that the call failed.
  LRESULT Delete(WPARAM index) {
    if (!Valid(index)) return LB_ERR;
    items.erase(items.begin() + index);
    // Deleting the current item leaves no selection rather than picking a neighbour. Deleting an
    // earlier one moves cur down with its item: with cur 3, deleting index 1 gives 2.
    if (cur == index) cur = -1;
    else if (cur > static_cast<int>(index)) --cur;
    return static_cast<LRESULT>(items.size());
  }

  // The tab stops are kept, since they belong to the control's layout and not to its contents.
  void Reset() {
    items.clear();
    cur = -1;
    top = 0;
  }

  // Searches after start (from the top when start is -1 or past the end),
  // wrapping around to start itself.
  LRESULT Find(WPARAM start, const char *text, bool exact) const {
    if (!text || items.empty()) return LB_ERR;
    size_t n = items.size(), len = std::strlen(text);
    // With three items, start 1 visits 2, 0, 1. Start 2 makes begin 3, which the modulo below
    // turns into 0, so the order is 0, 1, 2. In both cases start itself comes last and is found
    // only if no other item matches.
    size_t begin = static_cast<INT16>(start) < 0 || start >= n ? 0 : start + 1u;
    for (size_t k = 0; k < n; ++k) {
      size_t i = (begin + k) % n;
      const std::string &s = items[i].text;
      bool hit = exact ? CompareNoCase(s.c_str(), text) == 0
                       : s.size() >= len && CompareNoCase(s.substr(0, len).c_str(), text) == 0;
      if (hit) return static_cast<LRESULT>(i);
    }
    return LB_ERR;
  }

  // The buffer must have room for the length plus one byte, as the terminator is copied too while
  // the returned size leaves it out. No size is passed in, so callers ask for the text length
  // first.
  LRESULT GetText(WPARAM index, LPARAM buffer) const {
    if (!Valid(index) || !buffer) return LB_ERR;
    const std::string &s = items[index].text;
    std::memcpy(reinterpret_cast<char *>(buffer), s.c_str(), s.size() + 1);
    return static_cast<LRESULT>(s.size());
  }

  // The next item whose text begins with the character, after the
  // selection and wrapping around; -1 when none does.
  int TypeAhead(int ch) const {
    // A one-character string lets the prefix search do the matching.
    char key[2] = {static_cast<char>(ch), 0};
    // Starting after cur makes repeated presses of one key cycle through the items that share that
    // first character. If the current item is the only match, it is returned itself.
    LRESULT r = Find(cur < 0 ? static_cast<WPARAM>(-1) : static_cast<WPARAM>(cur), key, false);
    return r == LB_ERR ? -1 : static_cast<int>(r);
  }

  // Computes the target index of a navigation key without moving cur. The result is -1 for an
  // empty list or a key not listed, which the UserSelect functions take as nothing to do.
  int Step(WPARAM vk, int page) const {
    int n = static_cast<int>(items.size());
    if (n == 0) return -1;
    int c = cur < 0 ? 0 : cur;
    switch (vk) {
      case VK_UP: return std::max(c - 1, 0);
      // With no selection the first press picks item 0; stepping from the assumed position 0 would
      // skip to item 1.
      case VK_DOWN: return cur < 0 ? 0 : std::min(c + 1, n - 1);
      case VK_PRIOR: return std::max(c - page, 0);
      // Stops at the last item: from 8 with a page of 5 and ten items, the smaller of 13 and 9
      // gives 9.
      case VK_NEXT: return std::min(c + page, n - 1);
      case VK_HOME: return 0;
      case VK_END: return n - 1;
      default: return -1;
    }
  }
};

struct ListBoxState : ControlState {
  List list;
};

struct ComboState : ControlState {
  List list;
  TextSelection sel;
  UINT limit = 0xFFFF;
  bool dropped = false;
};

// Either style bit is enough, so extended selection is treated just like multiple selection
// throughout.
bool Multi(const Window *w) { return w->style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL); }

INT16 ItemHeight() { return SystemFont().height; }

// A selection the user makes: set through the control's own messages, then
// reported to the parent.
void UserSelectList(HWND h, int index) {
  Window *w = Win(h);
  if (!w || index < 0) return;
  if (Multi(w)) {
    // In a multiple-selection list the user's choice toggles the item, so choosing it twice
    // restores the earlier state.
    BOOL on = !SendMessage(h, LB_GETSEL, static_cast<WPARAM>(index), 0);
    SendMessage(h, LB_SETSEL, on, index);
  } else {
    // Choosing the item that is already current is no change, so the parent hears nothing.
    if (SendMessage(h, LB_GETCURSEL, 0, 0) == index) return;
    SendMessage(h, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
  }
  // The messages above may run application code that destroys the control, so the window is looked
  // up again instead of using the earlier pointer.
  if ((w = Win(h)) && (w->style & LBS_NOTIFY)) NotifyParent(h, LBN_SELCHANGE);
}

// Unlike the list box, the notification does not depend on a style bit.
void UserSelectCombo(HWND h, int index) {
  if (index < 0 || SendMessage(h, CB_GETCURSEL, 0, 0) == index) return;
  SendMessage(h, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  NotifyParent(h, CBN_SELCHANGE);
}

// The low two bits hold the combo kind as a number, not as separate flags: simple is 1, drop-down
// 2 and drop-down list 3. Testing a single bit would therefore confuse the kinds.
bool IsDropList(const Window *w) { return (w->style & 0x03) == CBS_DROPDOWNLIST; }

// Brings the window text in line with cur and selects all of it; with cur at -1 the text becomes
// empty. It must follow each change of cur that should be visible, and cur must be valid or
// negative by then.
void ShowItem(Window *w, ComboState &c) {
  w->text = c.list.cur >= 0 ? c.list.items[static_cast<size_t>(c.list.cur)].text : "";
  c.sel = {0, static_cast<WORD>(std::min<size_t>(w->text.size(), 0xFFFE))};
}

}  // namespace

namespace {
LRESULT ListBoxProcBody(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  Window *w = Win(h);
  if (!w) return 0;
  List &l = StateOf<ListBoxState>(w).list;
  bool multi = Multi(w);
  switch (msg) {
    case LB_ADDSTRING: return l.Add(w->style & LBS_SORT, lp);
    case LB_INSERTSTRING: return l.InsertAt(wp, lp);
    case LB_DELETESTRING: return l.Delete(wp);
    case LB_RESETCONTENT: l.Reset(); return LB_OKAY;
    case LB_SETSEL: {
      if (!multi) return LB_ERR;
      WORD index = LOWORD(lp);
      // An index of 0xFFFF applies the state to all items and leaves the caret where it was.
      if (index == 0xFFFF) {
        for (Item &i : l.items) i.selected = wp != 0;
        return LB_OKAY;
      }
      if (!l.Valid(index)) return LB_ERR;
      l.items[index].selected = wp != 0;
      // The caret follows the item even when it is being deselected.
      l.cur = index;
      return LB_OKAY;
    }
    case LB_SETCURSEL:
      if (multi) return LB_ERR;
      // Clearing the selection also answers LB_ERR, so that result alone does not tell a caller
      // that the request failed.
      if (static_cast<INT16>(wp) == -1) {
        l.cur = -1;
        return LB_ERR;
      }
      if (!l.Valid(wp)) return LB_ERR;
      l.cur = wp;
      return wp;
    case LB_GETSEL:
      if (!l.Valid(wp)) return LB_ERR;
      return multi ? l.items[wp].selected : l.cur == wp;
    case LB_GETCURSEL: return l.cur < 0 ? LB_ERR : l.cur;
    case LB_GETTEXT: return l.GetText(wp, lp);
    case LB_GETTEXTLEN: return l.Valid(wp) ? static_cast<LRESULT>(l.items[wp].text.size()) : LB_ERR;
    case LB_GETCOUNT: return static_cast<LRESULT>(l.items.size());
    case LB_SELECTSTRING: {
      if (multi) return LB_ERR;
      LRESULT i = l.Find(wp, reinterpret_cast<LPCSTR>(lp), false);
      if (i != LB_ERR) l.cur = static_cast<int>(i);
      return i;
    }
    case LB_GETTOPINDEX: return l.top;
    case LB_SETTOPINDEX:
      if (!l.Valid(wp)) return LB_ERR;
      l.top = wp;
      return LB_OKAY;
    case LB_FINDSTRING: return l.Find(wp, reinterpret_cast<LPCSTR>(lp), false);
    case LB_FINDSTRINGEXACT: return l.Find(wp, reinterpret_cast<LPCSTR>(lp), true);
    case LB_GETSELCOUNT:
      if (!multi) return LB_ERR;
      return std::count_if(l.items.begin(), l.items.end(), [](const Item &i) { return i.selected; });
    case LB_GETSELITEMS: {
      if (!multi) return LB_ERR;
      auto *out = reinterpret_cast<INT16 *>(lp);
      LRESULT n = 0;
      // The caller's capacity in wp bounds what is written: with items 1, 4 and 6 selected and
      // room for two, 1 and 4 are stored and 2 is returned. A null buffer gives 0.
      for (size_t i = 0; i < l.items.size() && n < wp && out; ++i)
        if (l.items[i].selected) out[n++] = static_cast<INT16>(i);
      return n;
    }
    case LB_SETTABSTOPS: {
      if (!(w->style & LBS_USETABSTOPS)) return FALSE;
      auto *stops = reinterpret_cast<const INT16 *>(lp);
      // A null pointer gives an empty range whatever count came with it, and so clears the stops.
      l.tabs.assign(stops, stops ? stops + wp : stops);
      return TRUE;
    }
    case LB_GETITEMDATA: return l.Valid(wp) ? l.items[wp].data : LB_ERR;
    case LB_SETITEMDATA:
      if (!l.Valid(wp)) return LB_ERR;
      l.items[wp].data = lp;
      return LB_OKAY;
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_LBUTTONDOWN: {
      // Turns the click into an item by whole rows: with a row height of 16 and top 3, y 40 is row
      // 2, hence item 5. A click below the last item takes the focus but selects nothing.
      int index = l.top + static_cast<INT16>(HIWORD(lp)) / ItemHeight();
      SetFocus(h);
      if (index >= 0 && static_cast<size_t>(index) < l.items.size()) UserSelectList(h, index);
      return 0;
    }
    case WM_LBUTTONDBLCLK:
      if (w->style & LBS_NOTIFY) NotifyParent(h, LBN_DBLCLK);
      return 0;
    case WM_KEYDOWN: {
      RECT c;
      GetClientRect(h, &c);
      // A page is the number of whole rows that fit in the client area, at least 1, so that the
      // page keys still move in a very low control.
      UserSelectList(h, l.Step(wp, std::max(1, c.bottom / ItemHeight())));
      return 0;
    }
    case WM_CHAR: UserSelectList(h, l.TypeAhead(wp)); return 0;
    default: return DefWindowProc(h, msg, wp, lp);
  }
}
}  // namespace

LRESULT CALLBACK ListBoxProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  return Guarded<LRESULT>(0, [&] { return ListBoxProcBody(h, msg, wp, lp); });
}

namespace {
LRESULT ComboBoxProcBody(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  Window *w = Win(h);
  if (!w) return 0;
  ComboState &c = StateOf<ComboState>(w);
  List &l = c.list;
  bool drop_list = IsDropList(w);
  switch (msg) {
    case CB_GETEDITSEL:
      if (drop_list) return CB_ERR;
      c.sel.Clamp(w->text.size());
      return MAKELONG(c.sel.start, c.sel.end);
    case CB_LIMITTEXT:
      if (drop_list) return CB_ERR;
      // A limit of 0 stands for the largest one, 0xFFFF, not for no typing at all.
      c.limit = wp ? wp : 0xFFFF;
      return TRUE;
    case CB_SETEDITSEL:
      if (drop_list) return CB_ERR;
      c.sel.Set(lp, w->text.size());
      return TRUE;
    case CB_ADDSTRING: return l.Add(w->style & CBS_SORT, lp);
    case CB_INSERTSTRING: return l.InsertAt(wp, lp);
    case CB_DELETESTRING: return l.Delete(wp);
    case CB_GETCOUNT: return static_cast<LRESULT>(l.items.size());
    case CB_GETCURSEL: return l.cur < 0 ? CB_ERR : l.cur;
    case CB_GETLBTEXT: return l.GetText(wp, lp);
    case CB_GETLBTEXTLEN: return l.Valid(wp) ? static_cast<LRESULT>(l.items[wp].text.size()) : CB_ERR;
    case CB_RESETCONTENT:
      l.Reset();
      // The displayed text and its selection are emptied with the list, since the text may show an
      // item that no longer exists.
      w->text.clear();
      c.sel = {};
      return CB_OKAY;
    case CB_FINDSTRING: return l.Find(wp, reinterpret_cast<LPCSTR>(lp), false);
    case CB_FINDSTRINGEXACT: return l.Find(wp, reinterpret_cast<LPCSTR>(lp), true);
    case CB_SELECTSTRING: {
      LRESULT i = l.Find(wp, reinterpret_cast<LPCSTR>(lp), false);
      if (i != CB_ERR) {
        l.cur = static_cast<int>(i);
        ShowItem(w, c);
      }
      return i;
    }
    case CB_SETCURSEL:
      // Both cases answer CB_ERR, but -1 clears the selection and the shown text, while an index
      // out of range changes nothing.
      if (static_cast<INT16>(wp) == -1 || !l.Valid(wp)) {
        if (static_cast<INT16>(wp) == -1) {
          l.cur = -1;
          ShowItem(w, c);
        }
        return CB_ERR;
      }
      l.cur = wp;
      ShowItem(w, c);
      return wp;
    case CB_SHOWDROPDOWN: c.dropped = wp != 0; return TRUE;
    case CB_GETITEMDATA: return l.Valid(wp) ? l.items[wp].data : CB_ERR;
    case CB_SETITEMDATA:
      if (!l.Valid(wp)) return CB_ERR;
      l.items[wp].data = lp;
      return CB_OKAY;
    case WM_SETTEXT:
      DefWindowProc(h, msg, wp, lp);
      // The old selection positions refer to the previous text, so they are reset once the new
      // text is in. The current list index is not touched.
      c.sel = {};
      return TRUE;
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS | (drop_list ? 0 : DLGC_HASSETSEL);
    case WM_KEYDOWN:
      if (wp == VK_UP || wp == VK_DOWN) UserSelectCombo(h, l.Step(wp, 1));
      return 0;
    case WM_CHAR:
      // A drop-down list uses the character to pick an item; the other kinds type it into their
      // text, and report an edit only when TypeChar returns true.
      if (drop_list) {
        UserSelectCombo(h, l.TypeAhead(wp));
      } else if (TypeChar(w->text, c.sel, c.limit, wp, 0)) {
        NotifyParent(h, CBN_EDITCHANGE);
      }
      return 0;
    default: return DefWindowProc(h, msg, wp, lp);
  }
}
}  // namespace

LRESULT CALLBACK ComboBoxProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  return Guarded<LRESULT>(0, [&] { return ComboBoxProcBody(h, msg, wp, lp); });
}

}  // namespace win16

using namespace win16;

extern "C" {

// Makes a choice on behalf of the user, with the same notifications as a click. TRUE means the
// index exists, even if it was already current and nothing changed. In a multiple-selection list
// box a second call on the same index deselects it.
BOOL WINAPI Win16SelectListItem(HWND ctl, INT16 index) {
  Window *w = Win(ctl);
  if (!w || index < 0) return FALSE;
  if (IsClass(w, "ListBox")) {
    if (index >= SendMessage(ctl, LB_GETCOUNT, 0, 0)) return FALSE;
    UserSelectList(ctl, index);
    return TRUE;
  }
  if (IsClass(w, "ComboBox")) {
    if (index >= SendMessage(ctl, CB_GETCOUNT, 0, 0)) return FALSE;
    UserSelectCombo(ctl, index);
    return TRUE;
  }
  return FALSE;
}

}  // extern "C"
