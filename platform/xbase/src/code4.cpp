// The code base, error reporting and the plain hooks.
#include <cstdlib>
#include <new>

#include "internal.h"

namespace xbase4 {

// Code bases without hooks share this one static instance, so recorded messages, questions and
// overwrite_all carry over between them.
Hooks4 &HooksOf(CODE4 *cb) {
  static BasicHooks4 fallback;
  return cb->hooks != nullptr ? *cb->hooks : fallback;
}

int32_t Report(CODE4 *cb, int32_t code, const char *text1, const char *text2) {
  // A reporter without memory for its message has still recorded nothing
  // the library relies on: the code is stored here either way.
  try {
    HooksOf(cb).Report(cb, code, text1, text2);
  } catch (const std::bad_alloc &) {
  }
  // Stored after the hook has run, so this code wins over whatever the hook left there.
  cb->error_code = code;
  return code;
}

int32_t ReportFile(CODE4 *cb, int32_t code, const std::string &name) {
  return Report(cb, code, "File Name:", name.c_str());
}

}  // namespace xbase4

// Empties the table list without closing anything, so tables still open must go through
// D4INIT_UNDO first.
int32_t D4INIT(CODE4 *cb) {
  cb->error_code = 0;
  cb->safety = 1;
  cb->err_create = 1;
  cb->err_open = 1;
  cb->data_list = nullptr;
  return 0;
}

int32_t D4INIT_UNDO(CODE4 *cb) {
  // D4CLOSE unlinks the head table, which moves the loop on; the code held before closing is put
  // back afterwards, and a positive one returns 0.
  int32_t saved = cb->error_code;
  while (cb->data_list != nullptr) D4CLOSE(cb->data_list);
  cb->error_code = saved;
  return saved < 0 ? saved : 0;
}

int32_t E4ERROR_SET(CODE4 *cb, int32_t code) {
  int32_t old = cb->error_code;
  cb->error_code = code;
  return old;
}

// A null link starts the walk, and null comes back after the last one.
void *L4NEXT(const LIST4 *list, const void *link) {
  if (link == nullptr) return list->first;
  return static_cast<const LINK4 *>(link)->next;
}

// --- BasicHooks4 ---

namespace {
// The first answer of 10 is returned as it is; later files get 6 without a question.
int32_t AskBasic(void *ctx, const char *name) {
  auto *h = static_cast<BasicHooks4 *>(ctx);
  if (h->overwrite_all) return 6;
  int32_t answer = h->AskOverwrite(name);
  if (answer == 10) h->overwrite_all = true;
  return answer;
}
}  // namespace

int32_t BasicHooks4::Create(FILE4 *file, CODE4 *cb, const char *name, int32_t alloc) {
  return H4CREATE(file, cb, name, alloc, AskBasic, this);
}

int32_t BasicHooks4::AskOverwrite(const char *name) {
  questions.emplace_back(name);
  return overwrite_answer;
}

// text2 is dropped when text1 is null.
int32_t BasicHooks4::Report(CODE4 *cb, int32_t code, const char *text1, const char *text2) {
  cb->error_code = code;
  messages.push_back({code, false, text1 ? text1 : "", text1 && text2 ? text2 : ""});
  return code;
}

void BasicHooks4::ReportSevere(int32_t code, const char *text1, const char *text2) {
  messages.push_back({code, true, text1 ? text1 : "", text1 && text2 ? text2 : ""});
}

// With alloc_fail_after at 2, two calls succeed and every later one returns null; a negative value
// never counts down.
void *BasicHooks4::Alloc(uint32_t size) {
  if (alloc_fail_after == 0) return nullptr;
  if (alloc_fail_after > 0) --alloc_fail_after;
  return std::calloc(1, size == 0 ? 1 : size);
}

void BasicHooks4::Free(void *block) { std::free(block); }
