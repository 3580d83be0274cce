// Error reporting and memory of the table library, in the server's own form:
// errors are shown in message boxes captioned "Vendrel Qorva", memory comes
// from Windows global memory.
#include <cstring>
#include <string>

#include "server_internal.h"

namespace xbaseserv {

namespace {

struct ErrorEntry {
  int16_t code;
  const char *text;
};

// Searched in this order.
const ErrorEntry kErrors[] = {
    {-20, "Unable to Create File"},
    {-60, "Unable to Open File"},
    {-70, "Unable to Read File"},
    {-100, "Unable to Seek to File Position"},
    {-120, "Unable to Write to File"},
    {-10, "Unable to Close File"},
    {-80, "Unable to Removing File"},
    {-50, "Unable to Lock File"},
    {-110, "Unable to Unlock File"},
    {-30, "Unable to Determine File Length"},
    {-40, "Unable to Set File Length"},
    {-90, "Unable to Rename File"},
    {-200, "File is not a Data File"},
    {-230, "Record Length is too Large"},
    {-210, "Unrecognized Field Name"},
    {-220, "Unrecognized Field Type"},
    {-310, "Not a Correct Index File"},
    {-300, "Tag Entry Missing"},
    {-340, "Unique Key Error"},
    {-330, "Tag Name not Found"},
    {-400, "Comma or Bracket Expected"},
    {-410, "Expression not Complete"},
    {-420, "Data File Name not Located"},
    {-430, "Number of Parameters is Wrong"},
    {-440, "Overflow while Evaluating Expression"},
    {-450, "Right Bracket Missing"},
    {-460, "Sub-expression Type is Wrong"},
    {-470, "Unrecognized Function"},
    {-480, "Unrecognized Operator"},
    {-490, "Unrecognized Value"},
    {-500, "Unterminated String"},
    {-920, "Out of Memory"},
    {-910, "Unexpected Information"},
    {-930, "Unexpected Parameter"},
    {-950, "Unexpected Result"},
};

// The text of a code of the error table, or null.
const char *ErrorText(int32_t code) {
  for (const ErrorEntry &e : kErrors)
    if (e.code == code) return e.text;
  return nullptr;
}

}  // namespace

// Messages grow to fit their texts, so a long path is shown whole.
int32_t ReportTableError(CODE4 *cb, int32_t code, const char *text1, const char *text2) {
  cb->error_code = code;
  std::string message;
  if (const char *text = ErrorText(code)) message = std::string(text) + " ";
  const char *extra[] = {text1, text2};
  for (int i = 0; i < 2 && extra[i] != nullptr; ++i) {
    // The file name of a failed open or read follows a colon instead of its label.
    message += (i == 0 && (code == e4open || code == e4read)) ? ":" : extra[i];
    message += ' ';
  }
  UINT style = code == e4memory ? MB_SYSTEMMODAL | MB_ICONHAND : MB_ICONHAND;
  if (MessageBox(0, message.c_str(), SERVER_MESSAGE_CAPTION, style) == 0) ReportFatalTableError(e4memory);
  return code;
}

void ReportFatalTableError(int32_t code, const char *text1, const char *text2) {
  std::string message;
  if (const char *text = ErrorText(code)) message = std::string(text) + "; ";
  const char *extra[] = {text1, text2};
  for (int i = 0; i < 2 && extra[i] != nullptr; ++i) message += std::string(extra[i]) + "; ";
  MessageBox(0, message.c_str(), SERVER_MESSAGE_CAPTION, MB_ICONHAND);
  FatalAppExit(0, message.c_str());
}

void *U4ALLOC(uint32_t size) {
  if (size >= 0x10000) return nullptr;
  // Two bytes more than asked: the block's first word holds its own handle.
  HGLOBAL h = GlobalAlloc(GMEM_SHARE | GMEM_FIXED | GMEM_ZEROINIT, size + 2);
  if (h == 0) {
    MessageBox(0, "u4alloc returned NULL handle", SERVER_MESSAGE_CAPTION, MB_OK);
    return nullptr;
  }
  auto *p = static_cast<BYTE *>(GlobalLock(h));
  std::memcpy(p, &h, sizeof h);
  return p + sizeof h;
}

int32_t U4FREE(void *p) {
  if (p == nullptr) return 0;
  HGLOBAL h;
  std::memcpy(&h, static_cast<BYTE *>(p) - sizeof h, sizeof h);
  GlobalUnlock(h);
  if (GlobalFree(h) != 0) ReportFatalTableError(e4memory, "Memory Error");
  return 0;
}

}  // namespace xbaseserv
