#!/usr/bin/env bash
# Drives input_window_check.exe through the X server as a user would: holds keys, moves the
# mouse and presses its buttons when the program asks, and passes when every step was seen.
#   input_window_test.sh <wine loader> <input_window_check.exe>
set -euo pipefail
wine=${1:-}
if [ -z "$wine" ] || [ -z "${2:-}" ] || [ -z "${DISPLAY:-}" ]; then
  echo "needs Wine, the check program and a display: run it through ctest --preset mingw" >&2
  exit 1
fi
check_exe=$(realpath "$2")

work=$(mktemp -d)
output=$work/output.txt
check_pid=
finish() {
  if [ -n "$check_pid" ] && kill -0 "$check_pid" 2>/dev/null; then kill "$check_pid" 2>/dev/null || true; fi
  echo "--- program output" >&2
  cat "$output" >&2 2>/dev/null || true
  rm -rf "$work"
}
trap finish EXIT

cd "$work"
"$wine" "$check_exe" --driven >"$output" 2>&1 </dev/null &
check_pid=$!

# Waits for the program's line that starts with "$1 " or is "$1"; prints it.
await_line() {
  local line running
  for _ in $(seq 1 300); do
    # Asked before reading, so that a line written just before the end is still found.
    running=yes
    kill -0 "$check_pid" 2>/dev/null || running=
    # Wine's console ends each line with a carriage return.
    line=$(tr -d '\r' <"$output" 2>/dev/null | grep -m 1 -E "^(FAIL|$1( |$))" || true)
    if [[ $line == FAIL* ]]; then
      echo "program failed: $line" >&2
      exit 1
    fi
    if [ -n "$line" ]; then
      echo "$line"
      return 0
    fi
    if [ -z "$running" ]; then
      echo "program ended before \"$1\"" >&2
      exit 1
    fi
    sleep 0.05
  done
  echo "no \"$1\" in time" >&2
  exit 1
}

# Holds the keys until the program has seen them, then lets go.
hold_keys() {
  local step=$1
  shift
  await_line "ready $step" >/dev/null
  xdotool keydown "$@"
  await_line "seen $step" >/dev/null
  xdotool keyup "$@"
  await_line "seen ${step}_released" >/dev/null
}

move_mouse() {
  local step=$1 ready
  ready=$(await_line "ready $step")
  read -r _ _ x y <<<"$ready"
  xdotool mousemove "$x" "$y"
  await_line "seen $step" >/dev/null
}

hold_button() {
  local step=$1 button=$2
  await_line "ready $step" >/dev/null
  xdotool mousedown "$button"
  await_line "seen $step" >/dev/null
  xdotool mouseup "$button"
  await_line "seen ${step}_released" >/dev/null
}

await_line "seen joypads" >/dev/null
window=$(xdotool search --sync --name '^DxLib$' | head -n 1)
xdotool windowfocus --sync "$window"

hold_keys escape Escape
hold_keys down Down
hold_keys left_right Left Right
hold_keys up_space Up space
move_mouse mouse_outside
move_mouse mouse_beyond
move_mouse mouse_inside
hold_button left_button 1
hold_button middle_button 2
hold_button right_button 3

await_line "ready held_at_end" >/dev/null
xdotool keydown z
await_line "seen end" >/dev/null
xdotool keyup z
await_line done >/dev/null
wait "$check_pid"
status=$?
check_pid=
exit "$status"
