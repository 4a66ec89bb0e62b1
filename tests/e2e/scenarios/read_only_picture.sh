# Run by a user who is not root (root ignores the mode): the picture name is the user's own file,
# read-only (mode 444), in a folder the user may write. Each failed save asks whether to try again;
# No ends the run with 0. The file keeps its bytes and its mode, and nothing is left beside it.
source "$(dirname "$0")/../harness.sh"

other_user_begin 24
write_settings $'DejaVu Sans Mono,16,4,0\n'
printf 'not a picture\n' >"$sheet"
chmod 444 "$sheet"
chown -R "$other_user:nogroup" "$work"
before=$(sha256sum <"$sheet")

refused_save_run

[ "$(sha256sum <"$sheet")" = "$before" ] || fail "the read-only file was changed"
[ "$(stat -c %a "$sheet")" = 444 ] || fail "the read-only file now has mode $(stat -c %a "$sheet")"
left=$(ls -A "$work/pictures")
[ "$left" = sheet.bmp ] || fail "files left beside the picture: $left"
