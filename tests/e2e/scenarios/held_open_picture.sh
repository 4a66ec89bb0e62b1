# The old picture is held open by a second Windows program, which shares it for reading and
# writing as a viewer does: a plain write of the name succeeds, and so does the save, with no retry
# question. The picture is the sheet, and nothing is left beside it.
source "$(dirname "$0")/../harness.sh"
scenario_begin 24
write_settings $'DejaVu Sans Mono,16,4,0\n'
head -c 4096 /dev/zero | tr '\0' 'v' >"$sheet"

: "${GLYPHSHEET_FILE_HOLDER:?run it through ctest --preset mingw, which names the file holder}"
(cd "$work" && exec env LC_ALL="$wine_locale" "$GLYPHSHEET_WINE" "$GLYPHSHEET_FILE_HOLDER" \
    "$(windows_path "$sheet")" "$(windows_path "$work/holder.ready")" >>"$work/holder.log" 2>&1) &
holder_pid=$!
side_programs+=("$holder_pid")
deadline=$((SECONDS + window_wait_seconds))
until [ -e "$work/holder.ready" ]; do
    kill -0 "$holder_pid" 2>/dev/null || fail "the file holder ended: $(cat "$work/holder.log")"
    ((SECONDS < deadline)) || fail "the file holder did not open $sheet"
    sleep 0.1
done

sheet_run n
# Still held: the save went through the viewer's open.
kill -0 "$holder_pid" 2>/dev/null || fail "the file holder ended before the run did"

check_sheet "$sheet" 16 PLAIN 255,255,255
expect_only_picture
