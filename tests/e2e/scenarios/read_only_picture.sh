# Run by a user who is not root (root ignores the mode): the picture name is the user's own file,
# read-only (mode 444), in a folder the user may write. Each failed save asks whether to try again;
# No ends the run with 0. The file keeps its bytes and its mode, and nothing is left beside it.
source "$(dirname "$0")/../harness.sh"
scenario_begin 24

# The user's own home and Wine prefix (Wine refuses a prefix in another's folder), made once per
# build folder: a fresh prefix takes half a minute.
user=nobody
user_home="$work_root/user-$user"
as_user=(setpriv --reuid="$user" --regid=nogroup --clear-groups env HOME="$user_home" WINEPREFIX="$user_home/prefix")
if [ ! -f "$user_home/prefix/system.reg" ]; then
    note "making a Wine prefix for $user"
    mkdir -p "$user_home"
    chown "$user:nogroup" "$user_home"
    "${as_user[@]}" LC_ALL="$wine_locale" "$GLYPHSHEET_WINE" wineboot -i >"$work/wineboot.log" 2>&1 ||
        fail "no Wine prefix for $user: $(tail -n 5 "$work/wineboot.log")"
fi
program_runner=("${as_user[@]}")

write_settings $'DejaVu Sans Mono,16,4,0\n'
printf 'not a picture\n' >"$sheet"
chmod 444 "$sheet"
chown -R "$user:nogroup" "$work"
before=$(sha256sum <"$sheet")

refused_save_run

[ "$(sha256sum <"$sheet")" = "$before" ] || fail "the read-only file was changed"
[ "$(stat -c %a "$sheet")" = 444 ] || fail "the read-only file now has mode $(stat -c %a "$sheet")"
left=$(ls -A "$work/pictures")
[ "$left" = sheet.bmp ] || fail "files left beside the picture: $left"
