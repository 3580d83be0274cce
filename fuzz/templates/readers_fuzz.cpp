// Runs every TEMPLIB resource reader over arbitrary bytes held in a buffer of
// exactly their length, so that any read past the end is caught.
#include <qorva/templib.h>

#include <cstdint>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::vector<uint8_t> copy(data, data + size);
  const uint8_t *p = copy.empty() ? nullptr : copy.data();
  uint32_t n = static_cast<uint32_t>(copy.size());
  volatile uint32_t sink = templib_header_word(p, n);

  TemplibTemplate t;
  if (templib_read_template(p, n, &t)) sink = sink + t.code + t.name_length + t.body_length;

  TemplibHelp h;
  for (uint32_t at = 0; templib_read_help(p, n, at, &h) == 1; at = h.next)
    sink = sink + h.index + static_cast<uint32_t>(strlen(h.help_text));

  TemplibScopePair pair;
  for (uint32_t i = 0; templib_read_scope_pair(p, n, i, &pair); ++i) sink = sink + pair.mask;
  sink = sink + templib_scope_mask(p, n, 46);

  TemplibScopeHelp bit;
  for (uint32_t at = 0; templib_read_scope_help(p, n, at, &bit); at = bit.next) sink = sink + bit.bit;

  TemplibMapRow row;
  uint32_t at = 0;
  for (int i = 0; i < TEMPLIB_MAP_ROWS && templib_read_map_row(p, n, at, &row); ++i, at = row.next)
    sink = sink + row.flags;
  (void)sink;
  return 0;
}
