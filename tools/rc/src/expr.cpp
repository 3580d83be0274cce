// Integer expressions with C operators and precedence. Arithmetic wraps in
// 64 bits; the statement that uses a value checks its range.
#include <limits>

#include "internal.h"

namespace qrc {
namespace {

int Precedence(const Token &t) {
  if (t.kind != Token::kPunct) return 0;
  static const std::pair<const char *, int> kTable[] = {
      {"||", 1}, {"&&", 2}, {"|", 3}, {"^", 4}, {"&", 5}, {"==", 6}, {"!=", 6}, {"<", 7}, {">", 7},
      {"<=", 7}, {">=", 7}, {"<<", 8}, {">>", 8}, {"+", 9}, {"-", 9}, {"*", 10}, {"/", 10}, {"%", 10}};
  for (const auto &[op, p] : kTable)
    if (t.text == op) return p;
  return 0;
}

int64_t Wrap(uint64_t v) { return static_cast<int64_t>(v); }

}  // namespace

bool Expr::Starts(const Token &t) {
  if (t.kind == Token::kNumber) return true;
  if (t.kind != Token::kPunct) return false;
  return t.text == "(" || t.text == "-" || t.text == "+" || t.text == "~" || t.text == "!";
}

Value Expr::Parse() { return Binary(1); }
Value Expr::ParseTerm() { return Binary(4); }

Value Expr::Binary(int min_precedence) {
  Value left = Unary();
  for (;;) {
    const Token &op = t_[pos_];
    int p = Precedence(op);
    if (p == 0 || p < min_precedence) return left;
    ++pos_;
    Value right = Binary(p + 1);
    const std::string &o = op.text;
    uint64_t a = static_cast<uint64_t>(left.v), b = static_cast<uint64_t>(right.v);
    Value r;
    r.is_long = left.is_long || right.is_long;
    if (o == "||") {
      r = {left.v || right.v, false};
    } else if (o == "&&") {
      r = {left.v && right.v, false};
    } else if (o == "|") {
      r.v = Wrap(a | b);
    } else if (o == "^") {
      r.v = Wrap(a ^ b);
    } else if (o == "&") {
      r.v = Wrap(a & b);
    } else if (o == "==") {
      r = {left.v == right.v, false};
    } else if (o == "!=") {
      r = {left.v != right.v, false};
    } else if (o == "<") {
      r = {left.v < right.v, false};
    } else if (o == ">") {
      r = {left.v > right.v, false};
    } else if (o == "<=") {
      r = {left.v <= right.v, false};
    } else if (o == ">=") {
      r = {left.v >= right.v, false};
    } else if (o == "<<" || o == ">>") {
      if (right.v < 0 || right.v > 63) throw Error(op.where, "shift count out of range");
      r.v = o == "<<" ? Wrap(a << right.v) : left.v >> right.v;
    } else if (o == "+") {
      r.v = Wrap(a + b);
    } else if (o == "-") {
      r.v = Wrap(a - b);
    } else if (o == "*") {
      r.v = Wrap(a * b);
    } else {  // "/" and "%"
      if (right.v == 0) throw Error(op.where, "division by zero");
      if (left.v == std::numeric_limits<int64_t>::min() && right.v == -1) throw Error(op.where, "overflow");
      r.v = o == "/" ? left.v / right.v : left.v % right.v;
    }
    left = r;
  }
}

Value Expr::Unary() {
  const Token &t = t_[pos_];
  if (t.kind == Token::kPunct && (t.text == "-" || t.text == "+" || t.text == "~" || t.text == "!")) {
    ++pos_;
    Value v = Unary();
    if (t.text == "-") v.v = Wrap(0 - static_cast<uint64_t>(v.v));
    if (t.text == "~") v.v = ~v.v;
    if (t.text == "!") v = {!v.v, false};
    return v;
  }
  if (t.kind == Token::kPunct && t.text == "(") {
    ++pos_;
    Value v = Parse();
    if (t_[pos_].kind != Token::kPunct || t_[pos_].text != ")") throw Error(t_[pos_].where, "')' expected");
    ++pos_;
    return v;
  }
  if (t.kind == Token::kNumber) {
    if (t.bad) throw Error(t.where, "'" + t.text + "' is not a valid 32-bit integer");
    ++pos_;
    return {t.value, t.is_long};
  }
  if (t.kind == Token::kIdent) throw Error(t.where, "'" + t.text + "' is not a defined constant");
  if (t.kind == Token::kEnd) throw Error(t.where, "number expected at end of file");
  throw Error(t.where, "number expected before '" + t.text + "'");
}

const std::vector<Constant> &PredefinedConstants() {
  static const std::vector<Constant> kConstants = {
      {"RC_INVOKED", 1, false},
      // Window styles.
      {"WS_OVERLAPPED", 0x00000000, true}, {"WS_POPUP", 0x80000000, true}, {"WS_CHILD", 0x40000000, true},
      {"WS_MINIMIZE", 0x20000000, true}, {"WS_VISIBLE", 0x10000000, true}, {"WS_DISABLED", 0x08000000, true},
      {"WS_CLIPSIBLINGS", 0x04000000, true}, {"WS_CLIPCHILDREN", 0x02000000, true},
      {"WS_MAXIMIZE", 0x01000000, true}, {"WS_CAPTION", 0x00C00000, true}, {"WS_BORDER", 0x00800000, true},
      {"WS_DLGFRAME", 0x00400000, true}, {"WS_VSCROLL", 0x00200000, true}, {"WS_HSCROLL", 0x00100000, true},
      {"WS_SYSMENU", 0x00080000, true}, {"WS_THICKFRAME", 0x00040000, true}, {"WS_GROUP", 0x00020000, true},
      {"WS_TABSTOP", 0x00010000, true}, {"WS_MINIMIZEBOX", 0x00020000, true},
      {"WS_MAXIMIZEBOX", 0x00010000, true}, {"WS_OVERLAPPEDWINDOW", 0x00CF0000, true},
      {"WS_POPUPWINDOW", 0x80880000, true},
      // Dialog styles.
      {"DS_ABSALIGN", 0x01, true}, {"DS_SYSMODAL", 0x02, true}, {"DS_LOCALEDIT", 0x20, true},
      {"DS_SETFONT", 0x40, true}, {"DS_MODALFRAME", 0x80, true}, {"DS_NOIDLEMSG", 0x100, true},
      // Buttons.
      {"BS_PUSHBUTTON", 0x00, true}, {"BS_DEFPUSHBUTTON", 0x01, true}, {"BS_CHECKBOX", 0x02, true},
      {"BS_AUTOCHECKBOX", 0x03, true}, {"BS_RADIOBUTTON", 0x04, true}, {"BS_3STATE", 0x05, true},
      {"BS_AUTO3STATE", 0x06, true}, {"BS_GROUPBOX", 0x07, true}, {"BS_AUTORADIOBUTTON", 0x09, true},
      {"BS_OWNERDRAW", 0x0B, true}, {"BS_LEFTTEXT", 0x20, true},
      // Statics.
      {"SS_LEFT", 0x00, true}, {"SS_CENTER", 0x01, true}, {"SS_RIGHT", 0x02, true}, {"SS_ICON", 0x03, true},
      {"SS_BLACKRECT", 0x04, true}, {"SS_GRAYRECT", 0x05, true}, {"SS_WHITERECT", 0x06, true},
      {"SS_BLACKFRAME", 0x07, true}, {"SS_GRAYFRAME", 0x08, true}, {"SS_WHITEFRAME", 0x09, true},
      {"SS_SIMPLE", 0x0B, true}, {"SS_LEFTNOWORDWRAP", 0x0C, true}, {"SS_NOPREFIX", 0x80, true},
      // Edits.
      {"ES_LEFT", 0x0000, true}, {"ES_CENTER", 0x0001, true}, {"ES_RIGHT", 0x0002, true},
      {"ES_MULTILINE", 0x0004, true}, {"ES_UPPERCASE", 0x0008, true}, {"ES_LOWERCASE", 0x0010, true},
      {"ES_PASSWORD", 0x0020, true}, {"ES_AUTOVSCROLL", 0x0040, true}, {"ES_AUTOHSCROLL", 0x0080, true},
      {"ES_NOHIDESEL", 0x0100, true}, {"ES_OEMCONVERT", 0x0400, true}, {"ES_READONLY", 0x0800, true},
      {"ES_WANTRETURN", 0x1000, true},
      // List boxes.
      {"LBS_NOTIFY", 0x0001, true}, {"LBS_SORT", 0x0002, true}, {"LBS_NOREDRAW", 0x0004, true},
      {"LBS_MULTIPLESEL", 0x0008, true}, {"LBS_OWNERDRAWFIXED", 0x0010, true}, {"LBS_HASSTRINGS", 0x0040, true},
      {"LBS_USETABSTOPS", 0x0080, true}, {"LBS_NOINTEGRALHEIGHT", 0x0100, true},
      {"LBS_EXTENDEDSEL", 0x0800, true}, {"LBS_STANDARD", 0x00A00003, true},
      // Combo boxes.
      {"CBS_SIMPLE", 0x0001, true}, {"CBS_DROPDOWN", 0x0002, true}, {"CBS_DROPDOWNLIST", 0x0003, true},
      {"CBS_OWNERDRAWFIXED", 0x0010, true}, {"CBS_AUTOHSCROLL", 0x0040, true}, {"CBS_OEMCONVERT", 0x0080, true},
      {"CBS_SORT", 0x0100, true}, {"CBS_HASSTRINGS", 0x0200, true}, {"CBS_NOINTEGRALHEIGHT", 0x0400, true},
      // Scroll bars.
      {"SBS_HORZ", 0x0000, true}, {"SBS_VERT", 0x0001, true},
      // Dialog button ids.
      {"IDOK", 1, false}, {"IDCANCEL", 2, false}, {"IDABORT", 3, false}, {"IDRETRY", 4, false},
      {"IDIGNORE", 5, false}, {"IDYES", 6, false}, {"IDNO", 7, false},
      // Virtual keys.
      {"VK_LBUTTON", 0x01, false}, {"VK_RBUTTON", 0x02, false}, {"VK_CANCEL", 0x03, false},
      {"VK_MBUTTON", 0x04, false}, {"VK_BACK", 0x08, false}, {"VK_TAB", 0x09, false}, {"VK_CLEAR", 0x0C, false},
      {"VK_RETURN", 0x0D, false}, {"VK_SHIFT", 0x10, false}, {"VK_CONTROL", 0x11, false},
      {"VK_MENU", 0x12, false}, {"VK_PAUSE", 0x13, false}, {"VK_CAPITAL", 0x14, false},
      {"VK_ESCAPE", 0x1B, false}, {"VK_SPACE", 0x20, false}, {"VK_PRIOR", 0x21, false}, {"VK_NEXT", 0x22, false},
      {"VK_END", 0x23, false}, {"VK_HOME", 0x24, false}, {"VK_LEFT", 0x25, false}, {"VK_UP", 0x26, false},
      {"VK_RIGHT", 0x27, false}, {"VK_DOWN", 0x28, false}, {"VK_INSERT", 0x2D, false},
      {"VK_DELETE", 0x2E, false}, {"VK_NUMPAD0", 0x60, false}, {"VK_NUMPAD1", 0x61, false},
      {"VK_NUMPAD2", 0x62, false}, {"VK_NUMPAD3", 0x63, false}, {"VK_NUMPAD4", 0x64, false},
      {"VK_NUMPAD5", 0x65, false}, {"VK_NUMPAD6", 0x66, false}, {"VK_NUMPAD7", 0x67, false},
      {"VK_NUMPAD8", 0x68, false}, {"VK_NUMPAD9", 0x69, false}, {"VK_MULTIPLY", 0x6A, false},
      {"VK_ADD", 0x6B, false}, {"VK_SEPARATOR", 0x6C, false}, {"VK_SUBTRACT", 0x6D, false},
      {"VK_DECIMAL", 0x6E, false}, {"VK_DIVIDE", 0x6F, false}, {"VK_F1", 0x70, false}, {"VK_F2", 0x71, false},
      {"VK_F3", 0x72, false}, {"VK_F4", 0x73, false}, {"VK_F5", 0x74, false}, {"VK_F6", 0x75, false},
      {"VK_F7", 0x76, false}, {"VK_F8", 0x77, false}, {"VK_F9", 0x78, false}, {"VK_F10", 0x79, false},
      {"VK_F11", 0x7A, false}, {"VK_F12", 0x7B, false},
  };
  return kConstants;
}

}  // namespace qrc
