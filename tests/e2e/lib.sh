# Helpers for the end-to-end tests: vimo.exe runs under Wine on a private
# virtual X display (Xvfb) and is driven with xdotool; screenshots are read
# with ImageMagick. A test script sources this file and calls e2e_begin:
#
#     #!/usr/bin/env bash
#     set -euo pipefail
#     source "$(dirname "$0")/lib.sh"
#     e2e_begin
#     e2e_start_vimo
#     frame=$(e2e_wait_window "Vimo by Orlek")
#     ...
#     e2e_pass
#
# Assertions print "FAIL: <test>: <what>" and return 1, so under set -e the
# first failing assertion ends the script with a non-zero status. e2e_begin
# installs an exit trap that stops Wine and the display whatever happens.
#
# Environment (scripts/run-tests sets these; set them by hand to run one
# test alone, e.g. VIMO_EXE=build/windows/vimo.exe bash tests/e2e/test_00_...):
#   VIMO_EXE           path of vimo.exe under test (required)
#   VIMO_TOOL_EXE      path of vimo-tool.exe when it was built (may be unset)
#   VIMO_NATIVE_BUILD  the native Release build folder, for native tools such
#                      as vimo-tool or scene-picture built there (may be unset)
#   VIMO_SOURCE_DIR    the source tree (default: two folders above this file)
#   VIMO_E2E_OUT       output folder of the e2e run; each test writes its
#                      screenshots and logs to $VIMO_E2E_OUT/<test name>
#                      (default: e2e/ next to vimo.exe)
#   WINEPREFIX         the Wine prefix, made once and then reused
#                      (default: wine-prefix/ next to vimo.exe)
#   VIMO_E2E_TIMEOUT   seconds to wait for a condition unless a call says
#                      otherwise (default 20)
# Set by e2e_begin for the test: E2E_NAME (script name without .sh), E2E_DIR
# (its output folder), DISPLAY, and VIMO_RECOVERY_FOLDER, the Windows path of
# $E2E_DIR/recovery, where the program under test keeps the journals of its
# unsaved models. Set by e2e_start_vimo: VIMO_PID. Set by e2e_wait_exit:
# VIMO_EXIT_CODE.
#
# Each test starts without journals (its recovery folder is new, so that a
# test killed half way cannot make the next one asked to recover) and
# without the program's settings (the recent files), which e2e_begin removes
# from the prefix's registry.
#
# Tests share one Wine prefix, so they run one after another, not at once.

VIMO_SOURCE_DIR=${VIMO_SOURCE_DIR:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)}
VIMO_E2E_TIMEOUT=${VIMO_E2E_TIMEOUT:-20}
# The display, Wine and the program's process: the helpers that the start,
# screenshot and timing commands use too. Their failures are the test's.
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/wine_display.sh"
vimo_fail() {
    e2e_fail "$@"
}

E2E_NAME=$(basename "$0" .sh)
VIMO_PROGRAM=vimo.exe

# --- Messages and assertions -------------------------------------------------

# e2e_log TEXT: prints a progress line for this test.
e2e_log() {
    echo "[$E2E_NAME] $*"
}

# e2e_fail TEXT: prints a clear failure line and returns 1.
e2e_fail() {
    echo "FAIL: $E2E_NAME: $*" >&2
    return 1
}

# e2e_pass: prints the closing line of a test that passed.
e2e_pass() {
    echo "PASS: $E2E_NAME"
}

# e2e_assert_eq EXPECTED ACTUAL WHAT: fails unless the two texts are equal.
e2e_assert_eq() {
    [ "$1" = "$2" ] || e2e_fail "$3: expected '$1', got '$2'"
}

# e2e_assert_ne UNWANTED ACTUAL WHAT: fails when the two texts are equal.
e2e_assert_ne() {
    [ "$1" != "$2" ] || e2e_fail "$3: did not expect '$2'"
}

# e2e_assert_file PATH WHAT: fails unless PATH is a file that is not empty.
e2e_assert_file() {
    [ -s "$1" ] || e2e_fail "$2: no file (or an empty one) at $1"
}

# e2e_assert_no_file PATH WHAT: fails when PATH exists.
e2e_assert_no_file() {
    [ ! -e "$1" ] || e2e_fail "$2: $1 should not exist"
}

