// Runs every reader of qorva/appres_data.h over arbitrary bytes held in a
// buffer of exactly their length, so that any read past the end is caught.
#include <qorva/appres_data.h>

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const std::vector<uint8_t> copy(data, data + size);
  const uint8_t *p = copy.empty() ? nullptr : copy.data();
  volatile size_t sink = 0;

  appres::Preset preset;
  if (appres::ReadPreset(p, size, &preset)) sink = sink + preset.options.size() + preset.title.size();
  std::vector<appres::ExportColumn> columns;
  if (appres::ReadExportDefinition(p, size, &columns))
    for (const appres::ExportColumn &c : columns) sink = sink + c.head.width + c.name.size();
  std::vector<std::string> texts;
  if (appres::ReadTextList(p, size, &texts)) sink = sink + texts.size();
  std::vector<appres::TemplateKind> kinds;
  if (appres::ReadTemplateKinds(p, size, &kinds))
    for (const appres::TemplateKind &k : kinds) sink = sink + k.code;
  (void)sink;
  return 0;
}
