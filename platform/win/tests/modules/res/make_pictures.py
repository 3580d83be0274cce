#!/usr/bin/python3
"""Writes the small icon, cursor, bitmap and data files of the WINRES fixture
module. Run from this folder; the outputs are committed."""
import struct


def dib(width, height, bits, xor_rows, and_rows=None):
    """A BITMAPINFOHEADER, palette and bits; icons and cursors also carry an
    AND mask and count it in the header's height."""
    colours = 1 << bits
    palette = b''.join(struct.pack('<BBBB', i * 255 // (colours - 1), i * 255 // (colours - 1), 0, 0)
                       for i in range(colours))
    height_field = height * 2 if and_rows is not None else height
    header = struct.pack('<IiiHHIIiiII', 40, width, height_field, 1, bits, 0, 0, 0, 0, 0, 0)
    body = b''.join(xor_rows)
    if and_rows is not None:
        body += b''.join(and_rows)
    return header + palette + body


def row(width, bits, pattern):
    """One scan line padded to 32 bits."""
    raw = bytes(pattern[i % len(pattern)] for i in range((width * bits + 7) // 8))
    return raw + b'\0' * (-len(raw) % 4)


def directory(kind, entries):
    out = struct.pack('<HHH', 0, kind, len(entries))
    offset = 6 + 16 * len(entries)
    images = b''
    for w, h, colours, a, b, image in entries:
        out += struct.pack('<BBBBHHII', w, h, colours, 0, a, b, len(image), offset)
        offset += len(image)
        images += image
    return out + images


mono16 = dib(16, 16, 1, [row(16, 1, [0xAA, 0x55])] * 16, [row(16, 1, [0])] * 16)
colour32 = dib(32, 32, 4, [row(32, 4, [0x12, 0x34])] * 32, [row(32, 1, [0])] * 32)
with open('tool.ico', 'wb') as f:
    f.write(directory(1, [(16, 16, 2, 1, 1, mono16), (32, 32, 16, 1, 4, colour32)]))

arrow = dib(32, 32, 1, [row(32, 1, [0xF0])] * 32, [row(32, 1, [0x0F])] * 32)
with open('move.cur', 'wb') as f:
    f.write(directory(2, [(32, 32, 0, 3, 7, arrow)]))

half = dib(8, 8, 1, [row(8, 1, [0xAA]), row(8, 1, [0x55])] * 4)
with open('half.bmp', 'wb') as f:
    f.write(b'BM' + struct.pack('<IHHI', 14 + len(half), 0, 0, 14 + 40 + 8) + half)

with open('data.bin', 'wb') as f:
    f.write(b'PARENT UPDATE RESTRICT\0\r\n  \xff\x10\x27\0\0\0\0\0\0\0')
