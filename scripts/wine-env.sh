# Sourced by scripts/test and scripts/run: finds Wine and sets up its environment for a build folder.
# Needs: build_dir.

find_tool() {
  local name
  for name in "$@"; do
    if command -v "$name" >/dev/null 2>&1; then command -v "$name"; return 0; fi
    if [ -x "/usr/lib/wine/$name" ]; then echo "/usr/lib/wine/$name"; return 0; fi
  done
  return 1
}

wine_loader=$(find_tool wine wine64) || { echo "Wine is not installed: run scripts/setup" >&2; exit 1; }
wine_server=$(find_tool wineserver wineserver64) || { echo "wineserver not found: run scripts/setup" >&2; exit 1; }

export WINEPREFIX="$build_dir/wineprefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
# Only LC_ALL switches Wine's ANSI code page to 932; LANG alone leaves it at 1252.
export LC_ALL=ja_JP.UTF-8
export GLYPHSHEET_WINE="$wine_loader"
export GLYPHSHEET_WINESERVER="$wine_server"

# Creates the prefix once per build folder.
wine_prefix_ready() {
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$WINEPREFIX"
    "$wine_loader" wineboot -i >/dev/null 2>&1 || true
    "$wine_server" -w
  fi
}

# One persistent, warmed server for the whole run; its output is redirected since it holds pipes.
wine_server_start() {
  "$wine_server" -p >/dev/null 2>&1 </dev/null
  "$wine_loader" cmd /c exit >/dev/null 2>&1 </dev/null || true
}

wine_server_stop() {
  "$wine_server" -k >/dev/null 2>&1 || true
}
