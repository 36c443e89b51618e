#!/usr/bin/env bash
# A save over a file that another program holds open without sharing
# (hold-file.exe, built beside vimo.exe): the failure box shows the message
# and, on the line under it, the system's reason; the old file keeps every
# byte, and nothing is left in the folder (no temporary file of the save's,
# no rfXXXX.tmp of the system's replace). Once the other program lets go,
# Retry saves. vimo-tool.exe says the same in its two lines over such a
# file, and over one that may not be changed (an immutable file, where the
# file system lets root make one).
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/app_lib.sh"
e2e_begin

app_begin_holding
shared_reason=$APP_SHARED_REASON
denied_reason=$APP_DENIED_REASON
[ -n "$shared_reason" ] && [ -n "$denied_reason" ] || e2e_fail "no words for errors 32 and 5"
e2e_log "sharing violation: '$shared_reason'; access denied: '$denied_reason'"

# The files of a folder, one a line.
files_in() { ls -A "$1"; }
failed_save() { printf "Unable to save file '%s'.\r\n\r\nCreate create file for writing\r\n%s" "$1" "$2"; }

# --- vimo.exe: Save over its own model while another program holds it -------
folder=$E2E_DIR/held
mkdir -p "$folder"
model=$folder/model.bmp
app_sample_model "$model"
cp "$model" "$E2E_DIR/previous.bmp"
blocks=$(app_blocks "$model" | wc -l)
windows_model=$(app_windows_path "$model")

app_start_with "model.bmp - Vimo" "$windows_model"
app_hold "$windows_model"
e2e_key Left # the camera turns, so the save writes another picture
e2e_key ctrl+s
app_answer_box Escape "$(failed_save "$windows_model" "$shared_reason")"
app_wait_no_box
cmp -s "$model" "$E2E_DIR/previous.bmp" || e2e_fail "the held file changed"
e2e_assert_eq "model.bmp" "$(files_in "$folder")" "files in the folder after the failed save"

# Again; the other program lets go while the box is open, and Retry saves.
e2e_key ctrl+s
e2e_wait_until "$VIMO_E2E_TIMEOUT" app_box_shown || e2e_fail "no box for the second save"
app_let_go "$windows_model"
app_answer_box r "$(failed_save "$windows_model" "$shared_reason")"
e2e_wait_until "$VIMO_E2E_TIMEOUT" eval '! cmp -s "$model" "$E2E_DIR/previous.bmp"' ||
    e2e_fail "Retry did not save once the file was free"
app_wait_no_box
e2e_assert_eq "model.bmp" "$(files_in "$folder")" "files in the folder after the save"
cp "$model" "$E2E_DIR/saved.bmp"
app_assert_valid_model "$E2E_DIR/saved.bmp" "$blocks"
e2e_key alt+F4
e2e_wait_exit 20
e2e_assert_eq 0 "$VIMO_EXIT_CODE" "exit code"
e2e_assert_eq 2 "$(app_box_count)" "message boxes shown"

# --- vimo-tool.exe over a held file and over an immutable one ---------------
if [ -n "${VIMO_TOOL_EXE:-}" ] && [ -f "$VIMO_TOOL_EXE" ]; then
    out=$E2E_DIR/out
    mkdir -p "$out"
    target=$out/target.bmp
    cp "$E2E_DIR/previous.bmp" "$target"
    windows_target=$(app_windows_path "$target")
    # tool_fails REASON WHAT: resave into the target fails with the message and REASON under it.
    tool_fails() {
        local code=0
        wine "$VIMO_TOOL_EXE" resave "$windows_model" "$windows_target" --camera 200,30 \
            >"$E2E_DIR/tool.log" 2>&1 || code=$?
        e2e_assert_eq 1 "$code" "exit code of the resave over $2"
        e2e_assert_eq "vimo-tool: Unable to save file '$windows_target': Create create file for writing
vimo-tool: $1" "$(tr -d '\r' <"$E2E_DIR/tool.log")" "what vimo-tool says over $2"
        cmp -s "$target" "$E2E_DIR/previous.bmp" || e2e_fail "$2 changed"
        e2e_assert_eq "target.bmp" "$(files_in "$out")" "files beside $2"
    }
    app_hold "$windows_target"
    tool_fails "$shared_reason" "a held file"
    app_let_go "$windows_target"
    if chattr +i "$target" 2>/dev/null; then
        APP_IMMUTABLE=$target
        tool_fails "$denied_reason" "an immutable file"
        chattr -i "$target"
        APP_IMMUTABLE=
    else
        e2e_log "chattr +i is refused here: the immutable file is not tried"
    fi
else
    e2e_log "no vimo-tool.exe: its saves over a held file are not tried"
fi
e2e_pass
