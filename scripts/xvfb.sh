# Sourced: starts and stops a private Xvfb display.
xvfb_pid=
xvfb_display=

# display_start DEPTH: a 1024 x 768 screen of that depth; sets xvfb_display.
display_start() {
  local depth=$1 fd_file
  fd_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 "1024x768x$depth" -nolisten tcp 3>"$fd_file" >/dev/null 2>&1 &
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

display_stop() {
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  xvfb_pid=
}
