#!/usr/bin/env python3
"""Fails when a ctest entry of the build carries no label, naming every such entry: `ctest -L`
picks tests only by their labels, so an entry without one can be reached by name alone.

  labels_check.py CTEST BUILD_DIR
"""
import json
import subprocess
import sys


def unlabelled(listing):
    """The names of the entries in a ctest --show-only=json-v1 listing that have no label."""
    return [
        test["name"]
        for test in listing["tests"]
        if not any(p["name"] == "LABELS" and p["value"] for p in test.get("properties", []))
    ]


def main(argv):
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    ctest, build_dir = argv[1:]
    listing = subprocess.run([ctest, "--test-dir", build_dir, "--show-only=json-v1"],
                             check=True, capture_output=True, text=True).stdout
    tests = json.loads(listing)
    missing = unlabelled(tests)
    for name in missing:
        print(f"no label: {name}", file=sys.stderr)
    if missing:
        return 1
    print(f"every one of the {len(tests['tests'])} entries has a label")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
