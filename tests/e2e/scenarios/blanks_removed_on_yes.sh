# Yes to the blank question removes every blank from every field: " IPA Gothic " becomes the face
# IPAGothic, which is installed, and "\t16 " becomes 16. Without the removal the face would be
# refused.
source "$(dirname "$0")/../harness.sh"
scenario_begin 24
write_settings $' IPA Gothic ,\t16 , 4,0 \r\n'

run_until_saved y "$work/pictures/sheet.bmp"
hold_key "$window_id" Escape
expect_exit 0
expect_boxes "$blank_question_hex"
check_sheet "$work/pictures/sheet.bmp" 16 PLAIN 255,255,255

draw_reference "$work/reference.bmp" IPAGothic
check_same_picture "$work/pictures/sheet.bmp" "$work/reference.bmp"
