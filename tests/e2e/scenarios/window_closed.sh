# The window's close button after the save ends the run with 0. The picture is written once: a
# file removed after the save is not written again by later frames.
source "$(dirname "$0")/../harness.sh"
scenario_begin 24
write_settings $'DejaVu Sans Mono,16,4,0\n'

run_until_saved n
check_sheet "$sheet" 16 PLAIN 255,255,255
mv "$sheet" "$work/saved.bmp"
sleep 0.5 # well over ten frames
expect_no_file "$sheet"
program_running || fail "the program ended before its window was closed"
close_window "$window_id"
expect_exit 0
expect_no_file "$sheet"
expect_boxes "$blank_question_hex"
