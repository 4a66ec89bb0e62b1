#!/usr/bin/env python3
"""Prints the text of every message box in a Wine trace (WINEDEBUG=trace+msgbox), one line per box
in the order shown, as the hex of its Shift-JIS bytes: the bytes the program handed to MessageBoxA.

  msgbox_trace.py TRACE_FILE
"""
import re
import sys

BOX_LINE = re.compile(r'MSGBOX_OnInit L"((?:[^"\\]|\\.)*)"')
SIMPLE_ESCAPES = {"n": "\n", "r": "\r", "t": "\t", '"': '"', "\\": "\\"}


def decode_wine_string(body):
    """Wine writes printable ASCII as is, a few C escapes, and every other code unit as \\xxxx."""
    text, i = [], 0
    while i < len(body):
        char = body[i]
        if char != "\\":
            text.append(char)
            i += 1
        elif body[i + 1] in SIMPLE_ESCAPES:
            text.append(SIMPLE_ESCAPES[body[i + 1]])
            i += 2
        else:
            text.append(chr(int(body[i + 1:i + 5], 16)))
            i += 5
    return "".join(text)


def box_texts(trace):
    return [decode_wine_string(match.group(1)) for match in BOX_LINE.finditer(trace)]


def main(argv):
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    with open(argv[1], encoding="utf-8", errors="replace") as f:
        for text in box_texts(f.read()):
            print(text.encode("cp932").hex())
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
