# Sourced by every scenario: runs the real program under Wine on a virtual display of its own and
# answers its dialogs and boxes the way a person would, by their captions.
#   bash scenarios/<name>.sh PROGRAM WORK_ROOT [REFERENCE_PROGRAM]
# Needs a place of its own in the test environment, which ctest --preset mingw gives it
# (GLYPHSHEET_WINE, WINEPREFIX, a warm wineserver that serves no other test meanwhile).
set -euo pipefail

e2e_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root_dir=$(cd "$e2e_dir/../.." && pwd)
# Resolved once: a version manager's shim costs a second per call.
python=$(python3 -c 'import sys; print(sys.executable)')
# The window helpers share the Xlib declarations in scripts/; no byte code is left in the source tree.
export PYTHONPATH="$root_dir/scripts"
export PYTHONDONTWRITEBYTECODE=1
source "$e2e_dir/texts.sh"
source "$root_dir/scripts/xvfb.sh"

program=${1:?program path}
work_root=${2:?work folder}
reference_program=${3:-}
scenario=$(basename "$0" .sh)
work="$work_root/$scenario"
sheet="$work/pictures/sheet.bmp"

: "${GLYPHSHEET_WINE:?run it through ctest --preset mingw, which sets up Wine}"
# Wine needs the Japanese locale for its code page 932 (scripts/setup generates it); the tools
# here do not, and in C.UTF-8 their messages in a failure's log read the same on every machine.
wine_locale=$LC_ALL
export LC_ALL=C.UTF-8

window_wait_seconds=30
picture_bytes=$((54 + 1920 * 480))
window_id=
program_seconds=90
program_pid=
program_exit=
immutable_files=()
# Folders of the scenario's own outside the work folder, removed however it ends.
scratch_folders=()
# Programs of the scenario's own beside the tool (their process ids), ended however it ends.
side_programs=()
# What the program is started under: nothing, or the command that runs it as another user.
program_runner=()

# A failure tells how the program stands: still running, or ended and with which exit code; then
# the end of Wine's output, whose err channel says why a program ended before its WinMain (its
# boxes' texts as text, without the notice that every run prints).
fail() {
    echo "FAIL [$scenario]: $*" >&2
    if [ -n "$program_pid" ]; then
        if program_running; then
            echo "--- the program is still running" >&2
        else
            program_exit=0
            wait "$program_pid" 2>/dev/null || program_exit=$?
            program_pid=
            echo "--- the program ended with exit code $program_exit" >&2
        fi
    fi
    if [ -s "$work/wine.log" ]; then
        "$python" "$e2e_dir/wine_log_tail.py" "$work/wine.log" 20 >&2
    elif [ -e "$work/wine.log" ]; then
        echo "--- Wine's output: none" >&2
    fi
    exit 1
}

note() { echo "[$scenario] $*"; }

