/* Control identifiers of the standard common dialogs, which custom
 * templates keep. OK reads the file name from edt1, the colour from the red,
 * green and blue edits, the font from the face (cmb1), style (cmb2) and size
 * (cmb3) combo boxes and the strikeout (chx1) and underline (chx2) check
 * boxes. Not included by win16.h: the short names are for dialog code. */
#ifndef WIN16_DLGS_H
#define WIN16_DLGS_H
#define chx1 0x0410
#define chx2 0x0411
#define psh15 0x040E
#define stc1 0x0440
#define stc2 0x0441
#define stc3 0x0442
#define lst1 0x0460
#define lst2 0x0461
#define cmb1 0x0470
#define cmb2 0x0471
#define cmb3 0x0472
#define edt1 0x0480
#define COLOR_RED 726
#define COLOR_GREEN 727
#define COLOR_BLUE 728

#endif
