# Sourced: the one starter of a virtual display and of the window-state keeper on it, for every
# script that needs them (the test environment, the e2e scenarios, the scripted checks, the
# benchmark). Both start detached: in a session of their own, on no terminal, holding none of the
# caller's pipes (ctest reads a test's output until the last holder of its pipe has gone) nor the
# locks test_environment.sh holds on descriptors 8 and 9.
#   display_start DEPTH [LOG]   a 1024 x 768 screen of that depth; sets xvfb_pid and xvfb_display
#   keeper_start READY [LOG]    the keeper on $DISPLAY, once it listens; sets keeper_pid
#   display_stop                stops what this shell started of the two
xvfb_pid=
xvfb_display=
keeper_pid=
xvfb_scripts_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

display_start() {
  local depth=$1 log=${2:-/dev/null} fd_file
  fd_file=$(mktemp)
  setsid Xvfb -displayfd 3 -screen 0 "1024x768x$depth" -nolisten tcp 3>"$fd_file" </dev/null >>"$log" 2>&1 8>&- 9>&- &
  xvfb_pid=$!
  for _ in $(seq 1 100); do
    if [ -s "$fd_file" ]; then break; fi
    sleep 0.1
  done
  xvfb_display=":$(head -n 1 "$fd_file")"
  rm -f "$fd_file"
  if [ "$xvfb_display" = ":" ]; then
    echo "Xvfb did not start" >&2
    return 1
  fi
}

# With no window manager Wine waits two seconds for one at every window it hides; the keeper does
# the one duty it waits for.
keeper_start() {
  # Long enough for a Python start on a machine loaded by a parallel test run.
  local ready=$1 log=${2:-/dev/null} python deadline=$((SECONDS + 30))
  rm -f "$ready"
  # Resolved once: a version manager's shim costs a second per call.
  python=$(python3 -c 'import sys; print(sys.executable)')
  PYTHONDONTWRITEBYTECODE=1 setsid "$python" "$xvfb_scripts_dir/wm_state_keeper.py" "$ready" \
    </dev/null >>"$log" 2>&1 8>&- 9>&- &
  keeper_pid=$!
  until [ -e "$ready" ]; do
    if ! kill -0 "$keeper_pid" 2>/dev/null || ((SECONDS >= deadline)); then
      echo "the window-state keeper did not start on $DISPLAY" >&2
      return 1
    fi
    sleep 0.05
  done
}

display_stop() {
  local pid
  for pid in $keeper_pid $xvfb_pid; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  keeper_pid=
  xvfb_pid=
}
