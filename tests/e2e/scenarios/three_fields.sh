# A settings file of three fields: the run ends with -1 without asking about blanks and without the
# picture dialog.
source "$(dirname "$0")/../harness.sh"
scenario_begin 24
write_settings $'DejaVu Sans Mono,16,\n,4\n'

start_program
answer_file_dialog "$settings_dialog_title" "$work/settings.csv"
expect_exit 255
expect_boxes
expect_no_file "$work/AppLog.txt"
