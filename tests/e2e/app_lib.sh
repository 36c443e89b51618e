# Helpers for the end-to-end tests that drive vimo.exe as a user would: the
# program's window layout found in a screenshot, palette cells and view
# points in screen pixels, colours and changes counted in screenshot regions,
# the file dialogs answered with a typed path, the texts of the message boxes,
# files held open by another program (hold-file.exe) and the blocks of a
# saved model file. Source it after lib.sh:
#
#     source "$(dirname "$0")/lib.sh"
#     source "$(dirname "$0")/app_lib.sh"
#     e2e_begin
#     app_start
#
# Needs besides lib.sh's tools: od and awk (coreutils, mawk or gawk), and the
# native vimo-tool in $VIMO_NATIVE_BUILD (or vimo-tool.exe in $VIMO_TOOL_EXE)
# for app_assert_valid_model and app_assert_view_shows; the native
# scene-picture for app_sample_model; /usr/bin/python3 with python3-xlib for
# app_drop.

# The colours the program draws with ("#RRGGBB").
APP_BACKGROUND="#C0E0FF"  # palette and view background
APP_HIGHLIGHT="#00FF00"   # the selected palette cell
APP_CURSOR="#00FF00"      # the build cursor's outline

APP_CELL_WIDTH=48
APP_CELL_HEIGHT=40
APP_SHAPES=17

# Set by app_find_layout, in screen pixels; the right and bottom values are
# the first pixels outside the client areas:
#   PALETTE_LEFT PALETTE_TOP PALETTE_RIGHT PALETTE_ROWS
#   VIEW_LEFT VIEW_TOP VIEW_RIGHT VIEW_BOTTOM
# Set by app_start: FRAME, the frame window's id; APP_START_SHOT.

# --- Screenshots ---------------------------------------------------------------

# app_row_colours PNG Y X0 X1: prints the colours of pixels X0 to X1 - 1 of
# row Y, one "#RRGGBB" a line.
app_row_colours() {
    convert "$1" -crop "$(($4 - $3))x1+$3+$2" +repage txt:- | awk 'NR > 1 { print $3 }'
}

# app_column_colours PNG X Y0 Y1: the same for pixels Y0 to Y1 - 1 of column X.
app_column_colours() {
    convert "$1" -crop "1x$(($4 - $3))+$2+$3" +repage txt:- | awk 'NR > 1 { print $3 }'
}

