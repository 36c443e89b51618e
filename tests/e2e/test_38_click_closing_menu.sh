#!/usr/bin/env bash
# The click that closes an open menu does only that, as on Windows: with the
# View menu open (from the keyboard or with the mouse) a left click in the
# view places no block and a click on a palette cell chooses no shape; the
# next click places and chooses as always, and a click on a menu item still
# runs its command.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/app_lib.sh"
e2e_begin
app_start
mx=$(( (VIEW_LEFT + VIEW_RIGHT) / 2 ))
my=$((VIEW_TOP + 252))
view_menu_x=76 # "View" on the menu bar
view_menu_y=29

# menu_open: succeeds while the View menu shows its first item.
menu_open() {
    import -window root "$E2E_DIR/.menu.png" &&
        [ "$(app_changed_pixels "$closed" "$E2E_DIR/.menu.png" 60 40 250 60)" != 0 ]
}

app_click_cell 0
app_park
closed=$(app_settled closed)

for opener in key mouse; do
    if [ "$opener" = key ]; then
        e2e_key alt+v
    else
        app_click "$view_menu_x" "$view_menu_y"
    fi
    e2e_wait_until "$VIMO_E2E_TIMEOUT" menu_open || e2e_fail "the View menu did not open ($opener)"
    app_click "$mx" "$my"
    app_park
    shot=$(app_settled "closed-by-view-click-$opener")
    e2e_assert_eq 0 "$(app_changed_pixels "$closed" "$shot")" "pixels changed by the click that closed the menu ($opener)"
done

# A click on a palette cell that closes the menu chooses nothing either.
read -r cx cy <<<"$(app_cell_corner 2)"
app_click "$view_menu_x" "$view_menu_y"
e2e_wait_until "$VIMO_E2E_TIMEOUT" menu_open || e2e_fail "the View menu did not open"
app_click_cell 2
app_park
shot=$(app_settled closed-by-palette-click)
e2e_assert_eq 0 "$(app_changed_pixels "$closed" "$shot")" "pixels changed by the palette click that closed the menu"
e2e_assert_colour "$shot" "$cx" "$cy" "$APP_BACKGROUND" 0 "cell 2 after the click that closed the menu"

# With the menu closed, clicks act again.
app_click "$mx" "$my"
app_park
placed=$(app_changed_shot "$closed" placed $(app_view_region))
app_click_cell 2
app_park
chosen=$(app_changed_shot "$placed" chosen)
e2e_assert_colour "$chosen" "$cx" "$cy" "$APP_HIGHLIGHT" 0 "cell 2 after a click of its own"

# A click on a menu item runs it: Camera Up turns the view.
app_click "$view_menu_x" "$view_menu_y"
e2e_wait_until "$VIMO_E2E_TIMEOUT" menu_open || e2e_fail "the View menu did not open"
app_click 100 49 # "Camera Up", the first item
app_park
app_changed_shot "$chosen" camera-up $(app_view_region) >/dev/null

e2e_key alt+F4
app_answer_box n "$(printf 'The current model has changed.\r\n\r\nDo you wish to save the changes?')"
e2e_wait_exit 20
e2e_assert_eq 0 "$VIMO_EXIT_CODE" "exit code"
e2e_pass
