# On a 16-bit (5:6:5) screen the picture is still 24-bit; white glyph pixels are stored as
# 248, 252, 248 and lie where GDI's TextOutA puts them.
source "$(dirname "$0")/../harness.sh"
scenario_begin 16
write_settings $'DejaVu Sans Mono,16,4,0\n'

sheet_run n
check_sheet "$sheet" 16 PLAIN 248,252,248
expect_like_reference "DejaVu Sans Mono" same-ink
