#!/usr/bin/env bash
# The environment every test runs in, made of places: each a virtual display, the window-state
# keeper on it, and a warm, persistent Wine server whose own processes (the desktop among them)
# were started on that display.
# - The shared place, on the test preset's prefix, serves every test that opens no window, any
#   number at once.
# - A test that opens windows takes a place of its own, one of own_places, each with a prefix of
#   its own, for as long as it runs: a Wine server keeps one desktop, with one foreground window
#   and one keyboard focus, for the programs of every display it serves, so two programs driven
#   at once through one server take each other's keys.
# ctest starts the shared place before the first test and stops every place after the last (the
# test_environment fixture); the test commands start a place they find not running.
#   test_environment.sh start BUILD_DIR                  starts the shared place unless it runs
#   test_environment.sh stop BUILD_DIR [WHY]             stops every place (WHY goes to the log)
#   test_environment.sh run BUILD_DIR COMMAND...         runs COMMAND in the shared place
#   test_environment.sh own-display BUILD_DIR COMMAND... runs COMMAND in a place of its own, the
#                                                        first one free
# A COMMAND that is an .exe runs under Wine. A place ends by itself once no program has run in it
# for a while (the watchdog it starts then calls `test_environment.sh expire`). Every start and
# stop, and why, goes to BUILD_DIR/test-environment/environment.log.
# Everything started here holds none of its caller's pipes: ctest reads a test's output until the
# last holder of its pipe has gone, so a server that kept it would hold the test for ever.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# Everything started here, the tests' programs included, inherits it.
source "$root/scripts/no-randomization.sh"
source "$root/scripts/xvfb.sh"

action=${1:?start, stop, run or own-display}
build_dir=$(cd "${2:?build folder}" && pwd)
shift 2
state=$build_dir/test-environment
log=$state/environment.log

# How long a place's server stays once no program of its own runs. ctest stops it at the end; this
# only bounds what a listing of the tests (ctest -N, which starts the programs to list their
# cases), an interrupted run or a run by hand leaves. It is the tests' timeout, so that no test
# that leaves the server idle (one that runs its program as another user, with a server of that
# user's) outlasts it.
server_linger_seconds=300
# As many as the test preset runs tests at once.
own_places=8

mkdir -p "$state"
source "$root/scripts/wine-env.sh"
shared_prefix=$WINEPREFIX

# use_place NAME: the place that what follows works on, its folder and its prefix; shared, or
# display-N.
use_place() {
  place_name=$1
  if [ "$1" = shared ]; then
    place=$state
    WINEPREFIX=$shared_prefix
  else
    place=$state/$1
    WINEPREFIX=$place/wineprefix
  fi
  export WINEPREFIX
  mkdir -p "$place"
}

say() {
  echo "--- $(date -u '+%F %T') $place_name: $*" >>"$log"
}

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
  echo "$2 $identity" >"$place/$1.process"
}

recorded_alive() {
  local pid identity
  [ -e "$place/$1.process" ] || return 1
  read -r pid identity <"$place/$1.process"
  [ "$(process_identity "$pid" 2>/dev/null)" = "$identity" ]
}

running() {
  [ -s "$place/display" ] && [ -e "$place/ready" ] && recorded_alive xvfb
}

any_recorded_alive() {
  recorded_alive watchdog || recorded_alive keeper || recorded_alive xvfb
}

