# A face name written in Shift-JIS reaches the font mapper unchanged: IPAGothic's Japanese name
# draws the same sheet as its English one.
source "$(dirname "$0")/../harness.sh"
scenario_begin 24
write_settings_hex "${ipa_gothic_japanese_hex}$(ascii_hex $',16,4,0\n')"

sheet_run n
check_sheet "$sheet" 16 PLAIN 255,255,255
expect_like_reference IPAGothic same
