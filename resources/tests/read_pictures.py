#!/usr/bin/python3
"""Opens every cursor, icon and bitmap file that picture_gen wrote with PIL
and compares each image, pixel by pixel, with the pixel map it was made from
(read here on its own, not with the generator's reader).

    read_pictures.py MAPS_DIR GENERATED_DIR

MAPS_DIR holds cursors/, icons/ and bitmaps/ with one .txt map each; the
file made from <kind>s/<stem>.txt is GENERATED_DIR/<stem>.cur, .ico or .bmp.
Prints one line per image and exits 1 at the first difference."""
import os
import sys

try:
    from PIL import Image, IcoImagePlugin
except ImportError:
    sys.exit('read_pictures.py needs the Debian package python3-pil')

EXTENSION = {'cursors': '.cur', 'icons': '.ico', 'bitmaps': '.bmp'}


def read_map(path):
    """The map's images: (size, bits, rows of pixels), each pixel (r, g, b) or None
    where the screen shows through."""
    images = []
    lines = open(path).read().split('\n')
    i = 0
    while i < len(lines):
        words = lines[i].split()
        i += 1
        if not words or words[0].startswith('//') or words[0] in ('cursor', 'icon', 'bitmap'):
            continue
        if words[0] == 'image':
            opts = words[4:]
            image = {'size': (int(words[1]), int(words[2])), 'bits': int(words[3]), 'palette': {},
                     'scale': int(opts[opts.index('scale') + 1]) if 'scale' in opts else 1,
                     'ground': opts[opts.index('ground') + 1] if 'ground' in opts else None}
            images.append(image)
        elif words[0] == 'pixels':
            rows = []
            while i < len(lines) and lines[i]:
                rows.append(lines[i])
                i += 1
            images[-1]['rows'] = rows
        else:
            images[-1]['palette'][words[0]] = words[1]
    return [expand(im) for im in images]


def expand(image):
    """Every pixel of the image as (r, g, b) or None where the screen shows."""
    def colour(ch):
        v = image['palette'][ch]
        return None if v == 'screen' else tuple(int(v[k:k + 2], 16) for k in (0, 2, 4))
    width, height = image['size']
    ground = colour(image['ground']) if image['ground'] else None
    grid = [[ground] * width for _ in range(height)]
    s = image['scale']
    for y, row in enumerate(image['rows']):
        for x, ch in enumerate(row):
            for dy in range(s):
                for dx in range(s):
                    grid[y * s + dy][x * s + dx] = colour(ch)
    return image['size'], image['bits'], grid


def compare(what, grid, decoded, alpha):
    """decoded: a PIL image in RGB, or RGBA when alpha holds the mask."""
    width, height = decoded.size
    for y in range(height):
        for x in range(width):
            got = decoded.getpixel((x, y))
            want = grid[y][x]
            if want is None:  # the screen: colour 0 (black), transparent
                ok = got[:3] == (0, 0, 0) and (not alpha or got[3] == 0)
            else:
                ok = got[:3] == want and (not alpha or got[3] == 255)
            if not ok:
                sys.exit('%s: pixel %d,%d is %s, the map gives %s' % (what, x, y, got, want))


def check(map_path, path):
    images = read_map(map_path)
    name = os.path.basename(path)
    opened = Image.open(path)
    if path.endswith('.ico'):
        ico = IcoImagePlugin.IcoFile(open(path, 'rb'))
        if len(ico.entry) != len(images):
            sys.exit('%s: %d images, the map has %d' % (name, len(ico.entry), len(images)))
        for k, (size, bits, grid) in enumerate(images):
            index = ico.getentryindex(size, bits)
            compare('%s image %d' % (name, k + 1), grid, ico.frame(index).convert('RGBA'), True)
            print('%s image %d: %dx%d, %d bits' % (name, k + 1, size[0], size[1], bits))
        return
    (size, bits, grid), = images
    if opened.size != size:
        sys.exit('%s: %s, the map gives %s' % (name, opened.size, size))
    # PIL reads a cursor's colour bits but not its mask.
    compare(name, grid, opened.convert('RGB'), False)
    print('%s: %dx%d, %d bits, %s' % (name, size[0], size[1], bits, opened.format))


def main():
    maps, generated = sys.argv[1], sys.argv[2]
    count = 0
    for kind in sorted(EXTENSION):
        for entry in sorted(os.listdir(os.path.join(maps, kind))):
            stem = entry[:-len('.txt')]
            check(os.path.join(maps, kind, entry), os.path.join(generated, stem + EXTENSION[kind]))
            count += 1
    if count == 0:
        sys.exit('no maps in ' + maps)


main()