# stop_recorded [NAMES...]: the recorded processes still running, by default all of them.
stop_recorded() {
  local name pid
  for name in ${@:-watchdog keeper xvfb}; do
    if recorded_alive "$name"; then
      read -r pid _ <"$place/$name.process"
      kill "$pid" 2>/dev/null || true
    fi
  done
  rm -f "$place/ready" "$place/display" "$place"/*.process
}

# A place of its own starts from a copy of the shared prefix, made under the shared place's lock.
# The system folder, by far the largest part, is hard-linked: Wine only reads it while it runs.
own_prefix_ready() {
  [ ! -f "$WINEPREFIX/system.reg" ] || return 0
  local part=$WINEPREFIX.part
  (
    WINEPREFIX=$shared_prefix
    exec 9>"$state/lock"
    flock 9
    wine_prefix_ready 8>&- 9>&-
  )
  rm -rf "$part"
  mkdir -p "$part"
  tar -C "$shared_prefix" --exclude=./drive_c/windows/system32 -cf - . | tar -C "$part" -xf -
  cp -al "$shared_prefix/drive_c/windows/system32" "$part/drive_c/windows/"
  rm -rf "$WINEPREFIX"
  mv "$part" "$WINEPREFIX"
}

start_place() {
  if any_recorded_alive; then
    local why="it had not finished starting"
    recorded_alive xvfb || why="its display had ended"
    say "stopped: replaced by a newer one ($why)"
  fi
  say "starting"
  stop_recorded
  "$wine_server" -k >/dev/null 2>&1 </dev/null 8>&- 9>&- || true
  if ! display_start 24 "$log"; then
    echo "test environment: Xvfb did not start (see $log)" >&2
    return 1
  fi
  record_process xvfb "$xvfb_pid"
  echo "$xvfb_display" >"$place/display"
  export DISPLAY=$xvfb_display
  if ! keeper_start "$place/keeper.ready" "$log"; then
    echo "test environment: the window-state keeper did not start (see $log)" >&2
    return 1
  fi
  record_process keeper "$keeper_pid"
  if [ "$place_name" = shared ]; then wine_prefix_ready 8>&- 9>&-; else own_prefix_ready; fi
  "$wine_server" -p"$server_linger_seconds" </dev/null >>"$log" 2>&1 8>&- 9>&-
  # The first program starts the server's own processes, the desktop among them: started here,
  # they run on this display and hold no test's pipes.
  "$wine_loader" cmd /c exit </dev/null >>"$log" 2>&1 8>&- 9>&- || true
  # The display and the keeper go with the server, unless a newer place has replaced them.
  local display_identity
  display_identity=$(cat "$place/xvfb.process")
  setsid bash -c '"$1" -w; exec bash "$2" expire "$3" "$4" "$5"' watchdog "$wine_server" "$0" \
    "$build_dir" "$place_name" "$display_identity" </dev/null >>"$log" 2>&1 8>&- 9>&- &
  record_process watchdog "$!"
  touch "$place/ready"
  say "started on display $xvfb_display"
}

# stop_place WHY
stop_place() {
  if any_recorded_alive; then say "stopped: $1"; fi
  "$wine_server" -k >/dev/null 2>&1 </dev/null || true
  stop_recorded
}

# take_own_place: the first place of its own that no other command holds, waiting for one if all
# are taken; held on descriptor 8 until this script ends.
take_own_place() {
  local number
  while true; do
    for ((number = 1; number <= own_places; number++)); do
      exec 8>>"$state/display-$number.taken"
      if flock -n 8; then
        use_place "display-$number"
        return 0
      fi
    done
    exec 8>&-
    sleep 0.1
  done
}

# enter_place: starts the current place unless it runs, and sets DISPLAY to its display.
enter_place() {
  exec 9>"$place/lock"
  if ! running; then
    flock 9
    if ! running; then start_place; fi
  fi
  DISPLAY=$(cat "$place/display")
  export DISPLAY
  exec 9>&-
}

case $action in
  start)
    use_place shared
    exec 9>"$place/lock"
    flock 9
    if ! running; then start_place; fi
    echo "test environment on display $(cat "$place/display")"
    ;;
  stop)
    why=${1:-by test_environment.sh stop}
    places=(shared)
    for folder in "$state"/display-*/; do
      if [ -d "$folder" ]; then places+=("$(basename "$folder")"); fi
    done
    # All at once: each waits a while for its server to end.
    for name in "${places[@]}"; do
      (
        use_place "$name"
        exec 9>"$place/lock"
        flock 9
        stop_place "$why"
      ) &
    done
    wait
    ;;
  expire)
    use_place "${1:?place}"
    exec 9>"$place/lock"
    flock 9
    if [ "$(cat "$place/xvfb.process" 2>/dev/null)" = "${2:-}" ]; then
      stop_recorded keeper xvfb
      say "stopped: expired, its Wine server had ended (it does ${server_linger_seconds} s after its last program)"
    fi
    ;;
  run | own-display)
    (($# > 0)) || { echo "$action: no command" >&2; exit 2; }
    if [ "$action" = run ]; then use_place shared; else take_own_place; fi
    enter_place
    if [[ $1 == *.exe ]]; then set -- "$wine_loader" "$@"; fi
    if [ "$action" = run ]; then exec "$@"; fi
    # Run as a child, so that the place is held by this script alone and is free again the moment
    # the command ends, whatever it left running.
    status=0
    "$@" 8>&- || status=$?
    exit "$status"
    ;;
  *)
    echo "unknown action: $action (start, stop, run or own-display)" >&2
    exit 2
    ;;
esac
