#!/usr/bin/env bash
# The recent files in the File menu: none at the first start, so the menu
# is as it always was; after two models are saved, both are listed before
# Exit, newest first ("&1 b.bmp", "&2 a.bmp"), kept in the registry under
# HKCU\Software\Orlek\Vimo for the next start, and choosing one opens it. A
# listed file that no longer opens gets the retry box and, after Cancel,
# leaves the list. A long name fits the menu: with a recent file of 200
# characters the File menu is no wider than with one of 50 (shown whole),
# and while its entry is highlighted the status bar shows its full path.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/app_lib.sh"
e2e_begin

menu_region="0 20 300 260"

# file_menu NAME: opens the File menu, keeps a settled screenshot NAME of it and closes it.
file_menu() {
    e2e_key alt+f
    app_settled "$1" $menu_region
    e2e_key Escape Escape
}

# recent N: prints the N-th recent file that the registry holds (empty when none).
recent() {
    wine reg query 'HKCU\Software\Orlek\Vimo' /v "Recent File $1" 2>/dev/null | tr -d '\r' |
        sed -n "s/^ *Recent File $1 *REG_SZ *//p"
}
# recent_is N PATH: the N-th recent file is PATH. The title changes before
# the save is done and the list stored, so the tests wait for the list.
recent_is() {
    [ "$(recent "$1")" = "$2" ]
}

app_start
empty_menu=$(file_menu menu-at-first)
e2e_assert_eq "" "$(recent 1)" "recent files at the first start"

app_click_cell 0
app_click $(( (VIEW_LEFT + VIEW_RIGHT) / 2 )) $((VIEW_TOP + 252))
app_park
e2e_key ctrl+s
app_answer_file_dialog "Save As" "$E2E_DIR/a.bmp"
app_wait_title "a.bmp - Vimo"
app_click_cell 6
app_click $(( (VIEW_LEFT + VIEW_RIGHT) / 2 + 80 )) $((VIEW_TOP + 300))
app_park
e2e_key alt+f a
app_answer_file_dialog "Save As" "$E2E_DIR/b.bmp"
app_wait_title "b.bmp - Vimo"
two_menu=$(file_menu menu-with-two)
e2e_assert_ne 0 "$(app_changed_pixels "$empty_menu" "$two_menu" $menu_region)" "the File menu with two recent files"
e2e_wait_until "$VIMO_E2E_TIMEOUT" recent_is 1 "$(app_windows_path "$E2E_DIR/b.bmp")" || true
e2e_assert_eq "$(app_windows_path "$E2E_DIR/b.bmp")" "$(recent 1)" "the newest recent file"
e2e_assert_eq "$(app_windows_path "$E2E_DIR/a.bmp")" "$(recent 2)" "the second recent file"

# The second one opens from the menu, and goes first.
e2e_key alt+f 2
app_wait_title "a.bmp - Vimo"
app_park
app_assert_view_shows "$(app_settled opened-a $(app_view_region))" "$E2E_DIR/a.bmp" "a.bmp opened from the list"
e2e_wait_until "$VIMO_E2E_TIMEOUT" recent_is 1 "$(app_windows_path "$E2E_DIR/a.bmp")" || true
e2e_assert_eq "$(app_windows_path "$E2E_DIR/a.bmp")" "$(recent 1)" "the recent file opened"
e2e_key alt+F4
e2e_wait_exit 20

# The next start lists them still; b.bmp, gone from the disk, leaves the list after Cancel.
app_start
file_menu menu-next-start >/dev/null
rm "$E2E_DIR/b.bmp"
e2e_key alt+f 2
# The box says why under the reason, in the system's words.
app_answer_dialog_box Vimo Escape "$(app_debug_text "$(printf "Unable to load file '%s'.\r\n\r\nCreate open file for reading" \
    "$(app_windows_path "$E2E_DIR/b.bmp")")")"
e2e_assert_eq "Vimo by Orlek" "$(app_frame_title)" "title after the file that did not open"
e2e_wait_until "$VIMO_E2E_TIMEOUT" recent_is 2 "" || true
e2e_assert_eq "$(app_windows_path "$E2E_DIR/a.bmp")" "$(recent 1)" "the recent file left"
e2e_assert_eq "" "$(recent 2)" "the file that did not open"
one_menu=$(file_menu menu-with-one)
e2e_assert_ne 0 "$(app_changed_pixels "$two_menu" "$one_menu" $menu_region)" "the File menu with one recent file"
e2e_key alt+F4
e2e_wait_exit 20
e2e_assert_eq 0 "$VIMO_EXIT_CODE" "exit code"

# start_with_recent LENGTH: starts the program with a recent file whose
# name has LENGTH characters (in a folder of a short name, so that its full
# path stays within what Windows takes) and sets MENU_WIDTH to the File
# menu's width.
short=$(mktemp -d /tmp/vimo84.XXXXXX)
start_with_recent() {
    local name left right
    name=$(head -c "$(($1 - 4))" </dev/zero | tr '\0' a).bmp
    recent_path=$(app_windows_path "$short/$name")
    wine reg add 'HKCU\Software\Orlek\Vimo' /v "Recent File 1" /t REG_SZ /d "$recent_path" /f >/dev/null 2>&1
    app_start
    read -r left _ right _ <<<"$(app_menu_box "$APP_START_SHOT" "menu-$1" alt+f)"
    MENU_WIDTH=$((right - left))
}
start_with_recent 50
width50=$MENU_WIDTH
e2e_key alt+F4
e2e_wait_exit 20
APP_WINEDEBUG=$APP_STATUS_TRACE
wine reg add 'HKCU\Software\Orlek\Vimo' /v StatusBar /t REG_DWORD /d 1 /f >/dev/null 2>&1
start_with_recent 200
width200=$MENU_WIDTH
e2e_log "the File menu is $width50 pixels wide with a name of 50 characters, $width200 with one of 200"
[ "$width50" -gt 100 ] && [ "$width200" -le "$width50" ] ||
    e2e_fail "the File menu is $width200 pixels wide with a name of 200 characters, $width50 with one of 50"
# Up from the first item goes round to Exit, and once more to the recent file.
e2e_key alt+f Up Up
e2e_wait_until "$VIMO_E2E_TIMEOUT" app_status_is 255 "$(app_debug_text "$recent_path")" ||
    e2e_fail "the status bar with the recent file highlighted: $(app_status_text 255)"
e2e_key Escape Escape
e2e_key alt+F4
e2e_wait_exit 20
rm -rf "$short"
e2e_pass
