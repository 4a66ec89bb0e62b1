# Type 2: the glyphs are anti-aliased, drawn in grey levels (at most 17 with black) inside their
# cells.
source "$(dirname "$0")/../harness.sh"
scenario_begin 24
write_settings $'DejaVu Sans Mono,16,4,2\n'

sheet_run n
check_sheet "$sheet" 16 GREY 255,255,255
