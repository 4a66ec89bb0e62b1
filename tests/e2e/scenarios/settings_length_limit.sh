# A settings text of 2047 bytes is read whole and reaches the blank question; one of 2048 bytes is
# reported by the reader as an overflow and the run ends with -1.
source "$(dirname "$0")/../harness.sh"
scenario_begin 24

# Line feeds only, so that the bytes in the file are the bytes as read in text mode.
settings_of_length() {
    local head=$'DejaVu Sans Mono,16,4,0\n' filler
    filler=$(printf '%*s' $(($1 - ${#head} - 2)) '' | tr ' ' x)
    write_settings "$head$filler,y"
    [ "$(stat -c %s "$work/settings.csv")" = "$1" ] || fail "settings file is not $1 bytes"
}

settings_of_length 2047
start_program
answer_file_dialog "$settings_dialog_title" "$work/settings.csv"
answer_box message n
cancel_file_dialog "$picture_dialog_title"
expect_exit 255
expect_boxes "$blank_question_hex"

settings_of_length 2048
start_program
answer_file_dialog "$settings_dialog_title" "$work/settings.csv"
answer_box Message Return
expect_exit 255
expect_boxes "$overflow_text_hex"
