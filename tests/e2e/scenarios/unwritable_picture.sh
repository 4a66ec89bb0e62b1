# The picture name is an existing file that cannot be written: each failed save asks whether to
# try again; Yes asks again at the next frame, No ends the run with 0. The file stays as it was and
# nothing is left beside it.
source "$(dirname "$0")/../harness.sh"
scenario_begin 24
write_settings $'DejaVu Sans Mono,16,4,0\n'
printf 'not a picture\n' >"$sheet"
before=$(sha256sum <"$sheet")
make_immutable "$sheet"

refused_save_run

[ "$(sha256sum <"$sheet")" = "$before" ] || fail "the unwritable file was changed"
left=$(ls -A "$work/pictures")
[ "$left" = sheet.bmp ] || fail "files left beside the picture: $left"
