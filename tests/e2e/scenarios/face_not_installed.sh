# A face that is not installed is refused: its message box, then the run ends with 0 and no picture.
source "$(dirname "$0")/../harness.sh"
scenario_begin 24
face="Glyphsheet Missing Face"
write_settings "$face,16,4,0"

start_program
answer_file_dialog "$settings_dialog_title" "$work/settings.csv"
answer_box message n
answer_file_dialog "$picture_dialog_title" "$sheet"
answer_box Message Return
expect_exit 0
expect_boxes "$blank_question_hex" "$(ascii_hex "$face")$face_refused_suffix_hex"
expect_no_file "$sheet"
