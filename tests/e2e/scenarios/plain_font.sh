# DejaVu Sans Mono at 16, plain: the picture is the 16-pixel grid, equal to what GDI's own TextOutA
# draws at the same cells; Escape then ends the run with 0.
source "$(dirname "$0")/../harness.sh"
scenario_begin 24
write_settings $'DejaVu Sans Mono,16,4,0\n'

run_until_saved n "$work/pictures/sheet.bmp"
check_sheet "$work/pictures/sheet.bmp" 16 PLAIN 255,255,255
hold_key "$window_id" Escape
expect_exit 0
expect_boxes "$blank_question_hex"

draw_reference "$work/reference.bmp" "DejaVu Sans Mono"
check_same_picture "$work/pictures/sheet.bmp" "$work/reference.bmp"
