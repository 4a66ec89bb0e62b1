# Sourced by the scripts once the build folder is configured: the Wine loader the build found and
# the test preset's Wine environment, for the scripts' own Wine calls.
# Needs: root, build_dir.

wine_loader=$(sed -n 's/^GLYPHSHEET_WINE:FILEPATH=//p' "$build_dir/CMakeCache.txt")
if [ -z "$wine_loader" ]; then
  echo "no Wine loader in $build_dir: configure with cmake --preset mingw" >&2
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
# Python start would cost every test.
[ -n "${GLYPHSHEET_TEST_PRESET:-}" ] || eval "$(python3 - "$root/CMakePresets.json" "$root" <<'PY'
import json, shlex, sys
presets = json.load(open(sys.argv[1]))
preset = next(p for p in presets["testPresets"] if p["name"] == "mingw")
for name, value in preset["environment"].items():
    print(f"export {name}={shlex.quote(value.replace('${sourceDir}', sys.argv[2]))}")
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
