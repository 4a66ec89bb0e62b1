# Type 1: every glyph gets an edge in the edge colour the drawing passes, black. The edge lies
# under the glyph and around it, so the white pixels are exactly the plain glyphs' and the ring
# around them stays black: a white edge would add pixels, an edge drawn over the glyph remove some.
source "$(dirname "$0")/../harness.sh"
scenario_begin 24
write_settings $'DejaVu Sans Mono,16,4,1\n'

sheet_run n
check_sheet "$sheet" 16 PLAIN 255,255,255
expect_like_reference "DejaVu Sans Mono" same
