// qorva-host list [MODULE ...]: loads each module by name and lists its
// exports with their ordinals and its resources.
#include <win16.h>
#include <win16/module.h>

#include <cstdio>

#include "host.h"

namespace {

// The names List falls back on when the command line gives none; they go to LoadLibrary as bare
// module names, just like names typed by the user.
const char *const kModules[] = {"APPRES",   "APPRES2", "FOXSERV", "DB4SERV", "CLIPSERV", "DB3SERV",  "TEXTSERV",
                                "ROWSET16", "PTTOQZ",  "TEMPLIB", "SQLGRAM", "PAGEKEYS", "CLICKSPY", "FORMLINK"};

// Indexed by the numeric resource type, so the order and the empty fillers matter: 10 gives
// RCDATA, while 11 meets an empty string and is printed as the number 11. A type past the last
// slot is printed as a number too.
const char *const kTypeNames[] = {"",       "CURSOR", "BITMAP",       "ICON", "MENU",
                                  "DIALOG", "STRING", "FONTDIR",      "FONT", "ACCELERATOR",
                                  "RCDATA", "",       "GROUP_CURSOR", "",     "GROUP_ICON"};

void PrintName(WORD id, const char *name) {
  if (name)
    std::printf("%s", name);
  else
    std::printf("%u", id);
}

int List(const host::Args &args) {
  std::vector<std::string> names(args.begin(), args.end());
  if (names.empty()) names.assign(std::begin(kModules), std::end(kModules));
  int missing = 0;
  for (const std::string &name : names) {
    HINSTANCE h = LoadLibrary(name.c_str());
    // A 16-bit LoadLibrary reports failure by returning an error code below 32 instead of a
    // handle, so h itself is the error number to print, and there is nothing to free.
    if (h < 32) {
      std::printf("%s: not loaded (error %u)\n", name.c_str(), h);
      ++missing;
      continue;
    }
    const QorvaModuleInfo *info = Win16GetModuleInfo(h);
    char path[4096] = "";
    GetModuleFileName(h, path, sizeof path);
    std::printf("%s (%s)\n  exports:\n", info->module_name, path);
    for (DWORD i = 0; i < info->ordinal_count; ++i)
      std::printf("    @%-3u %s\n", info->ordinals[i].ordinal, info->ordinals[i].name);
    std::printf("  resources: %u\n", info->resource_count);
    for (DWORD i = 0; i < info->resource_count; ++i) {
      const QorvaResource &r = info->resources[i];
      std::printf("    ");
      if (!r.type_name && r.type_id < std::size(kTypeNames) && kTypeNames[r.type_id][0])
        std::printf("%s", kTypeNames[r.type_id]);
      else
        PrintName(r.type_id, r.type_name);
      std::printf(" ");
      PrintName(r.name_id, r.name);
      std::printf(" (%u bytes)\n", r.size);
    }
    FreeLibrary(h);
  }
  // One module that loads is enough for status 0: with three names and two failures the result is
  // 0, with three failures it is 1.
  return missing == static_cast<int>(names.size()) ? 1 : 0;
}

const host::Register kRegistered({"list", "[MODULE ...]", "load modules by name; list exports and resources", List});

}  // namespace
