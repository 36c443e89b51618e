#!/usr/bin/env bash
# scripts/make-screenshot, which makes the picture at the top of README.md,
# still works: with the programs under test it opens its sample model in
# vimo.exe and writes a PNG of the whole window (1024 x 768 on the test's
# screen) whose view shows the model (blocks in all five colours); and the
# picture committed as docs/vimo.png is exactly the one it makes now.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/app_lib.sh"
[ -n "${VIMO_NATIVE_BUILD:-}" ] && [ -x "$VIMO_NATIVE_BUILD/scene-picture" ] ||
    { e2e_fail "needs the native scene-picture in VIMO_NATIVE_BUILD"; exit 1; }
VIMO_E2E_OUT=${VIMO_E2E_OUT:-$(dirname "$VIMO_EXE")/e2e}
E2E_DIR=$VIMO_E2E_OUT/$E2E_NAME
rm -rf "$E2E_DIR"
mkdir -p "$E2E_DIR"
E2E_DIR=$(cd "$E2E_DIR" && pwd)

picture=$E2E_DIR/vimo.png
VIMO_E2E_OUT=$E2E_DIR bash "$VIMO_SOURCE_DIR/scripts/make-screenshot" "$picture" ||
    { e2e_fail "scripts/make-screenshot failed"; exit 1; }
e2e_assert_file "$picture" "the picture"
e2e_assert_eq "1024x768" "$(identify -format '%wx%h' "$picture")" "size of the picture"
# The colours of the blocks' lit tops differ from one light to another, so
# each colour is looked for as a kind: red, white, blue, yellow, grey.
colours=$(convert "$picture" -crop 960x700+60+60 +repage -unique-colors -depth 8 rgb:- | od -An -v -tu1 -w3)
kinds=$(awk '{ r = $1; g = $2; b = $3
    if (r > 120 && g < 60 && b < 60) print "red"
    else if (r > 200 && g > 200 && b > 200) print "white"
    else if (b > 120 && r < 60 && g < 60) print "blue"
    else if (r > 120 && g > 120 && b < 60) print "yellow"
    else if (r > 90 && r < 200 && r == g && g == b) print "grey" }' <<<"$colours" | sort -u | tr '\n' ' ')
e2e_assert_eq "blue grey red white yellow " "$kinds" "kinds of block colours in the view"
# The whole picture, the caption's and the menu's text too: under the
# test's Wine it comes out the same pixel for pixel, also in a fresh prefix.
committed=$VIMO_SOURCE_DIR/docs/vimo.png
differing=$(compare -metric AE "$committed" "$picture" "$E2E_DIR/difference.png" 2>&1 >/dev/null || true)
e2e_assert_eq 0 "$differing" "pixels of docs/vimo.png that differ from what scripts/make-screenshot makes now
(see $E2E_DIR/difference.png; scripts/make-screenshot makes docs/vimo.png afresh)"
e2e_pass
