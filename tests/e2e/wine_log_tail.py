#!/usr/bin/env python3
"""Prints the end of a program's Wine output for a failure's log: without the notice every Wine
run prints for the Z: drive, and with each message box's text as text where Wine's trace writes
its code units (MSGBOX_OnInit L"\\30b9\\30da...").

  wine_log_tail.py WINE_LOG [LINES]      (default 20 lines)
"""
import re
import sys

from msgbox_trace import BOX_LINE, decode_wine_string

# Printed at every file dialog and says nothing about the program.
Z_DRIVE_NOTICE = ('wine: Read access denied for device L"\\\\??\\\\Z:\\\\", '
                  "FS volume label and serial are not available.")


def readable(line):
    """The line with a box's text decoded; its line breaks stay escaped, one trace line a line."""
    def text(box):
        shown = decode_wine_string(box.group(1)).replace("\r", "\\r").replace("\n", "\\n")
        return f'MSGBOX_OnInit "{shown}"'
    return BOX_LINE.sub(text, line)


def tail(log, count):
    kept = [readable(line) for line in log.splitlines() if line != Z_DRIVE_NOTICE]
    return kept[-count:]


def main(argv):
    if len(argv) not in (2, 3):
        print(__doc__, file=sys.stderr)
        return 2
    count = int(argv[2]) if len(argv) == 3 else 20
    with open(argv[1], encoding="utf-8", errors="replace") as f:
        lines = tail(f.read(), count)
    if lines:
        print(f"--- Wine's output (its last {count} lines but its notice for the Z: drive):")
        print("\n".join(lines))
    else:
        print("--- Wine's output: none but its notice for the Z: drive")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
