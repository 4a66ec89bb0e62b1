#!/usr/bin/env bash
# Time to picture: from the answer to the picture dialog to the whole BMP on disk, for the tool
# (glyphsheet.exe) and for the GDI reference program making the same sheet (a window, TextOutA,
# the 30 ms pause, one fwrite), interleaved, on a virtual display of its own with openbox as the
# window manager. Then the tool's own stages, from the benchmark build glyphsheet_bench.exe.
# Prints its figures; asserts nothing. Run by hand, not by the tests:
#   bash bench/time_to_picture.sh [RUNS]      (default 7 runs of each)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$root/scripts/no-randomization.sh"
runs=${1:-7}
face="DejaVu Sans Mono"

"$root/scripts/setup"
cd "$root"
cmake --preset mingw >/dev/null
cmake --build --preset mingw -j "$(nproc)" --target glyphsheet glyphsheet_bench e2e_reference_sheet >/dev/null
build_dir=$root/build
source "$root/scripts/wine-env.sh"
export GLYPHSHEET_WINE=$wine_loader  # the e2e harness runs the programs through it
wine_prefix_ready

tool=$build_dir/app/glyphsheet.exe
tool_bench=$build_dir/bench/glyphsheet_bench.exe
reference=$build_dir/tests/e2e/e2e_reference_sheet.exe
set -- "$tool" "$build_dir/bench"
source "$root/tests/e2e/harness.sh"

openbox_pid=
bench_finish() {
    local status=$?
    set +e
    if [ -n "$openbox_pid" ]; then kill "$openbox_pid" 2>/dev/null; wait "$openbox_pid" 2>/dev/null; fi
    wine_server_stop
    (exit "$status")
    finish
}
trap bench_finish EXIT

rm -rf "$work"
mkdir -p "$work/pictures"
display_start 24
export DISPLAY=$xvfb_display
openbox >"$work/openbox.log" 2>&1 &
openbox_pid=$!
# openbox is ready once it has set its check window on the root window.
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    kill -0 "$openbox_pid" 2>/dev/null || fail "openbox did not start"
    sleep 0.05
done
# Warmed once for all runs, with the display at hand, as the tests do.
wine_server_start
write_settings "$face,16,4,0"$'\n'

# timed_picture_answer: types the picture's name into the picture dialog and sets answer_to_picture
# to the milliseconds from the answer to the whole file.
answer_to_picture=
timed_picture_answer() {
    rm -f "$sheet"
    wait_window "$picture_dialog_title"
    focus "$window_id"
    xdotool type --delay 4 -- "$(windows_path "$sheet")"
    answer_to_picture=$("$python" "$root/bench/picture_clock.py" "$sheet" "$picture_bytes" \
        "$window_wait_seconds") || fail "no whole picture"
}

# tool_run PROGRAM: one timed run of the tool up to its picture, then ended by Escape.
tool_run() {
    program=$1
    start_program
    answer_file_dialog "$settings_dialog_title" "$work/settings.csv"
    answer_box message n
    timed_picture_answer
    wait_window DxLib
    hold_key "$window_id" Escape
    expect_exit 0 >/dev/null
}

reference_run() {
    program=$reference
    start_program --windowed "$face"
    timed_picture_answer
    expect_exit 0 >/dev/null
}

# summary LABEL FIGURES...: best and median, and every run's figure in order of size.
summary() {
    "$python" - "$@" <<'PY'
import statistics, sys
label, figures = sys.argv[1], [float(f) for f in sys.argv[2:]]
print(f"{label:<34} best {min(figures):7.1f} ms, median {statistics.median(figures):7.1f} ms ({len(figures)} runs)")
print(f"{'':<34} each: {' '.join(f'{f:.1f}' for f in sorted(figures))}")
PY
}

median() {
    "$python" -c 'import statistics, sys; print(statistics.median(float(f) for f in sys.argv[1:]))' "$@"
}

tool_times=()
reference_times=()
declare -A stage_times=()
stages=(library_start joypad_discovery font_creation raster save)
for ((run = 1; run <= runs; run++)); do
    tool_run "$tool"
    tool_times+=("$answer_to_picture")
    reference_run
    reference_times+=("$answer_to_picture")
    rm -f "$work/stage_times.txt"
    tool_run "$tool_bench"
    while read -r stage milliseconds; do
        stage_times[$stage]+=" $milliseconds"
    done <"$work/stage_times.txt"
done

echo "time to picture, from the picture dialog's answer to the whole file on disk:"
summary "glyphsheet.exe" "${tool_times[@]}"
summary "GDI reference (TextOutA, fwrite)" "${reference_times[@]}"
"$python" -c 'import statistics, sys; n = len(sys.argv) // 2; t, r = sys.argv[1:n + 1], sys.argv[n + 1:]
m = lambda v: statistics.median(float(f) for f in v)
b = lambda v: min(float(f) for f in v)
print(f"ratio tool / reference:            best {b(t) / b(r):.2f}, median {m(t) / m(r):.2f} (goal: at most 1.0)")' \
    "${tool_times[@]}" "${reference_times[@]}"
echo "the tool's stages (glyphsheet_bench.exe, median of $runs runs):"
labels=("library start (InitLibrary)" "  of which joypad discovery" "face lookup and font creation"
    "first frame's raster (93 glyphs)" "save (encode, safe write)")
for index in "${!stages[@]}"; do
    # shellcheck disable=SC2086
    printf '  %-34s %7.2f ms\n' "${labels[$index]}" "$(median ${stage_times[${stages[$index]}]})"
done
