# A face name written in Shift-JIS reaches the font mapper unchanged: IPAGothic's Japanese name
# draws the same sheet as its English one.
source "$(dirname "$0")/../harness.sh"
scenario_begin 24
write_settings_hex "${ipa_gothic_japanese_hex}$(ascii_hex $',16,4,0\n')"

run_until_saved n "$work/pictures/sheet.bmp"
hold_key "$window_id" Escape
expect_exit 0
expect_boxes "$blank_question_hex"
check_sheet "$work/pictures/sheet.bmp" 16 PLAIN 255,255,255

draw_reference "$work/reference.bmp" IPAGothic
check_same_picture "$work/pictures/sheet.bmp" "$work/reference.bmp"
