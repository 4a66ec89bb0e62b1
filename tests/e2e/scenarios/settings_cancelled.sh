# The settings dialog cancelled: the run ends with -1 before anything else is asked or written.
source "$(dirname "$0")/../harness.sh"
scenario_begin 24

start_program
cancel_file_dialog "$settings_dialog_title"
expect_exit 255
expect_boxes
expect_no_file "$work/AppLog.txt"
