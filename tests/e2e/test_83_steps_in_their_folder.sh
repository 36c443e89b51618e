#!/usr/bin/env bash
# The building steps in the Windows program and in vimo-tool.exe: File >
# Export > Building Steps proposes "sample steps.html" beside the model
# sample.bmp, and Enter writes the page and its pictures into
# "sample steps_files", nothing else: the steps of a few parts, the page
# and every picture byte for byte what vimo-tool steps writes of the same
# model (8 parts a step at most, headed "Step N of M · level L", PNG
# pictures step-NNNN.png). vimo-tool.exe then writes the steps of
# another model over that page as one set, all or nothing: with a picture
# held open without sharing (hold-file.exe) it is refused before anything
# changed, and with one that the replace itself finds may not be changed
# (an immutable file, where the file system lets root make one), late in
# the set, the files replaced before it are put back; either way with the
# system's reason, every file as it was and nothing left beside them. Once
# free, the same command writes the set.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/app_lib.sh"
e2e_begin

folder=$E2E_DIR/models
mkdir -p "$folder"
model=$folder/sample.bmp
app_sample_model "$model"
page=$folder/'sample steps.html'
pictures=$folder/'sample steps_files'

# The names in a folder, on one line.
names() { ls -A "$1" | tr '\n' '/'; }

app_start_with "sample.bmp - Vimo" "$(app_windows_path "$model")"
# File, Export, Building Steps, by the menus' access keys; Enter takes the proposal.
e2e_key alt+f e b
e2e_wait_window "Export Building Steps" >/dev/null
e2e_screenshot steps-dialog >/dev/null
e2e_key Return
e2e_wait_no_window "Export Building Steps"
e2e_wait_until "$VIMO_E2E_TIMEOUT" test -s "$page" || e2e_fail "Enter in the dialog wrote no $page"
e2e_assert_eq "sample steps.html/sample steps_files/sample.bmp/" "$(names "$folder")" "files beside the model"
linked=$(grep -o 'src="sample%20steps_files/[^"]*"' "$page" | sort -u | wc -l)
[ "$linked" -gt 16 ] || e2e_fail "the page links $linked pictures"
e2e_assert_eq "$linked" "$(ls "$pictures" | wc -l)" "pictures in the folder, one for each the page links"
e2e_key alt+F4
e2e_wait_exit 20
e2e_assert_eq 0 "$VIMO_EXIT_CODE" "exit code"
e2e_assert_eq 0 "$(app_box_count)" "message boxes shown"
e2e_log "Export > Building Steps: $linked pictures in 'sample steps_files'"

# The menu's steps are vimo-tool's own, of at most 8 parts each.
mkdir -p "$E2E_DIR/tool"
cp "$model" "$E2E_DIR/tool/sample.bmp"
tool_page=$E2E_DIR/tool/'sample steps.html'
if [ -n "${VIMO_NATIVE_BUILD:-}" ] && [ -x "$VIMO_NATIVE_BUILD/vimo-tool" ]; then
    "$VIMO_NATIVE_BUILD/vimo-tool" steps "$E2E_DIR/tool/sample.bmp" "$tool_page" >/dev/null
elif [ -n "${VIMO_TOOL_EXE:-}" ] && [ -f "$VIMO_TOOL_EXE" ]; then
    wine "$VIMO_TOOL_EXE" steps "$(app_windows_path "$E2E_DIR/tool/sample.bmp")" "$(app_windows_path "$tool_page")" \
        >/dev/null
else
    e2e_fail "no vimo-tool to write the steps: set VIMO_NATIVE_BUILD or VIMO_TOOL_EXE"
fi
cmp "$page" "$tool_page" || e2e_fail "the menu's page differs from vimo-tool steps'"
diff -r "$pictures" "$E2E_DIR/tool/sample steps_files" >"$E2E_DIR/steps-diff.log" ||
    e2e_fail "the menu's pictures differ from vimo-tool steps': $(head -3 "$E2E_DIR/steps-diff.log")"
