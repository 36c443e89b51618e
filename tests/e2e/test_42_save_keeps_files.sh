#!/usr/bin/env bash
# What a save keeps. vimo-tool.exe saves as the program does: a hidden file
# saved again under Wine is still hidden (and archived), and the files that
# have the names a temporary file tries first are left alone; in a folder
# that takes no new files a writable file is saved in place (same file, same
# owner) and a read-only one is refused and kept. A picture that
# Vimo did not write, named on vimo.exe's command line, opens untitled with
# the blocks its pixels carry; Ctrl+S asks for a name, and Escape leaves the
# picture byte for byte.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/app_lib.sh"
e2e_begin

# --- Saving over a hidden file, with the short temporary names taken --------
if [ -n "${VIMO_TOOL_EXE:-}" ] && [ -f "$VIMO_TOOL_EXE" ]; then
    folder=$E2E_DIR/keep
    mkdir -p "$folder"
    model=$folder/model.bmp
    app_sample_model "$model"
    blocks=$(app_blocks "$model" | wc -l)
    for mark in '~' 0 1 2 3 4 5 6 7 8 9; do echo "keep me" >"$folder/model.bm$mark"; done
    attributes() { wine attrib "$(app_windows_path "$1")" 2>/dev/null | tr -d '\r' | cut -c1-12 | tr -s ' ' | sed 's/ *$//'; }
    wine attrib +H "$(app_windows_path "$model")" >/dev/null 2>&1
    wine attrib +A "$(app_windows_path "$model")" >/dev/null 2>&1
    e2e_assert_eq "A H" "$(attributes "$model")" "attributes before the save"
    before=$(md5sum <"$model")
    wine "$VIMO_TOOL_EXE" resave "$(app_windows_path "$model")" "$(app_windows_path "$model")" \
        --camera 200,30 >"$E2E_DIR/resave.log" 2>&1 || e2e_fail "resave failed: $(cat "$E2E_DIR/resave.log")"
    [ "$(md5sum <"$model")" != "$before" ] || e2e_fail "the save did not change the file"
    app_assert_valid_model "$model" "$blocks"
    e2e_assert_eq "A H" "$(attributes "$model")" "attributes after the save"
    for mark in '~' 0 1 2 3 4 5 6 7 8 9; do
        e2e_assert_eq "keep me" "$(cat "$folder/model.bm$mark")" "the file model.bm$mark"
    done
    e2e_assert_eq 12 "$(find "$folder" -type f ! -name '*.info' | wc -l)" "files in the folder (a temporary one left?)"

    # As a user who may not make files in the folder (root may, so as root
    # the tool runs as "nobody" with a Wine prefix of its own): a writable
    # file is saved in place, keeping its owner; a read-only one is refused
    # and kept.
    if [ "$(id -u)" = 0 ]; then
        home=$E2E_DIR/nobody
        mkdir -p "$home/ro"
        # The home and Wine prefix of "nobody", made once beside the tests'
        # prefix and reused by later runs.
        nobody_home=$(dirname "$WINEPREFIX")/wine-home-nobody
        nobody_ready=$nobody_home/prefix/.vimo-prefix-ready
        as_nobody() {
            setpriv --reuid=65534 --regid=65534 --clear-groups env HOME="$nobody_home" \
                WINEPREFIX="$nobody_home/prefix" WINEDEBUG=-all "$@"
        }
        if [ ! -f "$nobody_ready" ]; then
            mkdir -p "$nobody_home"
            chown 65534:65534 "$nobody_home"
            # A first start of Wine for a new user now and then stops half way
            # (a prefix without kernel32.dll): a second try starts afresh.
            : >"$E2E_DIR/nobody-wineboot.log"
            for try in 1 2; do
                rm -rf "$nobody_home/prefix"
                as_nobody sh -c 'wineboot -i && wineserver -w' >>"$E2E_DIR/nobody-wineboot.log" 2>&1 &&
                    [ -f "$nobody_home/prefix/drive_c/windows/system32/kernel32.dll" ] &&
                    as_nobody touch "$nobody_ready" && break
                as_nobody wineserver -k >/dev/null 2>&1 || true
                [ "$try" = 2 ] && e2e_fail "no Wine prefix for nobody (see $E2E_DIR/nobody-wineboot.log)"
            done
        fi
        app_sample_model "$home/ro/model.bmp"
        cp "$home/ro/model.bmp" "$home/ro/locked.bmp"
        cp "$home/ro/model.bmp" "$E2E_DIR/previous.bmp"
        chmod 666 "$home/ro/model.bmp"
        chmod 444 "$home/ro/locked.bmp"
        chmod 555 "$home/ro"
        inode=$(stat -c %i "$home/ro/model.bmp")
        as_nobody wine "$VIMO_TOOL_EXE" resave "$(app_windows_path "$home/ro/model.bmp")" \
            "$(app_windows_path "$home/ro/model.bmp")" --camera 200,30 >"$E2E_DIR/nobody.log" 2>&1 ||
            e2e_fail "the save in place failed: $(cat "$E2E_DIR/nobody.log")"
        ! cmp -s "$home/ro/model.bmp" "$E2E_DIR/previous.bmp" || e2e_fail "the file in the read-only folder was not saved"
        e2e_assert_eq "$inode 0" "$(stat -c '%i %u' "$home/ro/model.bmp")" "inode and owner after the save in place"
        e2e_assert_eq "" "$(ls "$home/ro" | grep -v -x -e model.bmp -e locked.bmp || true)" "files left in the folder"
        as_nobody wine "$VIMO_TOOL_EXE" resave "$(app_windows_path "$home/ro/locked.bmp")" \
            "$(app_windows_path "$home/ro/locked.bmp")" >"$E2E_DIR/locked.log" 2>&1 &&
            e2e_fail "a read-only file was saved"
        grep -q "Create create file for writing" "$E2E_DIR/locked.log" ||
            e2e_fail "the refused save said: $(cat "$E2E_DIR/locked.log")"
        cmp -s "$home/ro/locked.bmp" "$E2E_DIR/previous.bmp" || e2e_fail "the read-only file changed"
        chmod 755 "$home/ro"
        as_nobody wineserver -k >/dev/null 2>&1 || true
    fi
