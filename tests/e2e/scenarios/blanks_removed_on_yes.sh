# Yes to the blank question removes every blank from every field: " IPA Gothic " becomes the face
# IPAGothic, which is installed, and "\t16 " becomes 16. Without the removal the face would be
# refused.
source "$(dirname "$0")/../harness.sh"
scenario_begin 24
write_settings $' IPA Gothic ,\t16 , 4,0 \r\n'

sheet_run y
check_sheet "$sheet" 16 PLAIN 255,255,255
expect_like_reference IPAGothic same
