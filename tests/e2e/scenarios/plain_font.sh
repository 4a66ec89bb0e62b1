# DejaVu Sans Mono at 16, plain: the picture is the 16-pixel grid, equal to what GDI's own TextOutA
# draws at the same cells; Escape then ends the run with 0.
source "$(dirname "$0")/../harness.sh"
scenario_begin 24
write_settings $'DejaVu Sans Mono,16,4,0\n'

sheet_run n
check_sheet "$sheet" 16 PLAIN 255,255,255
expect_like_reference "DejaVu Sans Mono" same
