#!/usr/bin/env python3
"""Checks of the glyph sheet picture that a run writes.

  bmp_check.py sheet PICTURE SIZE PLAIN|GREY B,G,R   layout, grid and colours of one sheet
  bmp_check.py same PICTURE REFERENCE                 pixel for pixel equal
  bmp_check.py same-ink PICTURE REFERENCE             the same pixels lit, whatever their colour

Exits 0 when the check holds, 1 with the reasons on stderr when it does not.
"""
import struct
import sys

WIDTH, HEIGHT = 640, 480
ROW_BYTES = WIDTH * 3
HEADER_BYTES = 54
FILE_BYTES = HEADER_BYTES + ROW_BYTES * HEIGHT
FIRST_CODE, LAST_CODE = 33, 125
GRID_WIDTH_LIMIT = 512
GREY_LEVELS = 17


class CheckFailed(Exception):
    pass


def header_faults(data):
    """The fields of a 640 x 480, 24-bit, bottom-up BMP with the 40-byte information header."""
    if len(data) < HEADER_BYTES:
        return [f"file of {len(data)} bytes is shorter than a BMP header"]
    fields = struct.unpack("<2sIHHIIiiHHIIiiII", data[:HEADER_BYTES])
    expected = (b"BM", FILE_BYTES, 0, 0, HEADER_BYTES, 40, WIDTH, HEIGHT, 1, 24, 0, 0, 0, 0, 0, 0)
    names = ("signature", "file size", "reserved", "reserved", "pixel offset", "info header size",
             "width", "height", "planes", "bits per pixel", "compression", "image size",
             "x pixels per metre", "y pixels per metre", "colours used", "important colours")
    faults = [f"{name} is {got!r}, expected {want!r}"
              for name, got, want in zip(names, fields, expected) if got != want]
    if len(data) != FILE_BYTES:
        faults.append(f"file has {len(data)} bytes, expected {FILE_BYTES}")
    return faults


class Picture:
    """The pixel rows of a sheet, top row first, as (blue, green, red) per pixel."""

    def __init__(self, path):
        with open(path, "rb") as f:
            data = f.read()
        faults = header_faults(data)
        if faults:
            raise CheckFailed(f"{path}: " + "; ".join(faults))
        stored = [data[HEADER_BYTES + i * ROW_BYTES:HEADER_BYTES + (i + 1) * ROW_BYTES]
                  for i in range(HEIGHT)]
        self.rows = stored[::-1]  # bottom-up on disk

    def pixel(self, x, y):
        return tuple(self.rows[y][3 * x:3 * x + 3])

    def lit(self):
        """Every pixel that is not black; most rows are all black and skipped whole."""
        black_row = bytes(ROW_BYTES)
        return {(x, y) for y, row in enumerate(self.rows) if row != black_row
                for x in range(WIDTH) if row[3 * x:3 * x + 3] != b"\0\0\0"}


def glyph_cells(size):
    """Code -> (x, y) of its cell's top-left corner."""
    per_row = GRID_WIDTH_LIMIT // size
    return {FIRST_CODE + k: ((k % per_row) * size, (k // per_row) * size)
            for k in range(LAST_CODE - FIRST_CODE + 1)}


def check_sheet(path, size, mode, white):
    picture = Picture(path)
    lit = picture.lit()
    faults = []
    if not lit:
        raise CheckFailed(f"{path}: no pixel is lit")

    cells = glyph_cells(size)
    cell_of = {}
    for code, (cx, cy) in cells.items():
        for y in range(cy, min(cy + size, HEIGHT)):
            for x in range(cx, min(cx + size, WIDTH)):
                cell_of[(x, y)] = code
    outside = sorted(p for p in lit if p not in cell_of)
    if outside:
        faults.append(f"{len(outside)} lit pixels outside every glyph cell, first at {outside[:5]}")
    beyond = sorted(p for p in lit if p[0] >= GRID_WIDTH_LIMIT)
    if beyond:
        faults.append(f"{len(beyond)} lit pixels at x >= {GRID_WIDTH_LIMIT}, first at {beyond[:5]}")
    inked = {cell_of[p] for p in lit if p in cell_of}
    blank = [chr(code) for code in cells if code not in inked]
    if blank:
        faults.append(f"glyphs without ink in their cell: {''.join(blank)!r}")

    colours = {picture.pixel(x, y) for x, y in lit}
    if mode == "PLAIN":
        wrong = colours - {white}
        if wrong:
            faults.append(f"lit pixels other than {white}: {sorted(wrong)[:8]}")
    else:
        not_grey = sorted(c for c in colours if len(set(c)) != 1)
        if not_grey:
            faults.append(f"lit pixels that are not grey: {not_grey[:8]}")
        levels = sorted({c[0] for c in colours})
        if white not in colours:
            faults.append(f"no pixel reaches {white}")
        partial = [v for v in levels if v < white[0]]
        if not partial:
            faults.append("no grey level between black and white")
        if len(levels) + 1 > GREY_LEVELS:  # black is a level too
            faults.append(f"{len(levels) + 1} levels, at most {GREY_LEVELS} expected: {levels}")
    if faults:
        raise CheckFailed(f"{path}: " + "; ".join(faults))
    print(f"{path}: {len(lit)} lit pixels in {len(inked)} cells, colours {sorted(colours)[:6]}")


def check_same(path, reference, compare_ink_only):
    picture, expected = Picture(path), Picture(reference)
    if compare_ink_only:
        differing = sorted(picture.lit() ^ expected.lit(), key=lambda p: (p[1], p[0]))
    else:
        differing = [(x, y) for y in range(HEIGHT) if picture.rows[y] != expected.rows[y]
                     for x in range(WIDTH) if picture.pixel(x, y) != expected.pixel(x, y)]
    if differing:
        x, y = differing[0]
        raise CheckFailed(f"{path} differs from {reference} in {len(differing)} pixels; first at "
                          f"({x}, {y}): {picture.pixel(x, y)} against {expected.pixel(x, y)}")
    print(f"{path}: equal to {reference}")


def parse_colour(text):
    parts = tuple(int(v) for v in text.split(","))
    if len(parts) != 3:
        raise ValueError(f"colour {text!r} is not B,G,R")
    return parts


def main(argv):
    try:
        if len(argv) == 6 and argv[1] == "sheet" and argv[4] in ("PLAIN", "GREY"):
            check_sheet(argv[2], int(argv[3]), argv[4], parse_colour(argv[5]))
        elif len(argv) == 4 and argv[1] in ("same", "same-ink"):
            check_same(argv[2], argv[3], argv[1] == "same-ink")
        else:
            print(__doc__, file=sys.stderr)
            return 2
    except (CheckFailed, OSError) as failure:
        print(f"picture check failed: {failure}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