# e2e_assert_colour PNG X Y EXPECTED [TOLERANCE] [WHAT]: fails unless the
# pixel at (X, Y) is EXPECTED ("#RRGGBB"), each channel within TOLERANCE
# (default 0).
e2e_assert_colour() {
    local actual
    actual=$(e2e_pixel "$1" "$2" "$3") || return 1
    e2e_colour_near "$actual" "$4" "${5:-0}" ||
        e2e_fail "${6:-colour at ($2, $3) of $(basename "$1")}: expected $4, got $actual"
}

# e2e_colour_near COLOUR1 COLOUR2 TOLERANCE: succeeds when each channel of
# the two "#RRGGBB" colours differs by at most TOLERANCE.
e2e_colour_near() {
    local a=${1#\#} b=${2#\#} i d
    [ ${#a} -eq 6 ] && [ ${#b} -eq 6 ] || return 1
    for i in 0 2 4; do
        d=$(( 16#${a:i:2} - 16#${b:i:2} ))
        [ "${d#-}" -le "$3" ] || return 1
    done
}

# --- Waiting -----------------------------------------------------------------

# e2e_wait_until TIMEOUT COMMAND...: runs COMMAND every 0.1 s until it
# succeeds (returns 0) or TIMEOUT seconds have passed (returns 1).
e2e_wait_until() {
    vimo_wait_until "$@"
}

# --- Display -----------------------------------------------------------------

# e2e_start_display [WIDTHxHEIGHT]: starts a fresh Xvfb on a free display
# number (default 1024x768, 24 bits), waits until it answers and exports
# DISPLAY. The screen matches the Wine virtual desktop, so screen and
# desktop coordinates are the same.
e2e_start_display() {
    vimo_start_display "${1:-1024x768}" "$E2E_DIR/xvfb.log"
}

# e2e_stop_display: ends this test's Xvfb (by its PID) and waits for it.
e2e_stop_display() {
    vimo_stop_display
}

# --- Wine --------------------------------------------------------------------

# e2e_make_prefix: makes the Wine prefix once (about 7 s) with a 1024x768
# virtual desktop set in its registry, so keys reach the program and its
# windows close at once; later calls find it ready and return at once.
e2e_make_prefix() {
    vimo_make_prefix "$E2E_DIR/wineboot.log" 1024x768
}

# e2e_stop_wine: ends every Wine process of the prefix and waits for the
# Wine server to go.
e2e_stop_wine() {
    vimo_stop_wine
}

# e2e_start_vimo [FOLDER [ARGUMENT...]]: starts vimo.exe in the background
# with FOLDER (default: the test's output folder) as its working folder and
# the ARGUMENTs on its command line; its output goes to $E2E_DIR/vimo.log.
# Sets VIMO_PID; the process's exit status is the program's exit code.
e2e_start_vimo() {
    vimo_start_program "$E2E_DIR/vimo.log" "${1:-$E2E_DIR}" "$VIMO_EXE" "${@:2}"
    e2e_log "started vimo.exe (pid $VIMO_PID)"
}

# e2e_vimo_running: succeeds while the started vimo.exe has not ended.
e2e_vimo_running() {
    vimo_program_running
}

# e2e_vimo_ended: succeeds once the started vimo.exe has ended.
e2e_vimo_ended() {
    vimo_program_ended
}

# e2e_wait_exit [TIMEOUT]: waits for the started vimo.exe to end and sets
# VIMO_EXIT_CODE to its exit code. When it is still running after TIMEOUT
# seconds, fails (VIMO_EXIT_CODE stays empty; e2e_end stops it later).
# Call it directly, not inside $(...), so it can collect the process.
e2e_wait_exit() {
    vimo_wait_exit "${1:-$VIMO_E2E_TIMEOUT}" || return 1
    e2e_log "vimo.exe ended with exit code $VIMO_EXIT_CODE"
}

# --- Windows -----------------------------------------------------------------

# e2e_find_windows TITLE: prints the ids of the windows whose title is
# exactly TITLE, one a line (nothing when there are none).
e2e_find_windows() {
    vimo_find_windows "$1"
}

# e2e_window_present TITLE, e2e_window_absent TITLE: succeed when a window
# titled exactly TITLE is there, or is not.
e2e_window_present() {
    [ -n "$(e2e_find_windows "$1")" ]
}

e2e_window_absent() {
    [ -z "$(e2e_find_windows "$1")" ]
}

# e2e_wait_window TITLE [TIMEOUT]: waits for a window titled exactly TITLE
# and prints its id; fails after TIMEOUT seconds.
e2e_wait_window() {
    vimo_wait_window "$1" "${2:-$VIMO_E2E_TIMEOUT}"
}

# e2e_wait_no_window TITLE [TIMEOUT]: waits until no window is titled
# TITLE; fails after TIMEOUT seconds.
e2e_wait_no_window() {
    local timeout=${2:-$VIMO_E2E_TIMEOUT}
    e2e_wait_until "$timeout" e2e_window_absent "$1" ||
        e2e_fail "the window titled '$1' is still there after $timeout s"
}

# e2e_window_geometry WINDOW: prints "X Y WIDTH HEIGHT" of the window's
# outer rectangle in screen pixels.
e2e_window_geometry() {
    local X Y WIDTH HEIGHT WINDOW SCREEN
    eval "$(xdotool getwindowgeometry --shell "$1")" || {
        e2e_fail "no geometry for window $1"
        return 1
    }
    echo "$X $Y $WIDTH $HEIGHT"
}

# --- Input -------------------------------------------------------------------

# e2e_key KEY...: presses keys in xdotool's names (e.g. ctrl+s, alt+F4,
# Return) to the focused window, one after another.
e2e_key() {
    xdotool key --delay 60 "$@"
}

# e2e_type TEXT: types TEXT to the focused window. xdotool types a
# character beyond ASCII by binding a spare key to it for the moment, and
# Wine must see each new binding before the next: such characters go one
# at a time, with a pause after each.
e2e_type() {
    local LC_ALL=C.UTF-8
    local text=$1 ascii="" ch i
    for ((i = 0; i < ${#text}; i++)); do
        ch=${text:i:1}
        if [ "$(printf '%d' "'$ch")" -lt 128 ]; then
            ascii+=$ch
            continue
        fi
        [ -z "$ascii" ] || xdotool type --delay 40 -- "$ascii"
        ascii=""
        xdotool type --delay 40 -- "$ch"
        sleep 0.2
    done
    [ -z "$ascii" ] || xdotool type --delay 40 -- "$ascii"
}

# e2e_move X Y: moves the mouse to screen point (X, Y).
e2e_move() {
    xdotool mousemove --sync "$1" "$2"
}

# e2e_click X Y [BUTTON]: moves the mouse to (X, Y) and clicks BUTTON
# (1 left, default; 2 middle; 3 right; 4 and 5 wheel up and down).
e2e_click() {
    xdotool mousemove --sync "$1" "$2" click "${3:-1}"
}

# --- Pictures ----------------------------------------------------------------

# e2e_screenshot NAME: saves the whole screen as $E2E_DIR/NAME.png and
# prints that path.
e2e_screenshot() {
    local file="$E2E_DIR/$1.png"
    import -window root "$file" || {
        e2e_fail "could not take screenshot $file"
        return 1
    }
    echo "$file"
}

# e2e_screenshot_settled NAME [TIMEOUT]: takes screenshots until two in a
# row show the same picture (the program has finished drawing), keeps the
# last as $E2E_DIR/NAME.png and prints that path; fails when the screen is
# still changing after TIMEOUT seconds.
e2e_screenshot_settled() {
    local file="$E2E_DIR/$1.png"
    vimo_screenshot_settled "$file" "${2:-$VIMO_E2E_TIMEOUT}" && echo "$file"
}

# e2e_pixel PNG X Y: prints the colour of pixel (X, Y) of a picture as
# "#RRGGBB".
e2e_pixel() {
    local hex
    hex=$(convert "$1" -format "%[hex:p{$2,$3}]" info: 2>/dev/null) || {
        e2e_fail "cannot read pixel ($2, $3) of $1"
        return 1
    }
    echo "#${hex:0:6}"
}

# --- A test's beginning and end ----------------------------------------------

# e2e_begin: checks that vimo.exe exists, makes the output folder, starts a
# fresh display, makes the Wine prefix when needed and sets the exit trap.
e2e_begin() {
    if [ -z "${VIMO_EXE:-}" ] || [ ! -f "$VIMO_EXE" ]; then
        e2e_fail "VIMO_EXE does not name a built vimo.exe ('${VIMO_EXE:-}')"
        exit 1
    fi
    VIMO_EXE=$(cd "$(dirname "$VIMO_EXE")" && pwd)/$(basename "$VIMO_EXE")
    VIMO_E2E_OUT=${VIMO_E2E_OUT:-$(dirname "$VIMO_EXE")/e2e}
    export WINEPREFIX=${WINEPREFIX:-$(dirname "$VIMO_EXE")/wine-prefix}
    E2E_DIR=$VIMO_E2E_OUT/$E2E_NAME
    rm -rf "$E2E_DIR"
    mkdir -p "$E2E_DIR"
    trap e2e_end EXIT
    trap 'exit 130' INT
    trap 'exit 143' TERM
    e2e_start_display || exit 1
    e2e_stop_wine
    e2e_make_prefix || exit 1
    local recovery=$E2E_DIR/recovery
    export VIMO_RECOVERY_FOLDER="Z:${recovery//\//\\}"
    wine reg delete 'HKCU\Software\Orlek\Vimo' /f >/dev/null 2>&1 || true
    e2e_log "display $DISPLAY, prefix $WINEPREFIX, output $E2E_DIR"
}

# e2e_end: the exit trap: stops Wine (and so a vimo.exe still running) and
# the display.
e2e_end() {
    if e2e_vimo_running; then
        e2e_log "stopping vimo.exe, which still runs"
    fi
    e2e_stop_wine
    e2e_stop_display
}

# e2e_begin_native PROGRAM...: begins a test that runs only native programs
# (no display, no Wine): makes its output folder E2E_DIR afresh under
# VIMO_E2E_OUT (default: e2e/ in $VIMO_NATIVE_BUILD) and checks the
# programs, as e2e_need_native does.
e2e_begin_native() {
    VIMO_E2E_OUT=${VIMO_E2E_OUT:-${VIMO_NATIVE_BUILD:-.}/e2e}
    E2E_DIR=$VIMO_E2E_OUT/$E2E_NAME
    rm -rf "$E2E_DIR"
    mkdir -p "$E2E_DIR"
    E2E_DIR=$(cd "$E2E_DIR" && pwd)
    e2e_need_native "$@"
}

# --- What a test needs besides the programs under test -----------------------

# e2e_need_native PROGRAM...: ends the test unless each PROGRAM (vimo-tool,
# model-fixtures, scene-picture) is built in $VIMO_NATIVE_BUILD.
e2e_need_native() {
    local program
    for program in "$@"; do
        [ -n "${VIMO_NATIVE_BUILD:-}" ] && [ -x "$VIMO_NATIVE_BUILD/$program" ] ||
            { e2e_fail "no native $program: set VIMO_NATIVE_BUILD"; exit 1; }
    done
}

# e2e_need_readers COMMAND:PACKAGE...: ends the test unless each program
# that reads the exports is installed, naming the Debian PACKAGE it comes in.
e2e_need_readers() {
    local reader
    for reader in "$@"; do
        command -v "${reader%%:*}" >/dev/null ||
            { e2e_fail "${reader%%:*} is not installed (Debian package ${reader#*:}): the export cannot be checked"; exit 1; }
    done
}

# e2e_need_npm_readers PACKAGE...: the npm packages of tests/e2e/readers in
# $VIMO_NPM_READERS, those the test command installed or, when it did not,
# installed now (under the build folder of $VIMO_NATIVE_BUILD); ends the
# test unless each PACKAGE is there.
e2e_need_npm_readers() {
    if [ -z "${VIMO_NPM_READERS:-}" ]; then
        VIMO_BUILD_ROOT=$(cd "$VIMO_NATIVE_BUILD/.." && pwd)
        source "$VIMO_SOURCE_DIR/scripts/common.sh"
        vimo_install_npm_readers || { e2e_fail "the npm packages of tests/e2e/readers could not be installed"; exit 1; }
    fi
    local package
    for package in "$@"; do
        [ -d "$VIMO_NPM_READERS/node_modules/$package" ] ||
            { e2e_fail "npm package $package is not installed in $VIMO_NPM_READERS"; exit 1; }
    done
}