finish() {
    local status=$?
    if [ -n "$program_pid" ] && kill -0 "$program_pid" 2>/dev/null; then
        kill -- "-$program_pid" 2>/dev/null || kill "$program_pid" 2>/dev/null || true
        wait "$program_pid" 2>/dev/null || true
    fi
    local pid
    for pid in "${side_programs[@]}"; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    # The other user's Wine server, and with it that user's desktop, is bound to this display: it
    # goes with it, so that the next scenario of that user starts one of its own.
    if ((${#program_runner[@]} > 0)); then
        local server
        server=$(dirname "$GLYPHSHEET_WINE")/wineserver
        [ -x "$server" ] || server=wineserver
        "${program_runner[@]}" "$server" -k >/dev/null 2>&1 || true
    fi
    local file
    for file in "${immutable_files[@]}"; do chattr -i "$file" 2>/dev/null || true; done
    for file in "${scratch_folders[@]}"; do rm -rf "$file"; done
    display_stop
    exit "$status"
}
trap finish EXIT

# scenario_begin DEPTH: a clean work folder and a fresh display of that depth.
scenario_begin() {
    if [ -d "$work" ]; then chattr -R -i "$work" 2>/dev/null || true; fi
    rm -rf "$work"
    mkdir -p "$work/pictures"
    display_start "$1" || fail "no virtual display"
    export DISPLAY=$xvfb_display
    keeper_start "$work/wm_state_keeper.ready" || fail "no window-state keeper"
}

# write_settings_hex HEX: the settings file, byte for byte.
write_settings_hex() {
    hex_to_bytes "$1" >"$work/settings.csv"
}

write_settings() {
    printf '%s' "$1" >"$work/settings.csv"
}

windows_path() {
    local path=${1//\//\\}
    printf 'Z:%s' "$path"
}

# start_program [ARGUMENTS...]: the program in its own process group, its message boxes traced and
# Wine's own errors kept for fail().
start_program() {
    program_exit=
    : >"$work/wine.log"
    (
        cd "$work"
        exec setsid env LC_ALL="$wine_locale" WINEDEBUG=-all,err+all,trace+msgbox \
            timeout -k 5 "$program_seconds" "${program_runner[@]}" "$GLYPHSHEET_WINE" "$program" "$@" \
            >>"$work/wine.log" 2>&1
    ) &
    program_pid=$!
}

program_running() {
    [ -z "$program_exit" ] && kill -0 "$program_pid" 2>/dev/null
}

# find_window TITLE: the id of a visible window of exactly that title (UTF-8), if there is one.
find_window() {
    local id
    for id in $(xdotool search --onlyvisible --name . 2>/dev/null); do
        if [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$1" ]; then
            echo "$id"
            return 0
        fi
    done
    return 1
}

# wait_window TITLE: waits for the window and sets window_id; fails when the program ends first.
wait_window() {
    local title=$1 deadline=$((SECONDS + window_wait_seconds))
    until window_id=$(find_window "$title"); do
        if ! program_running; then fail "the program ended before a window titled \"$title\" appeared"; fi
        if ((SECONDS >= deadline)); then fail "no window titled \"$title\" after ${window_wait_seconds}s"; fi
        sleep 0.1
    done
}

wait_window_gone() {
    local id=$1 deadline=$((SECONDS + window_wait_seconds))
    while xdotool getwindowname "$id" >/dev/null 2>&1 &&
        xdotool search --onlyvisible --name . 2>/dev/null | grep -qx "$id"; do
        if ((SECONDS >= deadline)); then fail "window $id still open after ${window_wait_seconds}s"; fi
        sleep 0.1
    done
}

focus() {
    timeout 10 xdotool windowfocus --sync "$1" || fail "window $1 did not take the focus"
}

# answer_file_dialog TITLE PATH: types the path as Z:\... and accepts it.
answer_file_dialog() {
    wait_window "$1"
    local id=$window_id
    focus "$id"
    xdotool type --delay 4 -- "$(windows_path "$2")"
    xdotool key Return
    wait_window_gone "$id"
}

cancel_file_dialog() {
    wait_window "$1"
    local id=$window_id
    focus "$id"
    xdotool key Escape
    wait_window_gone "$id"
}

# answer_box CAPTION KEY: y / n for Yes / No, Return for OK.
answer_box() {
    wait_window "$1"
    local id=$window_id
    focus "$id"
    xdotool key "$2"
    wait_window_gone "$id"
}

# hold_key WINDOW KEY: down for longer than a frame, so that a frame sees it.
hold_key() {
    focus "$1"
    xdotool keydown "$2"
    sleep 0.3
    xdotool keyup "$2"
}

# expect_exit CODE: the program ends on its own and with this exit code as Wine reports it (-1 is
# 255).
expect_exit() {
    local deadline=$((SECONDS + window_wait_seconds))
    while kill -0 "$program_pid" 2>/dev/null; do
        if ((SECONDS >= deadline)); then fail "the program did not end within ${window_wait_seconds}s"; fi
        sleep 0.1
    done
    program_exit=0
    wait "$program_pid" || program_exit=$?
    program_pid=
    if [ "$program_exit" = 124 ]; then fail "the program hung and was stopped after ${program_seconds}s"; fi
    if [ "$program_exit" != "$1" ]; then fail "exit code $program_exit, expected $1"; fi
    note "exit code $program_exit"
}

# expect_boxes HEX...: the texts of all message boxes shown, in order, as Shift-JIS hex.
expect_boxes() {
    local shown expected
    shown=$("$python" "$e2e_dir/msgbox_trace.py" "$work/wine.log")
    expected=$(printf '%s\n' "$@")
    if [ "$shown" != "${expected%$'\n'}" ]; then
        fail "message boxes shown (Shift-JIS hex): [${shown//$'\n'/ }], expected [$*]"
    fi
}

# wait_picture PATH: waits until the picture has reached its full size.
wait_picture() {
    local deadline=$((SECONDS + window_wait_seconds))
    until [ -f "$1" ] && [ "$(stat -c %s "$1")" -ge "$picture_bytes" ]; do
        if ! program_running; then fail "the program ended without writing $1"; fi
        if ((SECONDS >= deadline)); then
            fail "no complete picture $1 after ${window_wait_seconds}s: $(stat -c '%s bytes' "$1" 2>&1)"
        fi
        sleep 0.1
    done
}

expect_no_file() {
    if [ -e "$1" ]; then fail "$1 exists, but no picture should have been written"; fi
}

check_sheet() {
    "$python" "$e2e_dir/bmp_check.py" sheet "$@" || fail "the picture is not the expected sheet"
}

# draw_reference PATH FACE: the same glyphs drawn by GDI's own TextOutA.
draw_reference() {
    [ -n "$reference_program" ] || fail "no reference program given"
    (cd "$work" && LC_ALL="$wine_locale" timeout 60 "$GLYPHSHEET_WINE" "$reference_program" "$(windows_path "$1")" "$2" \
        >>"$work/reference.log" 2>&1) || fail "the reference program failed: $(cat "$work/reference.log")"
}

# run_until_saved QUESTION_ANSWER: the usual road up to the picture saved as $sheet; leaves the
# program running and window_id on its window.
run_until_saved() {
    start_program
    answer_file_dialog "$settings_dialog_title" "$work/settings.csv"
    answer_box message "$1"
    answer_file_dialog "$picture_dialog_title" "$sheet"
    wait_window DxLib
    wait_picture "$sheet"
}

# sheet_run QUESTION_ANSWER: a run that saves the picture as $sheet and is ended by Escape with 0,
# the blank question its only box.
sheet_run() {
    run_until_saved "$1"
    hold_key "$window_id" Escape
    expect_exit 0
    expect_boxes "$blank_question_hex"
}

# refused_save_run: the usual road up to the picture name $sheet, whose save fails each time: Yes
# to the first retry question asks again at the next frame, No to the second ends the run with 0.
refused_save_run() {
    start_program
    answer_file_dialog "$settings_dialog_title" "$work/settings.csv"
    answer_box message n
    answer_file_dialog "$picture_dialog_title" "$sheet"
    answer_box HOGE y
    answer_box HOGE n
    expect_exit 0
    expect_boxes "$blank_question_hex" "$retry_question_hex" "$retry_question_hex"
}

# expect_like_reference FACE same|same-ink: $sheet against GDI's own drawing in that face.
expect_like_reference() {
    draw_reference "$work/reference.bmp" "$1"
    "$python" "$e2e_dir/bmp_check.py" "$2" "$sheet" "$work/reference.bmp" ||
        fail "the picture differs from GDI's own drawing in $1"
}

# make_immutable FILE: root ignores permission bits, so only this makes a file unwritable here; the
# flag is taken off again however the scenario ends.
make_immutable() {
    immutable_files+=("$1")
    chattr +i "$1" || fail "cannot make $1 immutable"
}

# other_user_begin DEPTH: as scenario_begin, for a program run by a user who is not root (root
# ignores the mode), with the user's own home and Wine prefix (Wine refuses a prefix in another's
# folder), made once per build folder: a fresh prefix takes half a minute. Where the build folder
# is out of the user's reach (a clone in root's home), the program and the work go to a folder of
# the user's own, and the prefix is made anew each time. The scenario hands the work folder to the
# user once its files are in place: chown -R "$other_user:nogroup" "$work".
other_user=nobody
other_user_begin() {
    local as_user=(setpriv --reuid="$other_user" --regid=nogroup --clear-groups) user_home
    mkdir -p "$work_root"
    if "${as_user[@]}" test -r "$program" -a -x "$work_root"; then
        user_home="$work_root/user-$other_user"
    else
        user_home=$(mktemp -d /tmp/glyphsheet-e2e-user.XXXXXX)
        scratch_folders+=("$user_home")
        cp "$program" "$user_home/glyphsheet.exe"
        program="$user_home/glyphsheet.exe"
        work="$user_home/work"
        sheet="$work/pictures/sheet.bmp"
    fi
    as_user+=(env HOME="$user_home" WINEPREFIX="$user_home/prefix")
    scenario_begin "$1"
    if [ ! -f "$user_home/prefix/system.reg" ]; then
        note "making a Wine prefix for $other_user"
        mkdir -p "$user_home"
        chown "$other_user:nogroup" "$user_home"
        "${as_user[@]}" LC_ALL="$wine_locale" "$GLYPHSHEET_WINE" wineboot -i >"$work/wineboot.log" 2>&1 ||
            fail "no Wine prefix for $other_user: $(tail -n 5 "$work/wineboot.log")"
    fi
    program_runner=("${as_user[@]}")
}

# expect_only_picture: nothing is left beside the picture.
expect_only_picture() {
    local left
    left=$(ls -A "$(dirname "$sheet")")
    [ "$left" = "$(basename "$sheet")" ] || fail "files left beside the picture: $left"
}

close_window() {
    "$python" "$e2e_dir/close_window.py" "$1" || fail "cannot send the close request to window $1"
}
