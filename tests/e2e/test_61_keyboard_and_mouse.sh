#!/usr/bin/env bash
# Help > Keyboard and Mouse opens a box titled "Keyboard and Mouse" that
# fits the 1024 x 768 screen, with a read-only text of the controls that
# scrolls: its text, copied out of the box, is word for word the README's
# list of them as the build makes it (cmake/help_text.cmake), also after a
# key was typed into it; Ctrl+End shows its end. Return (OK) and Escape
# close it, and F1 still opens the About box.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/app_lib.sh"
e2e_begin
app_start

e2e_key alt+h k
help=$(e2e_wait_window "Keyboard and Mouse")
top=$(app_settled help-top)
read -r x y width height <<<"$(app_window_rect "$help")"
e2e_log "the help at $x,$y ${width}x${height}"
[ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + width)) -le 1024 ] && [ $((y + height)) -le 768 ] ||
    e2e_fail "the help does not fit the screen: $x,$y ${width}x${height}"
[ "$width" -ge 300 ] && [ "$height" -ge 200 ] || e2e_fail "the help is too small to read: ${width}x${height}"

# Tab takes the focus from OK to the text, which selects it whole; a key
# typed there changes nothing; Ctrl+C copies what it shows.
expected=$E2E_DIR/keyboard_and_mouse.txt
cmake -DREADME="$VIMO_SOURCE_DIR/README.md" -DOUT="$expected" -P "$VIMO_SOURCE_DIR/cmake/help_text.cmake"
e2e_key Tab
e2e_type x
e2e_key ctrl+c
copied() { "$VIMO_SOURCE_DIR/tests/e2e/x_clipboard.py" UTF8_STRING "$E2E_DIR/copied.txt"; }
e2e_wait_until "$VIMO_E2E_TIMEOUT" copied || e2e_fail "nothing was copied from the help's text"
diff <(tr -d '\r' <"$expected") <(tr -d '\r' <"$E2E_DIR/copied.txt") >"$E2E_DIR/copied.diff" ||
    e2e_fail "the help's text is not the README's list: $(head -5 "$E2E_DIR/copied.diff")"

# The end, with the focus back on OK (no caret, no selection): the text
# has scrolled.
e2e_key ctrl+End Tab
bottom=$(app_changed_shot "$top" help-bottom "$x" "$y" $((x + width)) $((y + height)))
changed=$(app_changed_pixels "$top" "$bottom" "$x" "$y" $((x + width)) $((y + height)))
[ "$changed" -gt 1000 ] || e2e_fail "Ctrl+End did not scroll the help's text ($changed pixels changed)"
e2e_key Return
e2e_wait_no_window "Keyboard and Mouse"

e2e_key alt+h k
e2e_wait_window "Keyboard and Mouse" >/dev/null
e2e_key Escape
e2e_wait_no_window "Keyboard and Mouse"
e2e_key F1
e2e_wait_window "About Vimo" >/dev/null
e2e_key Escape
e2e_wait_no_window "About Vimo"

e2e_assert_eq 0 "$(app_box_count)" "message boxes shown"
e2e_key alt+F4
e2e_wait_exit 20
e2e_assert_eq 0 "$VIMO_EXIT_CODE" "exit code"
e2e_pass