else
    e2e_log "no vimo-tool.exe: the save over a hidden file is not tried"
fi

# --- A picture from elsewhere ------------------------------------------------
# A 96 x 64 grey picture with 256 colours, as picture programs write them;
# its pixels' two low bits carry one block: the 1 x 1 box, blue, at 5,6.
photo=$E2E_DIR/holiday.bmp
/usr/bin/python3 - "$photo" <<'PY'
import struct, sys
width, height = 96, 64
pixels = bytearray(((x + y) * 2) & 0xFC for y in range(height) for x in range(width))
number = ((((0 * 4 + 0) * 5 + 2) * 32 + 5) * 32 + 6) * 16 + 0
bits = [(1 >> (2 * i)) & 3 for i in range(16)] + [(number >> (2 * i)) & 3 for i in range(12)]
for i, b in enumerate(bits):
    pixels[i] = (pixels[i] & 0xFC) | b
table = b"".join(bytes((g, g, g, 0)) for g in range(256))
offset = 14 + 40 + len(table)
header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 8, 0, len(pixels), 2835, 2835, 256, 0)
open(sys.argv[1], "wb").write(header + info + table + pixels)
PY
cp "$photo" "$E2E_DIR/holiday-original.bmp"
app_model_info "$photo" >"$photo.info" 2>&1 || e2e_fail "vimo-tool cannot read the picture: $(cat "$photo.info")"
grep -q '^kind: picture not written by Vimo' "$photo.info" || e2e_fail "vimo-tool info: $(cat "$photo.info")"

app_start_with "Vimo by Orlek" "$(app_windows_path "$photo")"
app_assert_view_shows "$APP_START_SHOT" "$photo" "the picture's block"
e2e_assert_eq 0 "$(app_box_count)" "message boxes after opening the picture"
e2e_assert_eq "Vimo by Orlek" "$(app_frame_title)" "title of the opened picture"
e2e_key ctrl+s
e2e_wait_window "Save As" >/dev/null
e2e_key Escape
e2e_wait_no_window "Save As"
cmp -s "$photo" "$E2E_DIR/holiday-original.bmp" || e2e_fail "the picture changed"
e2e_assert_eq "Vimo by Orlek" "$(app_frame_title)" "title after the cancelled save"
e2e_key alt+F4
e2e_wait_exit 20
e2e_assert_eq 0 "$VIMO_EXIT_CODE" "exit code"
e2e_assert_eq 0 "$(app_box_count)" "message boxes shown"
e2e_pass
