#!/usr/bin/env bash
# Paths longer than the system takes (259 characters). In Save As, a typed
# path of about 280 characters in a folder tree 12 deep is refused with
# "The file name is too long: ..." and the dialog stays open; so is a
# relative name that is too long in the folder the dialog shows; the program
# keeps running with its model, and a name that fits saves it there. A
# model named on the command line by a 278-character path shows "Unable to
# load file '...'" with that reason and OK alone; the program then runs with
# the empty untitled model.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/app_lib.sh"
e2e_begin

too_long="The file name is too long: a full file name, with its folders, can have at most 259 characters."

# deep_tree FOLDER LENGTH: makes a tree 12 folders deep under FOLDER whose
# Windows path is LENGTH characters long, and prints its Unix path.
deep_tree() {
    local deep=$1 base part i
    base=$(app_windows_path "$1")
    part=$(( ($2 - ${#base}) / 12 - 1 ))
    [ "$part" -ge 4 ] || e2e_fail "the output folder $1 is too deep for the test" || return 1
    for i in $(seq 1 12); do
        deep=$deep/$(printf 'f%02d-%s' "$i" "$(printf 'x%.0s' $(seq 1 $((part - 4))))")
    done
    local windows
    windows=$(app_windows_path "$deep")
    deep=$deep$(printf 'y%.0s' $(seq 1 $(($2 - ${#windows}))) | head -c $(($2 - ${#windows})))
    mkdir -p "$deep"
    echo "$deep"
}

# --- Save As -------------------------------------------------------------------
app_start
deep=$(deep_tree "$E2E_DIR/save" 240)
deep_windows=$(app_windows_path "$deep")
e2e_assert_eq 240 "${#deep_windows}" "length of the deep folder's path"

app_click_cell 0
app_click $(( (VIEW_LEFT + VIEW_RIGHT) / 2 )) $((VIEW_TOP + 252))
app_move $((PALETTE_LEFT + 24)) $((VIEW_BOTTOM - 10))
built=$(app_changed_shot "$APP_START_SHOT" built $(app_view_region))

e2e_key ctrl+s
e2e_wait_window "Save As" >/dev/null
absolute=$deep_windows\\a-house-of-one-block-for-long-paths.bmp
e2e_assert_eq 280 "${#absolute}" "length of the typed path"
e2e_key Home shift+End
e2e_type "$absolute"
e2e_key Return
app_answer_box Return "$too_long"
app_wait_no_box
e2e_vimo_running || e2e_fail "vimo.exe ended after the long path"
e2e_window_present "Save As" || e2e_fail "the dialog closed with the long path"

# Into the deep folder, where a relative name is too long too.
e2e_key Home shift+End
e2e_type "$deep_windows"
e2e_key Return
e2e_key Home shift+End
e2e_type "a-house-with-a-long-name.bmp"
e2e_key Return
app_answer_box Return "$too_long"
app_wait_no_box
e2e_window_present "Save As" || e2e_fail "the dialog closed with the long relative name"
e2e_assert_eq "Vimo by Orlek" "$(app_frame_title)" "title while nothing is saved"

# A name that fits saves the model there.
e2e_key Home shift+End
e2e_type "house.bmp"
e2e_key Return
e2e_wait_no_window "Save As"
app_wait_title "house.bmp - Vimo"
app_assert_valid_model "$deep/house.bmp" 1
e2e_assert_no_file "$deep/a-house-with-a-long-name.bmp" "the long relative name"
e2e_assert_eq 0 "$(app_changed_pixels "$built" "$(app_settled saved $(app_view_region))" $(app_view_region))" \
    "view pixels changed by the refused names"
e2e_key alt+F4
e2e_wait_exit 20
e2e_assert_eq 0 "$VIMO_EXIT_CODE" "exit code after Save As"
e2e_assert_eq 2 "$(app_box_count)" "message boxes in Save As"

# --- The command line ------------------------------------------------------------
named=$(deep_tree "$E2E_DIR/named" 268)/model.bmp
app_sample_model "$named"
named_windows=$(app_windows_path "$named")
e2e_assert_eq 278 "${#named_windows}" "length of the named model's path"
: >"$E2E_DIR/vimo.log"
APP_BOXES_SEEN=0
app_move 1010 8
WINEDEBUG=-all,trace+msgbox e2e_start_vimo "$E2E_DIR" "$named_windows"
e2e_wait_until "$VIMO_E2E_TIMEOUT" app_box_shown || e2e_fail "no box for the long name"
# Wine's trace cuts a text this long short (ending it in '"...'): what it
# shows is where the text begins. Return would be Retry in a retry box,
# which would show the box again.
expected=$(app_debug_text "$(printf "Unable to load file '%s'.\r\n\r\n%s" "$named_windows" "$too_long")")
shown=$(app_box_text 1)
shown=${shown%\"...}
[ "${#shown}" -ge 200 ] && [ "${expected#"$shown"}" != "$expected" ] ||
    e2e_fail "the box for the long name shows '$shown', not the beginning of '$expected'"
e2e_screenshot box-1 >/dev/null
e2e_key Return
app_wait_no_box
FRAME=$(e2e_wait_window "Vimo by Orlek")
e2e_wait_until "$VIMO_E2E_TIMEOUT" app_painted || e2e_fail "the frame was not painted"
empty=$(app_settled empty)
app_find_layout "$empty"
e2e_assert_eq 0 "$(app_changed_pixels "$APP_START_SHOT" "$empty" $(app_view_region))" \
    "view pixels against the empty model"
e2e_key alt+F4
e2e_wait_exit 20
e2e_assert_eq 0 "$VIMO_EXIT_CODE" "exit code after the long name"
e2e_assert_eq 1 "$(app_box_count)" "message boxes for the long name"
e2e_pass
