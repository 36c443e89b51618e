# Helpers that run the Windows programs under Wine on a private virtual X
# display (Xvfb); sourced, not run. scripts/run-vimo, scripts/make-screenshot,
# scripts/time-paint-under-wine and the end-to-end tests (tests/e2e/lib.sh)
# all start and end their displays, Wine prefixes and programs with them.
#
#   WINEPREFIX   the Wine prefix that the Wine calls use (the caller sets it)
#
# Set by vimo_start_display: DISPLAY (exported) and VIMO_XVFB_PID. Set by
# vimo_start_program: VIMO_PID and VIMO_PROGRAM (the program's file name).
# Set by vimo_wait_exit: VIMO_EXIT_CODE.
#
# A call that fails reports why through vimo_fail TEXT and returns 1;
# vimo_fail prints the text to standard error, and a caller may define its
# own (the e2e tests' one names the test).
#
# Needs: Xvfb, xdpyinfo (x11-utils), xdotool, ImageMagick's import and
# convert, wine, flock (util-linux).

export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}

VIMO_XVFB_PID=
VIMO_PID=
VIMO_PROGRAM=
VIMO_EXIT_CODE=

# vimo_fail TEXT: prints TEXT to standard error and returns 1.
vimo_fail() {
    echo "$*" >&2
    return 1
}

