# Type 2: the glyphs are anti-aliased, drawn in grey levels (at most 17 with black) inside their
# cells.
source "$(dirname "$0")/../harness.sh"
scenario_begin 24
write_settings $'DejaVu Sans Mono,16,4,2\n'

run_until_saved n "$work/pictures/sheet.bmp"
hold_key "$window_id" Escape
expect_exit 0
check_sheet "$work/pictures/sheet.bmp" 16 GREY 255,255,255
