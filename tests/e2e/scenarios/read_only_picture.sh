# Run by a user who is not root (root ignores the mode): the picture name is the user's own file,
# read-only (mode 444), in a folder the user may write. Each failed save asks whether to try again;
# No ends the run with 0. The file keeps its bytes and its mode, and nothing is left beside it.
source "$(dirname "$0")/../harness.sh"

# The user's own home and Wine prefix (Wine refuses a prefix in another's folder), made once per
# build folder: a fresh prefix takes half a minute. Where the build folder is out of the user's
# reach (a clone in root's home), the program and the work go to a folder of the user's own, and
# the prefix is made anew each time.
user=nobody
as_user=(setpriv --reuid="$user" --regid=nogroup --clear-groups)
mkdir -p "$work_root"
if "${as_user[@]}" test -r "$program" -a -x "$work_root"; then
    user_home="$work_root/user-$user"
else
    user_home=$(mktemp -d /tmp/glyphsheet-e2e-user.XXXXXX)
    scratch_folders+=("$user_home")
    cp "$program" "$user_home/glyphsheet.exe"
    program="$user_home/glyphsheet.exe"
    work="$user_home/work"
    sheet="$work/pictures/sheet.bmp"
fi
as_user+=(env HOME="$user_home" WINEPREFIX="$user_home/prefix")
scenario_begin 24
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
