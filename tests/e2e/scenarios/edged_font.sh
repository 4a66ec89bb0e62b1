# Type 1: every glyph gets an edge in the edge colour the drawing passes, black. The edge lies
# under the glyph and around it, so the white pixels are exactly the plain glyphs' and the ring
# around them stays black: a white edge would add pixels, an edge drawn over the glyph remove some.
source "$(dirname "$0")/../harness.sh"
scenario_begin 24
write_settings $'DejaVu Sans Mono,16,4,1\n'

run_until_saved n "$work/pictures/sheet.bmp"
hold_key "$window_id" Escape
expect_exit 0
check_sheet "$work/pictures/sheet.bmp" 16 PLAIN 255,255,255

draw_reference "$work/reference.bmp" "DejaVu Sans Mono"
check_same_picture "$work/pictures/sheet.bmp" "$work/reference.bmp"