steps=$(grep -c '<section class="step">' "$page")
e2e_assert_eq "$steps" "$(grep -c "<h2>Step [0-9]* of $steps &middot; level [0-9]*</h2>" "$page")" "headings of the steps"
e2e_assert_file "$pictures/step-$(printf '%04d' "$steps").png" "the last step's picture"
largest=$(grep -o '[0-9]* parts\? in step' "$page" | awk '$1 > m { m = $1 } END { print m }')
[ "$largest" -le 8 ] || e2e_fail "a step of $largest parts"
e2e_log "the same page and pictures as vimo-tool's: $steps steps of at most $largest parts"

if [ -z "${VIMO_TOOL_EXE:-}" ] || [ ! -f "$VIMO_TOOL_EXE" ]; then
    e2e_log "no vimo-tool.exe: its sets over a held picture are not tried"
    e2e_pass
    exit 0
fi
app_begin_holding
shared_reason=$APP_SHARED_REASON
denied_reason=$APP_DENIED_REASON
[ -x "${VIMO_NATIVE_BUILD:-}/model-fixtures" ] || e2e_fail "no model-fixtures: set VIMO_NATIVE_BUILD"
"$VIMO_NATIVE_BUILD/model-fixtures" "$E2E_DIR" >/dev/null
other=$(app_windows_path "$E2E_DIR/random.bmp")

# The random model's steps over the sample's page: the page, the cover and
# the steps 1 to 16 are there and go first, then new pictures of parts.
cp -a "$folder" "$E2E_DIR/before"
last=$pictures/step-0016.png
[ -f "$last" ] || e2e_fail "the sample has no step 16"
windows_page=$(app_windows_path "$page")
# steps_refused REASON WHAT: the set is refused with REASON and changes nothing.
steps_refused() {
    local code=0
    wine "$VIMO_TOOL_EXE" steps "$other" "$windows_page" >"$E2E_DIR/tool.log" 2>&1 || code=$?
    e2e_assert_eq 1 "$code" "exit code of the steps over $2"
    e2e_assert_eq "vimo-tool: Unable to write the building steps into '$windows_page': Cannot create the exported file ($1)" \
        "$(tr -d '\r' <"$E2E_DIR/tool.log")" "what vimo-tool says over $2"
    diff -r "$E2E_DIR/before" "$folder" >"$E2E_DIR/diff.log" ||
        e2e_fail "the steps over $2 changed the files: $(head -5 "$E2E_DIR/diff.log")"
}
app_hold "$(app_windows_path "$last")"
steps_refused "$shared_reason" "a held picture"
app_let_go "$(app_windows_path "$last")"
if chattr +i "$last" 2>/dev/null; then
    APP_IMMUTABLE=$last
    steps_refused "$denied_reason" "an immutable picture"
    chattr -i "$last"
    APP_IMMUTABLE=
else
    e2e_log "chattr +i is refused here: the set is not rolled back under Wine"
fi
wine "$VIMO_TOOL_EXE" steps "$other" "$windows_page" >"$E2E_DIR/tool.log" 2>&1 ||
    e2e_fail "the steps once the picture was free: $(cat "$E2E_DIR/tool.log")"
! cmp -s "$page" "$E2E_DIR/before/sample steps.html" || e2e_fail "the page was not written"
e2e_assert_eq "sample steps.html/sample steps_files/sample.bmp/" "$(names "$folder")" "files beside the page"
for name in $(grep -o 'src="sample%20steps_files/[^"]*"' "$page" | sed 's|.*/||; s|"$||' | sort -u); do
    e2e_assert_file "$pictures/$name" "picture $name of the new page"
done
e2e_log "over a held and an immutable picture nothing changed; then $(ls "$pictures" | wc -l) pictures"
e2e_pass