# vimo_wait_until TIMEOUT COMMAND...: runs COMMAND every 0.1 s until it
# succeeds (returns 0) or TIMEOUT seconds have passed (returns 1).
vimo_wait_until() {
    local deadline=$(($(date +%s%N) + $1 * 1000000000))
    shift
    until "$@"; do
        [ "$(date +%s%N)" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}

# --- The display -----------------------------------------------------------

# vimo_start_display WIDTHxHEIGHT LOG: starts a fresh Xvfb of that size (24
# bits) on a free display number, its output in the file LOG, waits until
# it answers and exports DISPLAY.
vimo_start_display() {
    local numberFile
    numberFile=$(mktemp)
    Xvfb -displayfd 3 -screen 0 "${1}x24" -nolisten tcp -noreset 3>"$numberFile" >"$2" 2>&1 &
    VIMO_XVFB_PID=$!
    if ! vimo_wait_until 10 test -s "$numberFile"; then
        rm -f "$numberFile"
        vimo_fail "Xvfb did not start (see $2)"
        return 1
    fi
    export DISPLAY=":$(tr -d '[:space:]' <"$numberFile")"
    rm -f "$numberFile"
    vimo_wait_until 10 xdpyinfo >/dev/null 2>&1 || vimo_fail "display $DISPLAY does not answer"
}

# vimo_stop_display: ends the Xvfb that vimo_start_display started (by its
# PID) and waits for it.
vimo_stop_display() {
    if [ -n "$VIMO_XVFB_PID" ]; then
        kill "$VIMO_XVFB_PID" 2>/dev/null || true
        wait "$VIMO_XVFB_PID" 2>/dev/null || true
        VIMO_XVFB_PID=
    fi
}

# --- Wine --------------------------------------------------------------------

# vimo_make_prefix LOG [DESKTOP]: makes the Wine prefix $WINEPREFIX once
# (about 7 s), its output in the file LOG. With DESKTOP (WIDTHxHEIGHT) the
# programs run in a Wine virtual desktop of that size, so that keys reach
# them and their windows close at once; without, their windows are windows
# of the X display. Later calls find the prefix ready and return at once;
# calls at the same time wait for the one that makes it.
vimo_make_prefix() {
    local log=$1 desktop=${2:-} ready="$WINEPREFIX/.vimo-prefix-ready"
    [ -f "$ready" ] && return 0
    mkdir -p "$(dirname "$WINEPREFIX")"
    (
        flock 9
        [ -f "$ready" ] && exit 0
        wineboot -i >>"$log" 2>&1 || exit 1
        if [ -n "$desktop" ]; then
            wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f &&
                wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d "$desktop" /f || exit 1
        fi
        wineserver -w && touch "$ready"
    ) 9>"$WINEPREFIX.lock" >>"$log" 2>&1
    [ -f "$ready" ] || vimo_fail "could not make the Wine prefix $WINEPREFIX (see $log)"
}

# vimo_stop_wine: ends every Wine process of the prefix and waits for the
# Wine server to go.
vimo_stop_wine() {
    wineserver -k >/dev/null 2>&1 || true
    wineserver -w >/dev/null 2>&1 || true
}

# vimo_start_program LOG FOLDER PROGRAM [ARGUMENT...]: starts the Windows
# PROGRAM under Wine in the background, with FOLDER as its working folder
# and the ARGUMENTs on its command line; its output goes to the end of the
# file LOG. Sets VIMO_PID; the process's exit status is the program's exit
# code.
vimo_start_program() {
    local log=$1 folder=$2
    shift 2
    (cd "$folder" && exec wine "$@") >>"$log" 2>&1 &
    VIMO_PID=$!
    VIMO_PROGRAM=$(basename "$1")
}

# vimo_program_running: succeeds while the started program has not ended.
vimo_program_running() {
    [ -n "$VIMO_PID" ] && kill -0 "$VIMO_PID" 2>/dev/null
}

# vimo_program_ended: succeeds once the started program has ended.
vimo_program_ended() {
    ! vimo_program_running
}

# vimo_wait_exit TIMEOUT: waits for the started program to end and sets
# VIMO_EXIT_CODE to its exit code. When it is still running after TIMEOUT
# seconds, fails (VIMO_EXIT_CODE stays empty). Call it directly, not inside
# $(...), so that it can collect the process.
vimo_wait_exit() {
    VIMO_EXIT_CODE=
    vimo_wait_until "$1" vimo_program_ended || {
        vimo_fail "${VIMO_PROGRAM:-the program} still runs after $1 s"
        return 1
    }
    local code=0
    wait "$VIMO_PID" || code=$?
    VIMO_EXIT_CODE=$code
    VIMO_PID=
}

# --- Windows and the screen ------------------------------------------------

# vimo_find_windows TITLE: prints the ids of the windows whose title is
# exactly TITLE, one a line (nothing when there are none).
vimo_find_windows() {
    local pattern
    pattern=$(printf '%s' "$1" | sed 's/[][\.*^$+?(){}|/]/\\&/g')
    xdotool search --name "^${pattern}\$" 2>/dev/null || true
}

# vimo_window_present TITLE: succeeds when a window is titled exactly TITLE.
vimo_window_present() {
    [ -n "$(vimo_find_windows "$1")" ]
}

# vimo_wait_window TITLE TIMEOUT: waits for a window titled exactly TITLE
# and prints its id; fails after TIMEOUT seconds.
vimo_wait_window() {
    if vimo_wait_until "$2" vimo_window_present "$1"; then
        vimo_find_windows "$1" | head -n 1
    else
        vimo_fail "no window titled '$1' within $2 s"
    fi
}

# vimo_screenshot_settled FILE TIMEOUT: takes screenshots of the whole
# screen until two in a row show the same picture (the programs have
# finished drawing) and keeps the last as FILE (a PNG); fails when the
# screen still changes after TIMEOUT seconds.
vimo_screenshot_settled() {
    local file=$1 last= now
    local deadline=$(($(date +%s%N) + $2 * 1000000000))
    while :; do
        import -window root "$file" || {
            vimo_fail "could not take screenshot $file"
            return 1
        }
        now=$(convert "$file" rgb:- | md5sum)
        [ "$now" = "$last" ] && return 0
        last=$now
        [ "$(date +%s%N)" -lt "$deadline" ] || {
            vimo_fail "the screen still changes after $2 s"
            return 1
        }
        sleep 0.2
    done
}
