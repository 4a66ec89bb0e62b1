# The picture name is an existing, writable file in a folder that takes no new file (immutable):
# a plain write of the name succeeds there, and so does the save, written over the old file in
# place. No retry question; nothing is left beside it.
source "$(dirname "$0")/../harness.sh"
scenario_begin 24
write_settings $'DejaVu Sans Mono,16,4,0\n'
# Longer than the picture, so that a write over it without cutting it short shows.
head -c $((picture_bytes + 4096)) /dev/zero | tr '\0' 'w' >"$sheet"
make_immutable "$work/pictures"

start_program
answer_file_dialog "$settings_dialog_title" "$work/settings.csv"
answer_box message n
answer_file_dialog "$picture_dialog_title" "$sheet"
wait_window DxLib
main_window=$window_id
deadline=$((SECONDS + window_wait_seconds))
until [ "$(stat -c %s "$sheet")" = "$picture_bytes" ]; do
    if find_window HOGE >/dev/null; then fail "the save failed: the retry question was asked"; fi
    if ! program_running; then fail "the program ended without writing $sheet"; fi
    if ((SECONDS >= deadline)); then fail "$sheet not written after ${window_wait_seconds}s"; fi
    sleep 0.1
done
hold_key "$main_window" Escape
expect_exit 0
expect_boxes "$blank_question_hex"

check_sheet "$sheet" 16 PLAIN 255,255,255
left=$(ls -A "$work/pictures")
[ "$left" = sheet.bmp ] || fail "files left beside the picture: $left"
