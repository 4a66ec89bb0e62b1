# Run by a user who is not root: the picture name is root's file of mode 666, which every user may
# write, in a folder like /tmp (mode 1777: each user may remove or rename only files of their own).
# A plain write of the name succeeds, and so does the save: the file is written where it stands and
# stays root's, of mode 666; nothing is left beside it.
source "$(dirname "$0")/../harness.sh"
other_user_begin 24
write_settings $'DejaVu Sans Mono,16,4,0\n'
chown -R "$other_user:nogroup" "$work"
chown root:root "$work/pictures"
chmod 1777 "$work/pictures"
printf 'a shared picture\n' >"$sheet"
chmod 666 "$sheet"

sheet_run n

check_sheet "$sheet" 16 PLAIN 255,255,255
[ "$(stat -c '%a %U' "$sheet")" = "666 root" ] || fail "the picture is now $(stat -c '%a %U' "$sheet")"
expect_only_picture
