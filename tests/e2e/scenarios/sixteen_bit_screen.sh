# On a 16-bit (5:6:5) screen the picture is still 24-bit; white glyph pixels are stored as
# 248, 252, 248 and lie where GDI's TextOutA puts them.
source "$(dirname "$0")/../harness.sh"
scenario_begin 16
write_settings $'DejaVu Sans Mono,16,4,0\n'

run_until_saved n "$work/pictures/sheet.bmp"
hold_key "$window_id" Escape
expect_exit 0
check_sheet "$work/pictures/sheet.bmp" 16 PLAIN 248,252,248

draw_reference "$work/reference.bmp" "DejaVu Sans Mono"
check_same_ink "$work/pictures/sheet.bmp" "$work/reference.bmp"
