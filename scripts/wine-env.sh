# Sourced by the scripts once the build folder is configured: the Wine loader the build found and
# the test preset's Wine environment, for the scripts' own Wine calls.
# Needs: root, build_dir.

wine_loader=$(sed -n 's/^GLYPHSHEET_WINE:FILEPATH=//p' "$build_dir/CMakeCache.txt")
if [ -z "$wine_loader" ]; then
  echo "no Wine loader in $build_dir: configure with cmake --preset mingw (or mingw-debug)" >&2
  exit 1
fi

find_tool() {
  local name
  for name in "$@"; do
    if command -v "$name" >/dev/null 2>&1; then command -v "$name"; return 0; fi
    if [ -x "/usr/lib/wine/$name" ]; then echo "/usr/lib/wine/$name"; return 0; fi
  done
  return 1
}
wine_server=$(find_tool wineserver wineserver64) || { echo "wineserver not found: run scripts/setup" >&2; exit 1; }

# WINEPREFIX (the tests' own, in the build folder), WINEDEBUG, WINEDLLOVERRIDES and LC_ALL,
# exactly as ctest has them: only LC_ALL switches Wine's ANSI code page to 932; LANG alone leaves
# it at 1252. Under ctest the preset has set them already (GLYPHSHEET_TEST_PRESET says so), and a
# Python start would cost every test. Otherwise they are the environment of the test preset whose
# build folder this is (mingw for build/, mingw-debug for build-debug/).
[ -n "${GLYPHSHEET_TEST_PRESET:-}" ] || eval "$(python3 - "$root/CMakePresets.json" "$root" "$build_dir" <<'PY'
import json, os, shlex, sys
presets_file, source_dir, build_dir = sys.argv[1:]
presets = json.load(open(presets_file))

def resolved(kind, name, field):
    """A preset's field as CMake resolves it: its own, else its first parent's that has one; an
    environment's entries merged, its own over the first parent's over the next one's."""
    preset = next(p for p in presets[kind] if p["name"] == name)
    parents = preset.get("inherits", [])
    values = [preset.get(field)] + [resolved(kind, parent, field)
                                    for parent in ([parents] if isinstance(parents, str) else parents)]
    values = [value for value in values if value is not None]
    if values and isinstance(values[0], dict):
        return {key: value for table in reversed(values) for key, value in table.items()}
    return values[0] if values else None

def expanded(value):
    return value.replace("${sourceDir}", source_dir)

for test in presets["testPresets"]:
    configure = resolved("testPresets", test["name"], "configurePreset")
    binary_dir = expanded(resolved("configurePresets", configure, "binaryDir"))
    if os.path.realpath(binary_dir) == os.path.realpath(build_dir):
        for name, value in resolved("testPresets", test["name"], "environment").items():
            print(f"export {name}={shlex.quote(expanded(value))}")
        break
else:
    print(f"echo 'no test preset builds in {build_dir}' >&2; exit 1")
PY
)"

# Creates the prefix once per build folder.
wine_prefix_ready() {
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$WINEPREFIX"
    "$wine_loader" wineboot -i >/dev/null 2>&1 || true
    "$wine_server" -w
  fi
}

# One persistent, warmed server for the whole run; its output is redirected since it holds pipes.
# A server that already runs for the prefix is another run's: it is left alone, and this run stops.
wine_server_started=
wine_server_start() {
  local status=0
  "$wine_server" -p >/dev/null 2>&1 </dev/null || status=$?
  if [ "$status" != 0 ]; then
    echo "wineserver -p failed (exit code $status): does another run use $WINEPREFIX?" \
      "Stop it, or its server with: WINEPREFIX=$WINEPREFIX $wine_server -k" >&2
    return 1
  fi
  wine_server_started=yes
  "$wine_loader" cmd /c exit >/dev/null 2>&1 </dev/null || true
}

wine_server_stop() {
  if [ -n "$wine_server_started" ]; then "$wine_server" -k >/dev/null 2>&1 || true; fi
}
