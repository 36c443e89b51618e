#!/usr/bin/env bash
# A bounded soak: a few thousand random mouse and key events from a fixed
# seed (moves and clicks over the palette and the view, the wheel with and
# without Ctrl and Shift, the arrow keys with and without Shift; no file
# commands). After every batch the program must still answer (F1 opens the
# About box, which can only happen once all earlier input is handled), and
# at the end a saved model must read back whole, every block accepted by the
# placement rules.
#   VIMO_SOAK_SEED    the seed (default 20261222)
#   VIMO_SOAK_EVENTS  how many events (default 3000)
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/app_lib.sh"
e2e_begin
app_start

seed=${VIMO_SOAK_SEED:-20261222}
events=${VIMO_SOAK_EVENTS:-3000}
batch=150
RANDOM=$seed
e2e_log "$events events from seed $seed"

# random_below N: a random number from 0 to N - 1 (into $pick).
random_below() {
    pick=$(( (RANDOM * 32768 + RANDOM) % $1 ))
}
# view_point, cell_point: a random point of the view or a random cell's
# centre (into $px and $py; no subshells, which would not move the seed on).
view_point() {
    random_below $((VIEW_RIGHT - VIEW_LEFT))
    px=$((VIEW_LEFT + pick))
    random_below $((VIEW_BOTTOM - VIEW_TOP))
    py=$((VIEW_TOP + pick))
}
cell_point() {
    random_below "$APP_SHAPES"
    px=$((PALETTE_LEFT + pick / PALETTE_ROWS * APP_CELL_WIDTH + APP_CELL_WIDTH / 2))
    py=$((PALETTE_TOP + pick % PALETTE_ROWS * APP_CELL_HEIGHT + APP_CELL_HEIGHT / 2))
}
modifiers=("" ctrl shift ctrl+shift)

# next_event: appends one random event to the xdotool command list $chain.
next_event() {
    local kind
    random_below 100
    kind=$pick
    if [ "$kind" -lt 35 ]; then
        view_point
        chain+=(mousemove "$px" "$py")
    elif [ "$kind" -lt 52 ]; then
        view_point
        chain+=(mousemove "$px" "$py" click --delay 15 1)
    elif [ "$kind" -lt 60 ]; then
        view_point
        chain+=(mousemove "$px" "$py" click --delay 15 3)
    elif [ "$kind" -lt 68 ]; then
        cell_point
        chain+=(mousemove "$px" "$py" click --delay 15 1)
    elif [ "$kind" -lt 73 ]; then
        cell_point
        chain+=(mousemove "$px" "$py" click --delay 15 3)
    elif [ "$kind" -lt 78 ]; then
        cell_point
        chain+=(mousemove "$px" "$py")
    elif [ "$kind" -lt 89 ]; then
        random_below 4
        local keys=${modifiers[$pick]} button=4
        random_below 2
        [ "$pick" = 0 ] || button=5
        random_below 3
        [ -z "$keys" ] || chain+=(keydown "$keys")
        chain+=(click --delay 15 --repeat $((pick + 1)) "$button")
        [ -z "$keys" ] || chain+=(keyup "$keys")
    else
        local arrows=(Up Down Left Right)
        random_below 4
        local key=${arrows[$pick]}
        random_below 2
        [ "$pick" = 0 ] || key=shift+$key
        chain+=(key "$key")
    fi
}

# still_answers: F1 opens the About box and Escape closes it again.
still_answers() {
    e2e_vimo_running || e2e_fail "vimo.exe ended during the soak" || return 1
    app_move $((PALETTE_LEFT + 24)) $((VIEW_BOTTOM - 10))
    e2e_key F1
    e2e_wait_window "About Vimo" 30 >/dev/null || return 1
    e2e_key Escape
    e2e_wait_no_window "About Vimo" 30
}

sent=0
started=$(date +%s)
while [ "$sent" -lt "$events" ]; do
    chain=()
    count=0
    while [ "$count" -lt "$batch" ] && [ "$sent" -lt "$events" ]; do
        next_event
        count=$((count + 1))
        sent=$((sent + 1))
    done
    printf '%s\n' "${chain[*]}" >>"$E2E_DIR/events.txt"
    xdotool "${chain[@]}"
    still_answers
    if [ $((sent % 1000)) -lt "$batch" ]; then
        e2e_screenshot "after-$sent-events" >/dev/null
    fi
done
e2e_log "$sent events in $(( $(date +%s) - started )) s"
e2e_assert_eq 0 "$(app_box_count)" "message boxes during the soak"

model=$E2E_DIR/soaked.bmp
e2e_key ctrl+s
app_answer_file_dialog "Save As" "$model"
app_wait_title "soaked.bmp - Vimo"
listed=$(app_blocks "$model" | wc -l)
e2e_log "the soaked model holds $listed blocks"
[ "$listed" -gt 0 ] || e2e_fail "the soak placed no block"
app_assert_valid_model "$model" "$listed"
app_settled soaked >/dev/null

e2e_key alt+F4
e2e_wait_exit 20
e2e_assert_eq 0 "$VIMO_EXIT_CODE" "exit code"
e2e_pass
