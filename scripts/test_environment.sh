#!/usr/bin/env bash
# The environment every test runs in: one virtual display, the window-state keeper on it, and a
# warm, persistent Wine server whose own processes (the desktop among them) were started on that
# display. ctest starts it before the first test and stops it after the last (the test_environment
# fixture); the test command starts it too when it finds none, so that the programs ctest lists
# before any test runs also meet a warm server.
#   test_environment.sh start BUILD_DIR             starts it unless it runs
#   test_environment.sh stop BUILD_DIR              stops it
#   test_environment.sh run BUILD_DIR COMMAND...    runs COMMAND in it (starting it if need be);
#                                                   a COMMAND that is an .exe runs under Wine
# Started by hand, it ends by itself once no program has run in it for a while (the watchdog it
# starts then calls `test_environment.sh expire`).
# Everything started here holds none of its caller's pipes: ctest reads a test's output until the
# last holder of its pipe has gone, so a server that kept it would hold the test for ever.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# Everything started here, the tests' programs included, inherits it.
source "$root/scripts/no-randomization.sh"

action=${1:?start, stop or run}
build_dir=$(cd "${2:?build folder}" && pwd)
shift 2
state=$build_dir/test-environment

# How long the server stays once no program of its own runs. ctest stops it at the end; this only
# bounds what a listing of the tests (ctest -N, which starts the programs to list their cases) or a
# run by hand leaves. It is the tests' timeout, so that no test that leaves the server idle (one
# that runs its program as another user, with a server of that user's) outlasts it.
server_linger_seconds=300

# A process by its id and its start time, so that an id given to another process since is never
# taken for it.
process_identity() {
  local stat
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
  stat=${stat##*) }
  set -- $stat
  echo "${20}"  # the start time, the 22nd field of the whole line
}

record_process() {
  local identity
  identity=$(process_identity "$2") || identity=gone
  echo "$2 $identity" >"$state/$1.process"
}

recorded_alive() {
  local pid identity
  [ -e "$state/$1.process" ] || return 1
  read -r pid identity <"$state/$1.process"
  [ "$(process_identity "$pid" 2>/dev/null)" = "$identity" ]
}

running() {
  [ -s "$state/display" ] && [ -e "$state/ready" ] && recorded_alive xvfb
}

# detached COMMAND...: in a session of its own, on no terminal, holding none of this shell's files.
detached() {
  setsid "$@" </dev/null >>"$state/environment.log" 2>&1 9>&- &
}

# stop_recorded [NAMES...]: the recorded processes still running, by default all of them.
stop_recorded() {
  local name pid
  for name in ${@:-watchdog keeper xvfb}; do
    if recorded_alive "$name"; then
      read -r pid _ <"$state/$name.process"
      kill "$pid" 2>/dev/null || true
    fi
  done
  rm -f "$state/ready" "$state/display" "$state"/*.process
}

start_display() {
  local fd_file=$state/display.fd
  : >"$fd_file"
  detached Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$fd_file"
  local pid=$!
  for _ in $(seq 1 100); do
    if [ -s "$fd_file" ]; then break; fi
    sleep 0.05
  done
  if [ ! -s "$fd_file" ]; then
    echo "test environment: Xvfb did not start (see $state/environment.log)" >&2
    return 1
  fi
  record_process xvfb "$pid"
  echo ":$(head -n 1 "$fd_file")" >"$state/display"
  rm -f "$fd_file"
}

# With no window manager Wine waits two seconds for one at every window it hides; the keeper does
# the one duty it waits for.
start_keeper() {
  local ready=$state/keeper.ready python
  rm -f "$ready"
  # Resolved once: a version manager's shim costs a second per call.
  python=$(python3 -c 'import sys; print(sys.executable)')
  PYTHONDONTWRITEBYTECODE=1 detached "$python" "$root/scripts/wm_state_keeper.py" "$ready"
  record_process keeper "$!"
  for _ in $(seq 1 200); do
    if [ -e "$ready" ]; then return 0; fi
    sleep 0.05
  done
  echo "test environment: the window-state keeper did not start (see $state/environment.log)" >&2
  return 1
}

start_environment() {
  echo "--- starting, $(date -u '+%F %T')" >>"$state/environment.log"
  stop_recorded
  "$wine_server" -k >/dev/null 2>&1 </dev/null 9>&- || true
  start_display
  export DISPLAY
  DISPLAY=$(cat "$state/display")
  start_keeper
  wine_prefix_ready 9>&-
  "$wine_server" -p"$server_linger_seconds" </dev/null >>"$state/environment.log" 2>&1 9>&-
  # The first program starts the server's own processes, the desktop among them: started here,
  # they run on this display and hold no test's pipes.
  "$wine_loader" cmd /c exit </dev/null >>"$state/environment.log" 2>&1 9>&- || true
  # The display and the keeper go with the server, unless a newer environment has replaced them.
  local display_identity
  display_identity=$(cat "$state/xvfb.process")
  detached bash -c '"$1" -w; exec bash "$2" expire "$3" "$4"' watchdog "$wine_server" "$0" "$build_dir" \
    "$display_identity"
  record_process watchdog "$!"
  touch "$state/ready"
}

stop_environment() {
  "$wine_server" -k >/dev/null 2>&1 </dev/null || true
  stop_recorded
}

mkdir -p "$state"
source "$root/scripts/wine-env.sh"
exec 9>"$state/lock"
case $action in
  start)
    flock 9
    if ! running; then start_environment; fi
    echo "test environment on display $(cat "$state/display")"
    ;;
  stop)
    flock 9
    stop_environment
    ;;
  expire)
    flock 9
    if [ "$(cat "$state/xvfb.process" 2>/dev/null)" = "${1:-}" ]; then stop_recorded keeper xvfb; fi
    ;;
  run)
    (($# > 0)) || { echo "run: no command" >&2; exit 2; }
    if ! running; then
      flock 9
      if ! running; then start_environment; fi
    fi
    DISPLAY=$(cat "$state/display")
    export DISPLAY
    exec 9>&-
    if [[ $1 == *.exe ]]; then set -- "$wine_loader" "$@"; fi
    exec "$@"
    ;;
  *)
    echo "unknown action: $action (start, stop or run)" >&2
    exit 2
    ;;
esac
