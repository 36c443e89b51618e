#!/usr/bin/env bash
# At 192 DPI (200 %), in a Wine prefix of its own whose LogPixels is 192 (the
# value Wine 8 reads, under HKCU\Control Panel\Desktop; the other tests' prefix
# stays at 96): the program, per-monitor DPI aware through its manifest,
# draws its palette in cells of 96 x 80 (48 x 40 at 96 DPI), as many columns
# as the height needs, the view beside it showing the model at its full
# size, and an About box and icon twice their size at 96 DPI. Screenshots:
# started.png (palette and view with a model), selected.png (a selected
# cell), about.png.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/app_lib.sh"
WINEPREFIX=$(cd "$(dirname "$VIMO_EXE")" && pwd)/wine-prefix-192dpi
export WINEPREFIX
e2e_begin
dpi_ready=$WINEPREFIX/.vimo-dpi-192
if [ ! -f "$dpi_ready" ]; then
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 192 /f >>"$E2E_DIR/wine-reg.log" 2>&1
    wineserver -w
    touch "$dpi_ready"
fi
cell_width=96
cell_height=80

model=$E2E_DIR/my\ house.bmp
app_sample_model "$model"
app_move 1010 8
WINEDEBUG=-all,trace+msgbox e2e_start_vimo "$E2E_DIR" "$(app_windows_path "$model")"
FRAME=$(e2e_wait_window "my house.bmp - Vimo" 30)
# The caption and the menu are twice as high: the palette shows further down.
painted() {
    import -window root "$E2E_DIR/.painted.png" &&
        [ "$(e2e_pixel "$E2E_DIR/.painted.png" 12 150)" = "$APP_BACKGROUND" ]
}
e2e_wait_until "$VIMO_E2E_TIMEOUT" painted || e2e_fail "the frame was not painted"
shot=$(app_settled started)
app_find_layout "$shot"

# The edges are as wide as the system draws them at this DPI (Wine keeps
# them at 2 pixels): the palette inside its edge at the left, the view after
# both children's edges, reaching the screen's right and bottom less its own.
edge=$PALETTE_LEFT
[ "$edge" -ge 2 ] || e2e_fail "no edge left of the palette"
e2e_assert_eq $((PALETTE_RIGHT + 2 * edge)) "$VIEW_LEFT" "view's client area after the two edges"
e2e_assert_eq $((1024 - edge)) "$VIEW_RIGHT" "right of the view's client area"
e2e_assert_eq $((768 - edge)) "$VIEW_BOTTOM" "bottom of the view's client area"
rows=$(( (VIEW_BOTTOM - PALETTE_TOP) / cell_height ))
columns=$(( 16 / rows + 1 ))
e2e_log "$rows rows of $cell_width x $cell_height cells in $columns columns"
[ "$columns" -ge 2 ] || e2e_fail "the 96 x 80 cells should need more than one column, not $columns"
e2e_assert_eq $((columns * cell_width)) $((PALETTE_RIGHT - PALETTE_LEFT)) "width of the palette"
app_assert_view_shows "$shot" "$model" "the view at 192 DPI"

# Cell 9 (second column, second row) selected: its highlight fills exactly
# one 96 x 80 cell.
column=$((9 / rows))
row=$((9 % rows))
left=$((PALETTE_LEFT + column * cell_width))
top=$((PALETTE_TOP + row * cell_height))
app_click $((left + cell_width / 2)) $((top + cell_height / 2))
selected=$(app_changed_shot "$shot" selected "$PALETTE_LEFT" "$PALETTE_TOP" "$PALETTE_RIGHT" "$VIEW_BOTTOM")
read -r count x0 y0 x1 y1 <<<"$(app_colour_box "$selected" "$PALETTE_LEFT" "$PALETTE_TOP" "$PALETTE_RIGHT" \
    "$VIEW_BOTTOM" "$APP_HIGHLIGHT")"
e2e_assert_eq "$left $top $((left + cell_width)) $((top + cell_height))" "$x0 $y0 $x1 $y1" \
    "the highlighted cell's rectangle"
[ "$count" -gt $((cell_width * cell_height / 2)) ] || e2e_fail "only $count highlighted pixels in the cell"

# The About box: 254 x 127 pixels at 96 DPI under Wine; here at least 1.8
# times that, with an icon grown past its 32 pixels.
app_move $((PALETTE_LEFT + 10)) $((VIEW_BOTTOM - 10))
e2e_key F1
about=$(e2e_wait_window "About Vimo")
about_shot=$(app_settled about)
read -r x y width height <<<"$(app_window_rect "$about")"
e2e_log "About box at $x,$y ${width}x${height}"
[ "$width" -ge $((254 * 18 / 10)) ] && [ "$height" -ge $((127 * 18 / 10)) ] ||
    e2e_fail "the About box is ${width}x${height}, not grown with the DPI"
read -r count x0 y0 x1 y1 <<<"$(app_colour_box "$about_shot" "$x" "$y" $((x + width / 3)) \
    $((y + height * 2 / 3)) "#FF0000")"
[ "$count" -gt 0 ] && [ $((x1 - x0)) -gt 40 ] ||
    e2e_fail "the About box's icon did not grow: red pixels $count, from x $x0 to $x1"
e2e_key Return
e2e_wait_no_window "About Vimo"

e2e_key alt+F4
e2e_wait_exit 20
e2e_assert_eq 0 "$VIMO_EXIT_CODE" "exit code"
e2e_assert_eq 0 "$(app_box_count)" "message boxes shown"
e2e_pass
