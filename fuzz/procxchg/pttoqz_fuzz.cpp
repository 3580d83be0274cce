// Reads the input as a PTX file; when it is accepted, runs every cursor,
// lookup, mark, walk, sort and position query over the document, and checks
// that writing it, reading that back and writing again gives the same bytes.
#include <qorva/pttoqz.h>
#include <stdlib.h>
#include <unistd.h>
#include <win16/testing.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

int boxes = 0;

INT16 Silent(void *, HWND, LPCSTR, LPCSTR, UINT) {
  ++boxes;
  return IDOK;
}

// A directory for one input, gone again when the input is done (libFuzzer
// ends without running destructors of statics).
struct Scratch {
  std::string dir;
  Scratch() {
    // Memory-backed when there is such a file system: every write is flushed.
    char shm[] = "/dev/shm/pttoqz_fuzz.XXXXXX", tmp[] = "/tmp/pttoqz_fuzz.XXXXXX";
    const char *made = mkdtemp(shm);
    if (!made) made = mkdtemp(tmp);
    dir = made ? made : "/tmp";
  }
  ~Scratch() {
    for (const char *name : {"in.ptx", "a.ptx", "a.Ttx", "b.ptx", "b.Ttx"}) unlink(Path(name).c_str());
    rmdir(dir.c_str());
  }
  std::string Path(const char *name) const { return dir + "/" + name; }
};

std::vector<uint8_t> Slurp(const std::string &path) {
  std::vector<uint8_t> bytes;
  if (std::FILE *f = std::fopen(path.c_str(), "rb")) {
    uint8_t buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.insert(bytes.end(), buffer, buffer + n);
    std::fclose(f);
  }
  return bytes;
}

void Exercise(EXCHANGE_DOC *doc) {
  LONG index, id, other, position;
  LPCSTR a, b, c;
  while (NEXT_ACTID(doc, &index)) GET_ACTID(doc, GET_ACTNAME(doc, index));
  while (NEXT_ARRID(doc, &index)) GET_ARROWID(doc, GET_ARROWNAME(doc, index));
  while (VERIFY_QZENT(doc, &id, &a)) {
  }
  while (NEW_QZENT(doc, &index, &a, &b)) NEW_QZENT_ID(doc, index, index + 1000, 1, 2);
  while (VERIFY_QZEA(doc, &id, &other, &a, &b)) {
  }
  while (NEW_QZEA(doc, &index, &id, &a, &b, &c)) NEW_QZEA_ID(doc, index, id, index + 2000, 3);
  for (LONG i = -1; i <= doc->entity_count; ++i) GET_ENTITYNAME(doc, i), GET_ENT_ID(doc, i);
  for (LONG i = -1; i <= doc->entity_attribute_count; ++i) GET_EAENT_ID(doc, i), GET_ATT_ID(doc, i);
  GET_ACTNAME(doc, doc->activity_count);
  GET_ARROWNAME(doc, -1);

  for (INT16 order : {1, 2, 3, 0}) {
    SORT_IST(order);
    for (LONG p = -1; p <= doc->cursors->entry_count; ++p)
      GET_ISTIDX_ENTNAME(doc, p), GET_ISTIDX_ATTROLE(doc, p), GET_ISTIDX_ATTBASE(doc, p);
    for (LONG arrow = -1; arrow <= doc->arrow_count; ++arrow)
      while (NEXT_ARR_ASSOC(doc, arrow, &id, &other, &position)) {
      }
    for (LONG i = 0; i < doc->activity_count && i < 64; i += 2) MARK_SUBTREE(doc, i, static_cast<INT16>(i % 4));
    BYTE entity_code, attribute_code;
    char role;
    LONG arrow;
    while (NEXT_ACT_ARR_ASSOC(doc, &index, &arrow, &id, &other, &entity_code, &attribute_code, &role, &position)) {
    }
  }
  for (INT16 i = -1; i <= doc->arrow_count && i < 64; ++i) MARK_ARROW(doc, i);
  CLEAR_ARROWS(doc);
  CLEAR_ISTS(doc);
  CLEAR_ACTS(doc);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static const Win16User user{Silent, nullptr, nullptr, nullptr};
  static const bool silenced = (Win16SetUser(&user), true);
  (void)silenced;
  Scratch scratch;
  const std::string in = scratch.Path("in.ptx"), first = scratch.Path("a.ptx"), second = scratch.Path("b.ptx");
  if (std::FILE *f = std::fopen(in.c_str(), "wb")) {
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  EXCHANGE_DOC *doc = READ_PTX(0, in.c_str());
  if (!doc) return 0;

  boxes = 0;
  unlink(first.c_str());
  WRITE_PTX(0, doc, first.c_str());
  if (boxes == 0) {  // a text too long for its count cannot be written
    EXCHANGE_DOC *back = READ_PTX(0, first.c_str());
    if (!back) abort();
    WRITE_PTX(0, back, second.c_str());
    if (Slurp(first) != Slurp(second)) abort();
    FLUSH_PTX(back);
  }
  Exercise(doc);
  FLUSH_PTX(doc);
  if (Win16OpenFileCount() != 0) abort();
  return 0;
}
