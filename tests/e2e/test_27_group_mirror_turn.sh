#!/usr/bin/env bash
# Mirror and turn a group with slopes: a model of two boxes and three kinds
# of slope, all selected, is mirrored along x from the Edit menu and then
# turned a quarter by Ctrl+R; each time the view shows exactly the model of
# the blocks expected (every slope falling its mirrored or turned way), Esc
# takes the marks away, and one Ctrl+Z takes each operation back whole. The
# saved file holds exactly the turned blocks.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/app_lib.sh"
e2e_begin

# level x y shape rotation colour: a slope 2 x 2 and a box 2 x 2 side by
# side, a slope 1 x 2 on the slope, a slope corner on the box.
original=$'0 10 10 6 0 1\n0 13 10 2 0 2\n1 10 10 5 0 3\n1 13 10 16 0 4'
# Along x the footprint's cells 10..14 go to 24 - x1..: the slopes keep
# their turn, the corner turns to 3.
mirrored=$'0 13 10 6 0 1\n0 10 10 2 0 2\n1 14 10 5 0 3\n1 10 10 16 3 4'
# A quarter turn of the mirrored group within its 5 x 2 footprint.
turned=$'0 10 10 6 1 1\n0 10 13 2 1 2\n1 10 10 5 1 3\n1 10 13 16 0 4'
for name in original mirrored turned; do
    printf '%s\n' "${!name}" | app_model_file "$E2E_DIR/$name.bmp"
done

app_start_with "Vimo by Orlek" "$(app_windows_path "$E2E_DIR/original.bmp")"
app_park
shown=$(app_settled opened)
app_assert_view_shows "$shown" "$E2E_DIR/original.bmp" "the opened model"

# expect_model MODEL NAME WHAT: waits until the view shows MODEL as vimo-tool renders it.
expect_model() {
    local size="$((VIEW_RIGHT - VIEW_LEFT))x$((VIEW_BOTTOM - VIEW_TOP))"
    app_render "$1" "$E2E_DIR/$2-expected.bmp" "$size" || return 1
    convert "$E2E_DIR/$2-expected.bmp" "$E2E_DIR/$2-expected.png"
    view_shows() {
        import -window root "$E2E_DIR/$2.png" &&
            [ "$(compare -metric AE "$E2E_DIR/$2.png[$size+$VIEW_LEFT+$VIEW_TOP]" "$E2E_DIR/$2-expected.png" null: \
                2>&1 >/dev/null || true)" = 0 ]
    }
    e2e_wait_until "$VIMO_E2E_TIMEOUT" view_shows "$@" || e2e_fail "$3: the view does not show $(basename "$1")"
}

e2e_key ctrl+a
app_changed_shot "$shown" selected $(app_view_region) >/dev/null
e2e_key alt+e x  # Mirror Along X
app_changed_shot "$E2E_DIR/selected.png" mirrored-marked $(app_view_region) >/dev/null
e2e_key Escape
expect_model "$E2E_DIR/mirrored.bmp" mirrored "mirrored along x"

e2e_key ctrl+a ctrl+r
app_changed_shot "$E2E_DIR/mirrored.png" turned-marked $(app_view_region) >/dev/null
e2e_key Escape
expect_model "$E2E_DIR/turned.bmp" turned "turned a quarter"

e2e_key ctrl+z
expect_model "$E2E_DIR/mirrored.bmp" turn-undone "the turn undone"
e2e_key ctrl+z
expect_model "$E2E_DIR/original.bmp" mirror-undone "the mirror undone"
e2e_key ctrl+y ctrl+y
expect_model "$E2E_DIR/turned.bmp" redone "both redone"

# The opened picture was not the program's own: Save asks for a name.
e2e_key ctrl+s
app_answer_file_dialog "Save As" "$E2E_DIR/saved.bmp"
app_wait_title "saved.bmp - Vimo"
e2e_assert_eq "$(printf '%s\n' "$turned" | sort)" "$(app_sorted_blocks "$E2E_DIR/saved.bmp")" "blocks saved"
app_assert_valid_model "$E2E_DIR/saved.bmp" 4
e2e_key alt+F4
e2e_wait_exit 20
e2e_assert_eq 0 "$VIMO_EXIT_CODE" "exit code"
e2e_pass
