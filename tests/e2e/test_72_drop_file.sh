#!/usr/bin/env bash
# A file dropped on the frame (from a file manager, through XDND, which Wine
# turns into WM_DROPFILES) opens as File > Open would open it. On a changed
# model the save-changes question comes first: Cancel keeps everything as it
# was, No opens the dropped file. Of several files only the first counts. A
# dropped file that is no model shows the retry box; Cancel keeps the model.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/app_lib.sh"
e2e_begin

model=$E2E_DIR/my\ house.bmp
app_sample_model "$model"
bad=$E2E_DIR/notes.bmp
echo "These are notes, not a picture." >"$bad"

app_start
mx=$(( (VIEW_LEFT + VIEW_RIGHT) / 2 ))
my=$((VIEW_TOP + 252))
# One block: the model has changed. The mouse then rests below the palette.
app_click_cell 0
app_click "$mx" "$my"
app_changed_shot "$APP_START_SHOT" one-block $(app_view_region) >/dev/null
app_move $((PALETTE_LEFT + 24)) $((VIEW_BOTTOM - 10))
built=$(app_changed_shot "$E2E_DIR/one-block.png" built $(app_view_region))

# Dropped on the view: the question; Cancel keeps the model and its title.
app_drop "$mx" "$my" "$model"
app_answer_save_question Escape
app_wait_no_box
kept=$(app_settled kept)
e2e_assert_eq 0 "$(app_changed_pixels "$built" "$kept" $(app_view_region))" "view pixels after the cancelled drop"
e2e_assert_eq "Vimo by Orlek" "$(app_frame_title)" "title after the cancelled drop"

# Two files dropped: No to the question opens the first, and only that.
app_drop "$mx" "$my" "$model" "$bad"
app_answer_save_question n
app_wait_title "my house.bmp - Vimo"
opened=$(app_changed_shot "$kept" opened $(app_view_region))
app_assert_view_shows "$opened" "$model" "the dropped model"

# A file that is no model, on the unchanged model: no question, the retry box.
app_drop 500 20 "$bad"   # on the frame's caption
app_answer_box Escape "$(printf "Unable to load file '%s'.\r\n\r\nFile is not a bitmap file" \
    "$(app_windows_path "$bad")")"
app_wait_no_box
e2e_assert_eq "my house.bmp - Vimo" "$(app_frame_title)" "title after the failed drop"
e2e_assert_eq 0 "$(app_changed_pixels "$opened" "$(app_settled after-failed)" $(app_view_region))" \
    "view pixels after the failed drop"

e2e_key alt+F4
e2e_wait_exit 20
e2e_assert_eq 0 "$VIMO_EXIT_CODE" "exit code"
e2e_assert_eq 3 "$(app_box_count)" "message boxes shown"
e2e_pass
