// The text server's database block: 22 bytes of global memory that the host
// holds by handle, laid out as the table servers' block is, with the column
// counter and count at the same offsets.
#pragma once
#include <win16.h>

#include <cstddef>

#pragma pack(push, 1)
struct TextServerBlock {
  DWORD stream;     // id of the open file's output stream; 0 while none is open
  LONG counter;     // columns set since the table was created or the last row sent
  LONG count;       // column count of the table; 0 turns the row check off
  HGLOBAL scripts;  // the script handle pair; 0 on a block without scripts
  WORD zero;
  WORD no_scripts;
  BYTE reserved[4];
};
#pragma pack(pop)
static_assert(sizeof(TextServerBlock) == 22);
static_assert(offsetof(TextServerBlock, counter) == 4);
static_assert(offsetof(TextServerBlock, count) == 8);
static_assert(offsetof(TextServerBlock, scripts) == 12);
static_assert(offsetof(TextServerBlock, no_scripts) == 16);
static_assert(offsetof(TextServerBlock, reserved) == 18);
