// The road of qorva-host: `qorva-host template ID` prints one TEMPLIB resource
// decoded (family header, template record, macro help, scope table, scope-bit
// help or datatype map).
#ifndef TEMPLATES_ROAD_H
#define TEMPLATES_ROAD_H
#include <cstdint>
#include <cstdio>

// Decodes `size` bytes of resource `id` and prints them to `out`.
void TemplibPrintResource(uint16_t id, const void *data, uint32_t size, FILE *out);

// Runs the road: args[0] is the identifier. Loads TEMPLIB by module name,
// binds TEMPLIB_LOADTEMPLATE, loads the resource and prints it. Returns the
// process exit status: 0 printed, 1 no such resource or no library, 2 usage.
int TemplibRoad(int argc, const char *const *args, FILE *out, FILE *err);

#endif