# app_colour_box PNG X0 Y0 X1 Y1 COLOUR [FUZZ]: counts the pixels of exactly
# COLOUR (or within FUZZ of it, ImageMagick's -fuzz, e.g. 45% for every
# shade of a block's faces) in the region from (X0, Y0) to (X1, Y1),
# excluded; prints "COUNT LEFT TOP RIGHT BOTTOM" with the bounding box of
# those pixels in screen pixels (right and bottom excluded), or "0" when
# there are none. COLOUR must not be black.
app_colour_box() {
    local out count box
    out=$(convert "$1" -crop "$(($4 - $2))x$(($5 - $3))+$2+$3" +repage -fuzz "${7:-0%}" \
        -fill black +opaque "$6" -fill white -opaque "$6" \
        -format '%[fx:round(mean*w*h)] %@' info: 2>/dev/null) || {
        e2e_fail "cannot read region of $1"
        return 1
    }
    count=${out%% *}
    if [ "$count" -eq 0 ]; then
        echo 0
        return 0
    fi
    box=${out#* }
    # WxH+X+Y of the trimmed mask, relative to the region.
    local w=${box%%x*} rest=${box#*x}
    local h=${rest%%+*} offsets=${rest#*+}
    local x=${offsets%%+*} y=${offsets#*+}
    echo "$count $(($2 + x)) $(($3 + y)) $(($2 + x + w)) $(($3 + y + h))"
}

# app_changed_pixels A.png B.png [X0 Y0 X1 Y1]: prints how many pixels differ
# between two screenshots, in the whole screen or in the region.
app_changed_pixels() {
    local a=$1 b=$2 out
    if [ $# -ge 6 ]; then
        local crop="$(($5 - $3))x$(($6 - $4))+$3+$4"
        out=$(compare -metric AE "$a[$crop]" "$b[$crop]" null: 2>&1 >/dev/null || true)
    else
        out=$(compare -metric AE "$a" "$b" null: 2>&1 >/dev/null || true)
    fi
    case $out in
    '' | *[!0-9]*) e2e_fail "cannot compare $a and $b: $out" ;;
    *) echo "$out" ;;
    esac
}

# app_settled NAME [X0 Y0 X1 Y1]: takes screenshots until the screen (or
# the region) has stayed the same over two intervals in a row (the program
# has finished painting, also on a slow machine where input is handled one
# event at a time), keeps the last as $E2E_DIR/NAME.png and prints its
# path. Fails when it still changes after the timeout. (An open file dialog
# blinks its caret: give a region away from it.)
app_settled() {
    local file="$E2E_DIR/$1.png" previous="$E2E_DIR/.settle-$1.png" same=0
    local deadline=$(( $(date +%s) + VIMO_E2E_TIMEOUT ))
    local region=("${@:2}")
    [ ${#region[@]} -eq 4 ] || region=(0 0 1024 768)
    import -window root "$previous" || return 1
    while [ "$same" -lt 2 ]; do
        sleep 0.12
        import -window root "$file" || return 1
        if [ "$(app_changed_pixels "$previous" "$file" "${region[@]}")" = 0 ]; then
            same=$((same + 1))
        else
            same=0
            [ "$(date +%s)" -lt "$deadline" ] || {
                e2e_fail "the screen keeps changing ($1)"
                return 1
            }
        fi
        mv "$file" "$previous"
    done
    mv "$previous" "$file"
    echo "$file"
}

# app_shot_differs REFERENCE.png NAME X0 Y0 X1 Y1: takes screenshot NAME and
# succeeds when its region differs from REFERENCE's (for e2e_wait_until).
app_shot_differs() {
    import -window root "$E2E_DIR/$2.png" &&
        [ "$(app_changed_pixels "$1" "$E2E_DIR/$2.png" "$3" "$4" "$5" "$6")" != 0 ]
}

# app_changed_shot REFERENCE.png NAME [X0 Y0 X1 Y1]: waits until the screen
# (or the region) differs from REFERENCE, then until it (or the region) has
# settled; prints the path of screenshot NAME. Fails when nothing changes in time.
app_changed_shot() {
    local region=("${@:3}")
    [ ${#region[@]} -eq 4 ] || region=(0 0 1024 768)
    e2e_wait_until "$VIMO_E2E_TIMEOUT" app_shot_differs "$1" "$2" "${region[@]}" ||
        e2e_fail "nothing changed on the screen ($2)" || return 1
    app_settled "$2" "${region[@]}"
}

# app_view_region: prints "X0 Y0 X1 Y1", the view's client area in screen pixels.
app_view_region() {
    echo "$VIEW_LEFT $VIEW_TOP $VIEW_RIGHT $VIEW_BOTTOM"
}

# app_park: moves the mouse onto the frame's caption, so that the view shows no cursor.
app_park() {
    app_move 1010 8
}

# app_view_is REFERENCE.png NAME: takes screenshot NAME and succeeds when its
# view shows exactly REFERENCE's picture (for e2e_wait_until).
app_view_is() {
    import -window root "$E2E_DIR/$2.png" &&
        [ "$(app_changed_pixels "$1" "$E2E_DIR/$2.png" $(app_view_region))" = 0 ]
}

# app_assert_start_view START.png NAME [WHAT]: Camera Presets > Start View
# (Ctrl+6) gives back the view's picture in START, the start's, exactly
# (screenshot NAME); else fails with WHAT.
app_assert_start_view() {
    local what="Camera Presets > Start View does not give back the start's picture"
    e2e_key ctrl+6
    e2e_wait_until "$VIMO_E2E_TIMEOUT" app_view_is "$1" "$2" || e2e_fail "${3:-$what}"
}

# app_changed_box A.png B.png [X0 Y0 X1 Y1]: prints "LEFT TOP RIGHT BOTTOM"
# (right and bottom excluded) of the pixels of the view (or of the region)
# that differ between two screenshots, or "0 0 0 0" when none do.
app_changed_box() {
    local box x0=${3:-$VIEW_LEFT} y0=${4:-$VIEW_TOP} x1=${5:-$VIEW_RIGHT} y1=${6:-$VIEW_BOTTOM}
    box=$(compare -metric AE "$1" "$2" -compose src -highlight-color white -lowlight-color black png:- \
        2>/dev/null | convert - -crop "$((x1 - x0))x$((y1 - y0))+$x0+$y0" +repage -format '%@' info:) || true
    local w=${box%%x*} rest=${box#*x}
    local h=${rest%%+*} offsets=${rest#*+}
    local x=${offsets%%+*} y=${offsets#*+}
    if [ "${w:-0}" -le 0 ] || [ "${h:-0}" -le 0 ]; then
        echo "0 0 0 0"
        return 0
    fi
    echo "$((x0 + x)) $((y0 + y)) $((x0 + x + w)) $((y0 + y + h))"
}

# app_menu_box CLOSED.png NAME KEYS...: opens a menu with KEYS (alt+f, say),
# keeps its settled screenshot NAME and closes it again with Escape twice;
# prints "LEFT TOP RIGHT BOTTOM" of what it covered on the screen against
# CLOSED, a settled screenshot of the same screen without it: the menu bar's
# item and the popup below it.
app_menu_box() {
    local shot
    e2e_key "${@:3}"
    shot=$(app_changed_shot "$1" "$2" 0 0 1024 768) || return 1
    e2e_key Escape Escape
    app_changed_box "$1" "$shot" 0 0 1024 768
}

# --- The program's windows -----------------------------------------------------

# app_find_layout PNG: finds the palette's and the view's client areas in a
# screenshot of the maximised frame and sets the layout variables above.
app_find_layout() {
    local shot=$1 y x colour run
    PALETTE_TOP=
    y=0
    while read -r colour; do
        if [ "$colour" = "$APP_BACKGROUND" ]; then
            PALETTE_TOP=$y
            break
        fi
        y=$((y + 1))
    done < <(app_column_colours "$shot" 12 0 200)
    [ -n "$PALETTE_TOP" ] || {
        e2e_fail "no palette in $shot"
        return 1
    }
    # Along the palette's first pixel row: the palette's background, its
    # edge and the view's edge, then the view's background.
    PALETTE_LEFT= PALETTE_RIGHT= VIEW_LEFT= VIEW_RIGHT=
    x=0
    run=
    while read -r colour; do
        if [ "$colour" = "$APP_BACKGROUND" ]; then
            if [ -z "$PALETTE_LEFT" ]; then
                PALETTE_LEFT=$x
            elif [ -n "$PALETTE_RIGHT" ] && [ -z "$VIEW_LEFT" ]; then
                VIEW_LEFT=$x
            fi
            run=1
        else
            if [ -n "$run" ] && [ -n "$PALETTE_LEFT" ] && [ -z "$PALETTE_RIGHT" ]; then
                PALETTE_RIGHT=$x
            fi
            if [ -n "$run" ] && [ -n "$VIEW_LEFT" ] && [ -z "$VIEW_RIGHT" ]; then
                VIEW_RIGHT=$x
            fi
            run=
        fi
        x=$((x + 1))
    done < <(app_row_colours "$shot" "$PALETTE_TOP" 0 1024)
    [ -n "$VIEW_RIGHT" ] || VIEW_RIGHT=$x
    VIEW_TOP=$PALETTE_TOP
    VIEW_BOTTOM=$PALETTE_TOP
    y=$PALETTE_TOP
    while read -r colour; do
        [ "$colour" = "$APP_BACKGROUND" ] || break
        y=$((y + 1))
    done < <(app_column_colours "$shot" "$((VIEW_RIGHT - 1))" "$PALETTE_TOP" 768)
    VIEW_BOTTOM=$y
    [ -n "$PALETTE_RIGHT" ] && [ -n "$VIEW_LEFT" ] || {
        e2e_fail "no palette and view side by side in $shot"
        return 1
    }
    PALETTE_ROWS=$(( (VIEW_BOTTOM - VIEW_TOP) / APP_CELL_HEIGHT ))
    e2e_log "palette x $PALETTE_LEFT-$PALETTE_RIGHT, view $VIEW_LEFT,$VIEW_TOP-$VIEW_RIGHT,$VIEW_BOTTOM," \
        "$PALETTE_ROWS rows"
}

# app_painted: succeeds once the frame shows the palette's background.
app_painted() {
    import -window root "$E2E_DIR/.painted.png" &&
        [ "$(e2e_pixel "$E2E_DIR/.painted.png" 12 60)" = "$APP_BACKGROUND" ]
}

# app_start: parks the mouse on the screen's top right corner (the frame's
# caption, so that no mouse message of the start-up reaches the view),
# starts vimo.exe with the message boxes' texts traced into its log (and
# whatever else APP_WINEDEBUG asks Wine to trace: APP_STATUS_TRACE adds the
# status bar's texts, for app_status_text), waits
# for the frame and its first painting, saves screenshot "started" and
# finds the layout. Sets FRAME and APP_START_SHOT.
APP_WINEDEBUG=-all,trace+msgbox
app_start() {
    app_move 1010 8
    WINEDEBUG=$APP_WINEDEBUG e2e_start_vimo
    FRAME=$(e2e_wait_window "Vimo by Orlek" 30) || return 1
    e2e_wait_until "$VIMO_E2E_TIMEOUT" app_painted || e2e_fail "the frame was not painted" || return 1
    APP_START_SHOT=$(app_settled started) || return 1
    app_find_layout "$APP_START_SHOT"
}

# app_cell_point CELL: prints "X Y", the screen point at the centre of a
# palette cell (cells run down each column, then column by column).
app_cell_point() {
    local column=$(($1 / PALETTE_ROWS)) row=$(($1 % PALETTE_ROWS))
    echo "$((PALETTE_LEFT + column * APP_CELL_WIDTH + APP_CELL_WIDTH / 2))" \
        "$((PALETTE_TOP + row * APP_CELL_HEIGHT + APP_CELL_HEIGHT / 2))"
}

# app_cell_corner CELL: prints "X Y", the screen point one pixel inside the
# cell's top left corner, where only the cell's fill shows.
app_cell_corner() {
    local column=$(($1 / PALETTE_ROWS)) row=$(($1 % PALETTE_ROWS))
    echo "$((PALETTE_LEFT + column * APP_CELL_WIDTH + 1))" "$((PALETTE_TOP + row * APP_CELL_HEIGHT + 1))"
}

# app_move X Y: moves the mouse to screen point (X, Y) and waits until it is
# there. (xdotool's --sync waits for a motion, so a move to the point where
# the mouse already is would wait for its full timeout.)
app_move() {
    local X Y SCREEN WINDOW
    eval "$(xdotool getmouselocation --shell)"
    if [ "$X" != "$1" ] || [ "$Y" != "$2" ]; then
        xdotool mousemove --sync "$1" "$2"
    fi
}

# app_click X Y [BUTTON]: moves the mouse to (X, Y) and clicks BUTTON (1
# left, default; 3 right).
app_click() {
    app_move "$1" "$2"
    xdotool click "${3:-1}"
}

# app_click_cell CELL [BUTTON]: clicks a palette cell (1 left, 3 right).
app_click_cell() {
    local x y
    read -r x y <<<"$(app_cell_point "$1")"
    app_click "$x" "$y" "${2:-1}"
}

# app_wheel X Y NOTCHES [KEYS]: turns the wheel NOTCHES notches (away from
# the user when positive) with the mouse at (X, Y), holding KEYS (ctrl,
# shift or ctrl+shift) meanwhile.
app_wheel() {
    local button=4 count=$3 keys=${4:-}
    if [ "$count" -lt 0 ]; then
        button=5
        count=$((-count))
    fi
    app_move "$1" "$2"
    [ -z "$keys" ] || xdotool keydown "$keys"
    xdotool click --repeat "$count" --delay 30 "$button"
    [ -z "$keys" ] || xdotool keyup "$keys"
}

# app_cursor_box PNG X0 Y0 X1 Y1: the build cursor's outline pixels in a
# region of the view, as app_colour_box prints them.
app_cursor_box() {
    app_colour_box "$1" "$2" "$3" "$4" "$5" "$APP_CURSOR"
}

# app_view_cursor PNG: the cursor colour's pixels in the whole view.
app_view_cursor() {
    app_colour_box "$1" "$VIEW_LEFT" "$VIEW_TOP" "$VIEW_RIGHT" "$VIEW_BOTTOM" "$APP_CURSOR"
}

# app_window_rect WINDOW: prints "X Y WIDTH HEIGHT" of a window in screen
# pixels, from the X server's absolute position (xdotool adds the offset of
# some parent windows twice).
app_window_rect() {
    xwininfo -id "$1" | awk '
        /Absolute upper-left X:/ { x = $NF }
        /Absolute upper-left Y:/ { y = $NF }
        /^ *Width:/ { w = $NF }
        /^ *Height:/ { h = $NF }
        END { print x, y, w, h }'
}

# app_frame_title: prints the title of the program's frame window.
app_frame_title() {
    xdotool getwindowname "$FRAME"
}

# app_wait_title TITLE: waits until the frame's title is TITLE.
app_title_is() {
    [ "$(app_frame_title 2>/dev/null)" = "$1" ]
}
app_wait_title() {
    e2e_wait_until "$VIMO_E2E_TIMEOUT" app_title_is "$1" ||
        e2e_fail "frame title: expected '$1', got '$(app_frame_title)'"
}

# app_build_one_block NAME: places the 1 x 1 box (cell 0) in the middle of
# the baseplate (the view's middle column, 252 pixels below its top) and
# rests the mouse below the palette; prints the settled screenshot NAME of
# the model as it then shows (NAME-placed is the one with the cursor).
app_build_one_block() {
    local mx=$(((VIEW_LEFT + VIEW_RIGHT) / 2)) my=$((VIEW_TOP + 252))
    app_click_cell 0
    app_click "$mx" "$my"
    app_changed_shot "$APP_START_SHOT" "$1-placed" $(app_view_region) >/dev/null || return 1
    app_move $((PALETTE_LEFT + 24)) $((VIEW_BOTTOM - 10))
    app_changed_shot "$E2E_DIR/$1-placed.png" "$1" $(app_view_region)
}

# --- Dialogs and message boxes -------------------------------------------------

# app_windows_path PATH: prints the Windows form of an absolute Unix path on
# Wine's drive Z: (Z:\tmp\x.bmp for /tmp/x.bmp).
app_windows_path() {
    printf 'Z:%s\n' "${1//\//\\}"
}

APP_DIALOGS_SEEN=0
# app_answer_file_dialog TITLE PATH: waits for the file dialog TITLE ("Save
# As" or "Open"), types the absolute PATH in its Windows form over the file
# name and presses Return; saves a screenshot dialog-N of it first.
app_answer_file_dialog() {
    local dialog
    dialog=$(e2e_wait_window "$1") || return 1
    e2e_key Home shift+End
    e2e_type "$(app_windows_path "$2")"
    APP_DIALOGS_SEEN=$((APP_DIALOGS_SEEN + 1))
    e2e_screenshot "dialog-$APP_DIALOGS_SEEN" >/dev/null
    e2e_key Return
    e2e_wait_no_window "$1" || return 1
}

# app_box_count: prints how many message boxes the program has shown so far.
app_box_count() {
    grep -c 'trace:msgbox:MSGBOX_OnInit' "$E2E_DIR/vimo.log" || true
}

# app_box_text N: prints the text of the program's N-th message box (from
# 1) as Wine traces it: backslashes doubled, line breaks as \r\n.
app_box_text() {
    grep 'trace:msgbox:MSGBOX_OnInit' "$E2E_DIR/vimo.log" | sed -n "$1p" |
        sed 's/^.*MSGBOX_OnInit L"//; s/"$//'
}

# app_debug_text TEXT: prints TEXT (with real line breaks) in the form that
# app_box_text gives.
app_debug_text() {
    local text=${1//\\/\\\\}
    text=${text//$'\r'/\\r}
    text=${text//$'\n'/\\n}
    text=${text//\"/\\\"}
    printf '%s\n' "$text"
}

# app_answer_box ANSWER TEXT: waits for the program's next message box (the
# one after the APP_BOXES_SEEN boxes answered so far), checks that it shows
# TEXT (with real line breaks) and answers it with a key (y, n, r, Return or
# Escape), after a screenshot box-N. The caller then waits for what the
# answer leads to.
APP_BOXES_SEEN=0
app_box_shown() {
    [ "$(app_box_count)" -gt "$APP_BOXES_SEEN" ] && e2e_window_present "Vimo"
}
app_answer_box() {
    e2e_wait_until "$VIMO_E2E_TIMEOUT" app_box_shown || e2e_fail "no message box appeared" || return 1
    APP_BOXES_SEEN=$((APP_BOXES_SEEN + 1))
    e2e_assert_eq "$(app_debug_text "$2")" "$(app_box_text "$APP_BOXES_SEEN")" \
        "text of message box $APP_BOXES_SEEN" || return 1
    e2e_screenshot "box-$APP_BOXES_SEEN" >/dev/null
    e2e_key "$1"
}

# The question the program asks before unsaved changes would be lost (Exit,
# New, Open, a dropped file, the end of the session), as app_answer_box
# takes it; app_answer_save_question ANSWER answers it (y, n or Escape).
APP_SAVE_QUESTION=$'The current model has changed.\r\n\r\nDo you wish to save the changes?'
app_answer_save_question() {
    app_answer_box "$1" "$APP_SAVE_QUESTION"
}

# app_exit_without_saving: Exit (Alt+F4) with changes, No to the
# save-changes question; fails unless the program then ends with exit code 0
# and showed no box but those the test answered.
app_exit_without_saving() {
    e2e_key alt+F4
    app_answer_save_question n
    e2e_wait_exit 20
    e2e_assert_eq 0 "$VIMO_EXIT_CODE" "exit code" || return 1
    e2e_assert_eq "$APP_BOXES_SEEN" "$(app_box_count)" "message boxes shown"
}

# app_answer_dialog_box CAPTION ANSWER PART: like app_answer_box for a box
# that a file dialog shows itself, titled CAPTION; its text must contain
# PART. Waits until the box has gone.
app_dialog_box_shown() {
    [ "$(app_box_count)" -gt "$APP_BOXES_SEEN" ] && e2e_window_present "$1"
}
app_answer_dialog_box() {
    e2e_wait_until "$VIMO_E2E_TIMEOUT" app_dialog_box_shown "$1" || e2e_fail "no message box '$1'" || return 1
    APP_BOXES_SEEN=$((APP_BOXES_SEEN + 1))
    local text
    text=$(app_box_text "$APP_BOXES_SEEN")
    case $text in
    *"$3"*) ;;
    *) e2e_fail "message box $APP_BOXES_SEEN shows '$text', not '$3'" || return 1 ;;
    esac
    e2e_screenshot "box-$APP_BOXES_SEEN" >/dev/null
    e2e_key "$2"
    e2e_wait_no_window "$1"
}

# app_saw_box PART: waits until the program has shown one more message box
# than APP_BOXES_SEEN and checks that its text contains PART.
app_saw_box() {
    e2e_wait_until "$VIMO_E2E_TIMEOUT" eval '[ "$(app_box_count)" -gt "$APP_BOXES_SEEN" ]' ||
        e2e_fail "no message box appeared" || return 1
    APP_BOXES_SEEN=$((APP_BOXES_SEEN + 1))
    local text
    text=$(app_box_text "$APP_BOXES_SEEN")
    case $text in
    *"$1"*) ;;
    *) e2e_fail "message box $APP_BOXES_SEEN shows '$text', not '$1'" ;;
    esac
}

# app_window_names: prints the titles of the program's visible windows
# (and Wine's desktop's), one a line.
app_window_names() {
    local window
    for window in $(xdotool search --onlyvisible --name . 2>/dev/null); do
        xdotool getwindowname "$window"
    done | grep -v -e '^Default - Wine desktop$' -e '^Default IME$' || true
}

# app_wait_no_box: waits until no message box of the program is open.
app_wait_no_box() {
    e2e_wait_no_window "Vimo"
}

# app_assert_new_then_open MODEL TITLE SHOWN: on a saved model, File > New
# empties the view to exactly the start's picture (APP_START_SHOT), and File
# > Open of MODEL brings it back: the title becomes TITLE and the view shows
# exactly what it showed in screenshot SHOWN. Screenshots new-model, opened.
app_assert_new_then_open() {
    local empty opened
    e2e_key ctrl+n
    app_wait_title "Vimo by Orlek" || return 1
    empty=$(app_changed_shot "$3" new-model $(app_view_region)) || return 1
    e2e_assert_eq 0 "$(app_changed_pixels "$APP_START_SHOT" "$empty" $(app_view_region))" \
        "view pixels of the new model against the start" || return 1
    e2e_key ctrl+o
    app_answer_file_dialog "Open" "$1" || return 1
    app_wait_title "$2" || return 1
    opened=$(app_changed_shot "$empty" opened $(app_view_region)) || return 1
    e2e_assert_eq 0 "$(app_changed_pixels "$3" "$opened" $(app_view_region))" "view pixels of the opened model"
}

# --- Files that another program holds ------------------------------------------

# app_begin_holding: readies hold-file.exe, built beside vimo.exe, which
# holds a file open without sharing as another program may (app_hold,
# app_let_go). Sets APP_SHARED_REASON and APP_DENIED_REASON, the system's
# words for ERROR_SHARING_VIOLATION and ERROR_ACCESS_DENIED, and makes the
# exit trap take the immutable flag (chattr +i) off APP_IMMUTABLE, a file
# that the test made immutable and had not freed yet.
app_begin_holding() {
    APP_HOLD_EXE=$(dirname "$VIMO_EXE")/hold-file.exe
    [ -f "$APP_HOLD_EXE" ] || e2e_fail "no hold-file.exe beside $VIMO_EXE (the cross build makes it)" || return 1
    APP_SHARED_REASON=$(wine "$APP_HOLD_EXE" --describe 32 | tr -d '\r')
    APP_DENIED_REASON=$(wine "$APP_HOLD_EXE" --describe 5 | tr -d '\r')
    APP_HOLDER=
    APP_IMMUTABLE=
    trap '[ -z "$APP_IMMUTABLE" ] || chattr -i "$APP_IMMUTABLE" 2>/dev/null || true; e2e_end' EXIT
}

# app_hold PATH: hold-file.exe opens the file (a Windows path) without sharing.
app_hold() {
    wine "$APP_HOLD_EXE" "$1" 120 >"$E2E_DIR/hold.log" 2>&1 &
    APP_HOLDER=$!
    e2e_wait_until "$VIMO_E2E_TIMEOUT" grep -q '^held' "$E2E_DIR/hold.log" ||
        e2e_fail "hold-file.exe did not take $1: $(cat "$E2E_DIR/hold.log")"
}

# app_let_go PATH: ends hold-file.exe and waits until the file is free again.
app_file_free() { wine "$APP_HOLD_EXE" "$1" 0 2>/dev/null | grep -q '^held'; }
app_let_go() {
    kill -KILL "$APP_HOLDER" 2>/dev/null || true
    wait "$APP_HOLDER" 2>/dev/null || true
    APP_HOLDER=
    e2e_wait_until "$VIMO_E2E_TIMEOUT" app_file_free "$1" || e2e_fail "$1 is still held"
}

# --- Model files ---------------------------------------------------------------

# app_blocks FILE: prints the blocks stored in a model file's pixels, one a
# line in file order: "level x y shape rotation colour". Reads the bitmap's
# pixel array (its offset from the file header) and takes the two low bits
# of each pixel: the block count in 16 pixels, then 12 pixels per block.
app_blocks() {
    local offset
    offset=$(od -An -v -tu4 -j10 -N4 "$1" | tr -d ' ') || return 1
    od -An -v -tu1 -j "$offset" "$1" | awk '
        { for (i = 1; i <= NF; ++i) pixel[n++] = $i % 4 }
        function take(start, pairs,    value, scale, k) {
            value = 0; scale = 1
            for (k = 0; k < pairs; ++k) { value += pixel[start + k] * scale; scale *= 4 }
            return value
        }
        END {
            count = take(0, 16)
            if (count >= 2147483648) count -= 4294967296
            if (count < 0 || 16 + 12 * count > n) { print "bad count " count; exit 1 }
            for (b = 0; b < count; ++b) {
                v = take(16 + 12 * b, 12)
                level = v % 16; v = int(v / 16)
                y = v % 32; v = int(v / 32)
                x = v % 32; v = int(v / 32)
                colour = v % 5; v = int(v / 5)
                rotation = v % 4; shape = int(v / 4)
                print level, x, y, shape, rotation, colour
            }
        }'
}

# app_model_info FILE: prints the model reader's report on FILE (vimo-tool
# info): the native tool from $VIMO_NATIVE_BUILD, else vimo-tool.exe from
# $VIMO_TOOL_EXE under Wine. Fails when neither is there or the file does
# not open.
app_model_info() {
    local tool=${VIMO_NATIVE_BUILD:-}/vimo-tool
    if [ -n "${VIMO_NATIVE_BUILD:-}" ] && [ -x "$tool" ]; then
        "$tool" info "$1"
    elif [ -n "${VIMO_TOOL_EXE:-}" ] && [ -f "$VIMO_TOOL_EXE" ]; then
        wine "$VIMO_TOOL_EXE" info "$(app_windows_path "$1")" | tr -d '\r'
    else
        echo "no vimo-tool: set VIMO_NATIVE_BUILD or VIMO_TOOL_EXE"
        return 1
    fi
}

# app_assert_valid_model FILE COUNT: the model reader opens FILE, finds
# COUNT blocks listed and loads every one of them (none refused by the
# placement rules); its report goes to FILE.info.
app_assert_valid_model() {
    app_model_info "$1" >"$1.info" 2>&1 || e2e_fail "vimo-tool cannot read $1: $(cat "$1.info")" || return 1
    e2e_assert_eq "blocks listed: $2" "$(grep '^blocks listed:' "$1.info")" "listed blocks of $1" &&
        e2e_assert_eq "blocks loaded: $2" "$(grep '^blocks loaded:' "$1.info")" "loaded blocks of $1" &&
        e2e_assert_eq "blocks dropped: 0" "$(grep '^blocks dropped:' "$1.info")" "dropped blocks of $1"
}

# --- The desktop's ways in: the command line, drops, the session's end --------

# app_start_with TITLE [ARGUMENT...]: like app_start, with the ARGUMENTs on
# the program's command line (Windows paths, see app_windows_path), waiting
# for a frame titled TITLE. Sets FRAME and APP_START_SHOT.
app_start_with() {
    local title=$1
    shift
    app_move 1010 8
    WINEDEBUG=$APP_WINEDEBUG e2e_start_vimo "$E2E_DIR" "$@"
    FRAME=$(e2e_wait_window "$title" 30) || return 1
    e2e_wait_until "$VIMO_E2E_TIMEOUT" app_painted || e2e_fail "the frame was not painted" || return 1
    APP_START_SHOT=$(app_settled started) || return 1
    app_find_layout "$APP_START_SHOT"
}

# app_sample_model FILE: writes scene-picture's fixed scene of a few dozen
# blocks as a model file.
app_sample_model() {
    local tool=${VIMO_NATIVE_BUILD:-}/scene-picture
    [ -n "${VIMO_NATIVE_BUILD:-}" ] && [ -x "$tool" ] ||
        e2e_fail "no scene-picture to write $1: set VIMO_NATIVE_BUILD" || return 1
    "$tool" --model "$1" >/dev/null
}

# app_start_with_sample FILE: writes the sample model (app_sample_model) as
# FILE and starts the program with it on the command line (app_start_with).
app_start_with_sample() {
    app_sample_model "$1" || return 1
    app_start_with "$(basename "$1") - Vimo" "$(app_windows_path "$1")"
}

# app_render MODEL OUT.bmp WIDTHxHEIGHT [OPTION...]: draws MODEL as the
# model view does at the program's start angles, or at those the OPTIONs
# give (--camera AZ,EL --light AZ,EL), with vimo-tool render: the native
# tool from $VIMO_NATIVE_BUILD, else vimo-tool.exe under Wine.
app_render() {
    local tool=${VIMO_NATIVE_BUILD:-}/vimo-tool
    if [ -n "${VIMO_NATIVE_BUILD:-}" ] && [ -x "$tool" ]; then
        "$tool" render "$1" "$2" --size "$3" "${@:4}" >/dev/null
    elif [ -n "${VIMO_TOOL_EXE:-}" ] && [ -f "$VIMO_TOOL_EXE" ]; then
        wine "$VIMO_TOOL_EXE" render "$(app_windows_path "$1")" "$(app_windows_path "$2")" --size "$3" "${@:4}" \
            >/dev/null
    else
        e2e_fail "no vimo-tool to render $1: set VIMO_NATIVE_BUILD or VIMO_TOOL_EXE"
    fi
}

# app_wait_view_shows NAME MODEL WHAT [OPTION...]: waits until the view
# shows, pixel for pixel, MODEL as app_assert_view_shows renders it, keeping
# the last screenshot as NAME; fails when it does not in time.
app_view_matches() {
    import -window root "$E2E_DIR/$1.png" &&
        [ "$(compare -metric AE "$E2E_DIR/$1.png[$3+$VIEW_LEFT+$VIEW_TOP]" "$2" null: 2>&1 >/dev/null || true)" = 0 ]
}
app_wait_view_shows() {
    local size="$((VIEW_RIGHT - VIEW_LEFT))x$((VIEW_BOTTOM - VIEW_TOP))" expected=$E2E_DIR/$1-expected.bmp
    app_render "$2" "$expected" "$size" "${@:4}" || return 1
    e2e_wait_until "$VIMO_E2E_TIMEOUT" app_view_matches "$1" "$expected" "$size" ||
        e2e_fail "$3: the view does not show $(basename "$2") as rendered ($1.png)"
}

# app_assert_view_shows PNG MODEL WHAT [OPTION...]: fails unless the view's
# client area in screenshot PNG is, pixel for pixel, MODEL as vimo-tool
# renders it at the view's size (no build cursor, start angles unless the
# OPTIONs of app_render give others).
app_assert_view_shows() {
    local size="$((VIEW_RIGHT - VIEW_LEFT))x$((VIEW_BOTTOM - VIEW_TOP))" expected
    expected=$E2E_DIR/$(basename "$1" .png)-expected.bmp
    app_render "$2" "$expected" "$size" "${@:4}" || return 1
    local out
    out=$(compare -metric AE "$1[$size+$VIEW_LEFT+$VIEW_TOP]" "$expected" null: 2>&1 >/dev/null || true)
    e2e_assert_eq 0 "$out" "$3: view pixels that differ from $(basename "$2") as rendered"
}

# app_drop X Y FILE...: drops the files (absolute Unix paths) on the window
# at screen point (X, Y) as a file manager does, through XDND; Wine turns
# the drop into WM_DROPFILES. Fails when the window refuses the drop.
app_drop() {
    /usr/bin/python3 "$VIMO_SOURCE_DIR/tests/e2e/xdnd_drop.py" "$@" >>"$E2E_DIR/drop.log" 2>&1 ||
        e2e_fail "the drop of $* was not taken (see $E2E_DIR/drop.log)"
}

# app_end_session: starts "wineboot --end-session" in the background, which
# sends WM_QUERYENDSESSION and then WM_ENDSESSION to the program's windows,
# as signing out does. app_session_result waits for it and prints its exit
# code: 0 when every program let the session end, 1 when one refused.
app_end_session() {
    rm -f "$E2E_DIR/end-session.rc"
    (
        code=0
        wineboot --end-session >>"$E2E_DIR/end-session.log" 2>&1 || code=$?
        echo "$code" >"$E2E_DIR/end-session.rc"
    ) &
}
app_session_result() {
    e2e_wait_until "$VIMO_E2E_TIMEOUT" test -s "$E2E_DIR/end-session.rc" ||
        e2e_fail "wineboot --end-session did not finish" || return 1
    cat "$E2E_DIR/end-session.rc"
}

# --- Journals and recovery, recent files ---------------------------------------

# app_start_asked ANSWER TEXT TITLE [ARGUMENT...]: starts vimo.exe as
# app_start_with does, answers the message box that it shows before its
# frame (checking that it shows TEXT, as app_answer_box does), then waits
# for the frame titled TITLE and its first painting. Sets FRAME and
# APP_START_SHOT.
app_start_asked() {
    local answer=$1 text=$2 title=$3
    shift 3
    app_move 1010 8
    WINEDEBUG=$APP_WINEDEBUG e2e_start_vimo "$E2E_DIR" "$@"
    e2e_wait_until 30 app_box_shown || e2e_fail "no message box appeared" || return 1
    app_settled "question-$((APP_BOXES_SEEN + 1))" >/dev/null || return 1
    app_answer_box "$answer" "$text" || return 1
    FRAME=$(e2e_wait_window "$title" 30) || return 1
    e2e_wait_until "$VIMO_E2E_TIMEOUT" app_painted || e2e_fail "the frame was not painted" || return 1
    APP_START_SHOT=$(app_settled "started-after-$APP_BOXES_SEEN") || return 1
    app_find_layout "$APP_START_SHOT"
}

# app_kill: ends vimo.exe at once, as a crash or the task manager ends a
# program (SIGKILL to the wine process that runs it), and waits until its
# frame has gone.
app_kill() {
    kill -KILL "$VIMO_PID"
    wait "$VIMO_PID" 2>/dev/null || true
    e2e_log "killed vimo.exe (pid $VIMO_PID)"
    VIMO_PID=
    e2e_wait_until "$VIMO_E2E_TIMEOUT" eval '! xdotool getwindowname "$FRAME" >/dev/null 2>&1' ||
        e2e_fail "the frame is still there after the kill"
}

# app_journals FOLDER: prints the names of the journals in FOLDER (a Unix
# path), one a line, sorted; app_declined FOLDER those of the declined ones.
app_journals() {
    find "$1" -maxdepth 1 -name 'vimo-*.journal' -printf '%f\n' 2>/dev/null | sort
}
app_declined() {
    find "$1" -maxdepth 1 -name 'declined-*.journal' -printf '%f\n' 2>/dev/null | sort
}

# app_recovery_folder: prints the Unix path of the folder of this test's
# journals (VIMO_RECOVERY_FOLDER, see lib.sh).
app_recovery_folder() {
    winepath -u "$VIMO_RECOVERY_FOLDER" 2>/dev/null
}

# --- Groups of blocks and the status bar ----------------------------------------

# Wine's channels for app_start: the message boxes and the status bar's texts.
APP_STATUS_TRACE=-all,trace+msgbox,trace+statusbar

# app_status_text PART: the text that the status bar's part PART (from 0:
# cell, blocks, selection, zoom, mode, levels, journal, reason) was last given, as
# Wine traces it (the program must run with APP_STATUS_TRACE).
app_status_text() {
    grep -a "trace:statusbar:STATUSBAR_SetTextT part $1," "$E2E_DIR/vimo.log" | tail -n 1 |
        sed 's/^.*, text L"//; s/"$//'
}

# app_status_is PART TEXT: succeeds when the part's last text is TEXT (for e2e_wait_until).
app_status_is() {
    [ "$(app_status_text "$1")" = "$2" ]
}

# app_model_file OUT.bmp [--count N]: writes a model file of the blocks on
# standard input, one "level x y shape rotation colour" a line
# (tests/e2e/model_file.py), which the program opens as an untitled copy;
# with no blocks, an ordinary picture that holds no model; with --count, a
# picture whose block count is N.
app_model_file() {
    python3 "$(dirname "${BASH_SOURCE[0]}")/model_file.py" "$@"
}

# app_sorted_blocks FILE: the blocks of a model file as app_blocks prints
# them, sorted, for comparing with a list of the blocks expected.
app_sorted_blocks() {
    app_blocks "$1" | sort
}

# app_model_point X Y Z: prints "X Y", the screen point where the view shows
# the model point (X, Y, Z) (cells along x and y, levels up) at the start's
# camera (azimuth 15, elevation 45) without zoom or pan, as the program's
# projection maps it; the layout variables must be set.
app_model_point() {
    awk -v px="$1" -v py="$2" -v pz="$3" -v left="$VIEW_LEFT" -v top="$VIEW_TOP" \
        -v w="$((VIEW_RIGHT - VIEW_LEFT))" -v h="$((VIEW_BOTTOM - VIEW_TOP))" 'BEGIN {
        pi = atan2(0, -1); a = 15 * pi / 180; e = 45 * pi / 180
        ex = 32; ey = 32; ez = 18; diag = sqrt(ex * ex + ey * ey)
        s = (w - 2) / diag
        limit = (h - 2) / (1.5 * ez * cos(e) + diag * sin(e))
        if (s > limit) s = limit
        xx = s * cos(a); xy = -s * sin(a)
        yx = -sin(a) * sin(e) * s; yy = -cos(a) * sin(e) * s; yz = cos(e) * s * -1.5
        xo = (w - xx * ex - xy * ey) * 0.5
        yo = (h - yx * ex - yy * ey - yz * ez) * 0.5
        printf "%d %d\n", left + int(xy * py + xx * px + xo + 0.5), top + int(yx * px + yy * py + yz * pz + yo + 0.5)
    }'
}
