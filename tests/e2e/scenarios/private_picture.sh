# Run by a user who is not root: the picture name is the user's own file of mode 600, readable by
# the user alone. The save writes the sheet and the file stays the user's, of mode 600, as a plain
# write leaves it; nothing is left beside it.
source "$(dirname "$0")/../harness.sh"
other_user_begin 24
write_settings $'DejaVu Sans Mono,16,4,0\n'
printf 'a private picture\n' >"$sheet"
chmod 600 "$sheet"
chown -R "$other_user:nogroup" "$work"

sheet_run n

check_sheet "$sheet" 16 PLAIN 255,255,255
[ "$(stat -c '%a %U' "$sheet")" = "600 $other_user" ] || fail "the picture is now $(stat -c '%a %U' "$sheet")"
expect_only_picture
