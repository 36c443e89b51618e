#!/usr/bin/env bash
# The exports read by the real programs that read them, on the sample model,
# a random model of all 16 levels and a model of two colours: the native
# vimo-tool from $VIMO_NATIVE_BUILD writes them (vimo-tool.exe writes the
# same bytes; the Windows program's own export is test_82). admesh finds
# nothing to fix in each STL; prusa-slicer --info calls it manifold, gives
# the solid's size and, within 0.5 %, the volume that model-fixtures counts
# from the blocks alone, and prusa-slicer slices it; assimp reads each OBJ
# with a mesh and a material per colour; the Khronos glTF validator finds
# no error and no warning in each glTF file, assimp reads it with a mesh and
# a material per colour, and three.js in headless Chromium (WebGL through
# SwiftShader) draws the random model's glTF file as Vimo draws the model,
# from two camera angles, with a silhouette that differs from Vimo's
# picture in at most 1 % of the two together; ImageMagick reads a picture
# as PNG with the pixels of its BMP; headless Chromium prints the building
# steps of a small house and of the random model to PDF, several steps to a
# page, none cut, every page numbered, every picture of the page's folder
# shown, whose pages are saved as pictures; a
# model file named like a script gives a page without a script. A reader
# that is not installed fails the test (the npm packages are installed into
# build/npm/readers when they are missing).
#
# Needs no display and no Wine. Runs alone as
#   VIMO_NATIVE_BUILD=build/release bash tests/e2e/test_80_export_readers.sh
set -euo pipefail
source "$(dirname "$0")/lib.sh"

e2e_begin_native vimo-tool model-fixtures scene-picture
tool=$VIMO_NATIVE_BUILD/vimo-tool
fixtures=$VIMO_NATIVE_BUILD/model-fixtures
e2e_need_readers admesh:admesh prusa-slicer:prusa-slicer assimp:assimp-utils chromium:chromium \
    pdftoppm:poppler-utils pdfinfo:poppler-utils pdftotext:poppler-utils pdfimages:poppler-utils \
    identify:imagemagick compare:imagemagick python3:python3 node:nodejs
e2e_need_npm_readers gltf-validator three

"$VIMO_NATIVE_BUILD/scene-picture" --model "$E2E_DIR/sample.bmp" >/dev/null
"$fixtures" "$E2E_DIR" >"$E2E_DIR/measures.txt"
"$fixtures" --measure "$E2E_DIR/sample.bmp" | sed "s|^$E2E_DIR/||" >>"$E2E_DIR/measures.txt"

# measure NAME FIELD: a figure of model NAME from model-fixtures.
measure() {
    awk -v name="$1" -v field="$2" '$1 == name {
        for (i = 2; i <= NF; ++i) { split($i, kv, "="); if (kv[1] == field) print kv[2] } }' "$E2E_DIR/measures.txt"
}

# admesh_says STL: fails unless admesh found nothing to fix.
admesh_says_nothing_to_fix() {
    local report=$1.admesh field
    admesh "$1" >"$report" 2>&1 || e2e_fail "admesh cannot read $1 (see $report)" || return 1
    for field in "Degenerate facets" "Edges fixed" "Facets removed" "Facets added" "Facets reversed" \
        "Backwards edges" "Normals fixed" "Total disconnected facets"; do
        local value
        value=$(grep -m1 "^$field" "$report" | sed -E 's/^[^:]*: *([0-9]+).*/\1/')
        e2e_assert_eq 0 "$value" "admesh: $field of $(basename "$1")" || return 1
    done
}

# prusa_info STL FIELD: a field of prusa-slicer --info.
prusa_info() {
    grep -m1 "^$2 = " "$1.info" | sed "s/^$2 = *//"
}

# near A B TOLERANCE: succeeds when |A - B| <= TOLERANCE * B.
near() {
    awk -v a="$1" -v b="$2" -v t="$3" 'BEGIN { d = a - b; if (d < 0) d = -d; exit !(d <= t * b) }'
}

for model in sample random two-colours; do
    e2e_log "model $model: $(grep "^$model.bmp " "$E2E_DIR/measures.txt")"
    stl=$E2E_DIR/$model.stl
    "$tool" export "$E2E_DIR/$model.bmp" "$stl" >/dev/null
    admesh_says_nothing_to_fix "$stl"

    prusa-slicer --loglevel 1 --info "$stl" >"$stl.info" 2>&1 ||
        e2e_fail "prusa-slicer --info cannot read $stl (see $stl.info)"
    e2e_assert_eq yes "$(prusa_info "$stl" manifold)" "prusa-slicer: manifold of $model.stl"
    IFS=, read -r sx sy sz <<<"$(measure "$model.bmp" size)"
    for axis in x y z; do
        expected=$(eval echo "\$s$axis")
        actual=$(prusa_info "$stl" "size_$axis")
        near "$actual" "$expected" 0.0001 || e2e_fail "prusa-slicer: size_$axis of $model.stl is $actual, not $expected"
    done
    volume=$(prusa_info "$stl" volume)
    expected=$(measure "$model.bmp" volume)
    near "$volume" "$expected" 0.005 || e2e_fail "prusa-slicer: volume of $model.stl is $volume, not $expected"
    e2e_log "prusa-slicer: $model.stl manifold, $sx x $sy x $sz mm, volume $volume (counted $expected)"
    # Sliced on a bed that holds the whole baseplate, on two cores of the machine.
    nice -n 10 taskset -c 0,1 prusa-slicer --loglevel 1 --export-gcode --bed-shape 0x0,300x0,300x300,0x300 \
        --center 150,150 --layer-height 0.3 -o "$E2E_DIR/$model.gcode" "$stl" >"$stl.slice" 2>&1 ||
        e2e_fail "prusa-slicer cannot slice $model.stl (see $stl.slice)"
    grep -q '^G1 ' "$E2E_DIR/$model.gcode" || e2e_fail "no moves in the G-code of $model.stl"
    rm -f "$E2E_DIR/$model.gcode"

    obj=$E2E_DIR/$model.obj
    "$tool" export "$E2E_DIR/$model.bmp" "$obj" >/dev/null
    e2e_assert_file "$E2E_DIR/$model.mtl" "material file of $model.obj"
    assimp info "$obj" 2>&1 | grep -v '%$' >"$obj.info" || e2e_fail "assimp cannot read $obj (see $obj.info)"
    colours=$(measure "$model.bmp" colours)
    e2e_assert_eq "$colours" "$(awk '/^Meshes:/ { print $2; exit }' "$obj.info")" "assimp: meshes of $model.obj"
    e2e_assert_eq "$colours" "$(awk '/^Materials:/ { print $2; exit }' "$obj.info")" "assimp: materials of $model.obj"

    glb=$E2E_DIR/$model.glb
    "$tool" export "$E2E_DIR/$model.bmp" "$glb" >/dev/null
    node "$VIMO_NPM_READERS/validate_gltf.mjs" "$glb" >"$glb.validator" 2>&1 ||
        e2e_fail "the glTF validator finds errors or warnings in $model.glb (see $glb.validator)"
    e2e_log "glTF validator: $model.glb $(head -n 1 "$glb.validator")"
    assimp info "$glb" 2>&1 | grep -v '%$' >"$glb.info" || e2e_fail "assimp cannot read $glb (see $glb.info)"
    e2e_assert_eq "$colours" "$(awk '/^Meshes:/ { print $2; exit }' "$glb.info")" "assimp: meshes of $model.glb"
    e2e_assert_eq "$colours" "$(awk '/^Materials:/ { print $2; exit }' "$glb.info")" "assimp: materials of $model.glb"
done

# three.js draws the glTF file as Vimo draws the model: the silhouettes of
# both pictures, and how much they differ, as pixels of the two together.
# The empty model's picture (the baseplate alone) tells Vimo's model apart.
printf '0 Empty\r\n' >"$E2E_DIR/empty.ldr"
"$tool" import "$E2E_DIR/empty.ldr" "$E2E_DIR/empty.bmp" >/dev/null
silhouettes_differ() {
    local model=$1 azimuth=$2 elevation=$3 width=1600 height=1200
    local name=$model-$azimuth-$elevation page=$E2E_DIR/three-$1-$2-$3
    mkdir -p "$page"
    sed "s|@READERS@|file://$VIMO_NPM_READERS|g" "$VIMO_NPM_READERS/silhouette.html" >"$page/index.html"
    printf 'window.vimoModel = {glb: "%s", azimuth: %d, elevation: %d, width: %d, height: %d};\n' \
        "$(base64 -w0 "$E2E_DIR/$model.glb")" "$azimuth" "$elevation" "$width" "$height" >"$page/model.js"
    local flags=(--headless --disable-gpu --disable-quic --no-first-run --disable-background-networking
        --disable-component-update --disable-sync --user-data-dir="$page/profile" --enable-unsafe-swiftshader
        --allow-file-access-from-files --virtual-time-budget=30000 --dump-dom)
    [ "$(id -u)" != 0 ] || flags+=(--no-sandbox)
    timeout 120 chromium "${flags[@]}" "file://$page/index.html" >"$page/dom.html" 2>"$page/chromium.log" ||
        { e2e_fail "chromium could not draw $model.glb (see $page/chromium.log)"; return 1; }
    rm -rf "$page/profile"
    local id
    for id in silhouette picture; do
        sed -n "s|.*<pre id=\"$id\">data:image/png;base64,\([^<]*\)</pre>.*|\1|p" "$page/dom.html" |
            base64 -d >"$E2E_DIR/three-$name-$id.png"
        [ -s "$E2E_DIR/three-$name-$id.png" ] ||
            { e2e_fail "three.js drew no $id of $model.glb (see $page/dom.html)"; return 1; }
    done
    "$tool" render "$E2E_DIR/$model.bmp" "$page/vimo.bmp" --camera "$azimuth,$elevation" --size "${width}x$height" >/dev/null
    "$tool" render "$E2E_DIR/empty.bmp" "$page/empty.bmp" --camera "$azimuth,$elevation" --size "${width}x$height" >/dev/null
    convert "$page/vimo.bmp" "$page/empty.bmp" -compose difference -composite -separate -evaluate-sequence max \
        -threshold 0 "$page/vimo-mask.png"
    convert "$E2E_DIR/three-$name-silhouette.png" -colorspace gray -threshold 50% "$page/three-mask.png"
    local union differ
    union=$(convert "$page/vimo-mask.png" "$page/three-mask.png" -compose lighten -composite -format '%[fx:mean*w*h]' info:)
    differ=$(convert "$page/vimo-mask.png" "$page/three-mask.png" -compose difference -composite -format '%[fx:mean*w*h]' info:)
    e2e_log "three.js: $model.glb from $azimuth,$elevation: silhouettes differ in $differ of $union pixels"
    awk -v d="$differ" -v u="$union" 'BEGIN { exit !(u > 10000 && d <= 0.01 * u) }' ||
        e2e_fail "three.js: the silhouette of $model.glb from $azimuth,$elevation differs in $differ of $union pixels"
}
silhouettes_differ random 15 45
silhouettes_differ random 200 20

print_to_pdf() {
    local flags=(--headless --disable-gpu --disable-quic --no-first-run --disable-background-networking
        --disable-component-update --disable-sync --user-data-dir="$E2E_DIR/chromium-profile"
        --no-pdf-header-footer --print-to-pdf="$2")
    [ "$(id -u)" != 0 ] || flags+=(--no-sandbox)
    rm -rf "$E2E_DIR/chromium-profile"
    local url
    url=$(python3 -c 'import pathlib, sys; print(pathlib.Path(sys.argv[1]).as_uri())' "$1")
    timeout 300 chromium "${flags[@]}" "$url" >"$2.log" 2>&1 || e2e_fail "chromium could not print $1 (see $2.log)"
    [ -s "$2" ] || e2e_fail "chromium printed no $2"
}

# A picture of the model as PNG: ImageMagick reads it, and it has every
# pixel of the BMP of the same picture.
"$tool" render "$E2E_DIR/random.bmp" "$E2E_DIR/random-picture.png" --size 640x480 --camera 200,30 >/dev/null
"$tool" render "$E2E_DIR/random.bmp" "$E2E_DIR/random-picture.bmp" --size 640x480 --camera 200,30 >/dev/null
e2e_assert_eq "PNG 640x480" "$(identify -format '%m %wx%h' "$E2E_DIR/random-picture.png")" "identify: random-picture.png"
differing=$(compare -metric AE "$E2E_DIR/random-picture.png" "$E2E_DIR/random-picture.bmp" null: 2>&1 || true)
e2e_assert_eq 0 "$differing" "pixels of random-picture.png that differ from its BMP"

# The building steps of a small house and of the random model, printed to
# PDF: a cover, then the steps, several to a page and none cut across two
# (its heading and its last line, "N parts in step S", on one page), each
# page with its number at its foot, every picture that the page names in
# the PDF (none failed to load), and the parts list at the end. The random
# model's page has a name that its links must escape, its pictures in the
# folder beside it.
for model in house random; do
    case $model in
        house) steps=$E2E_DIR/'house steps.html' folder='house steps_files' ;;
        random) steps=$E2E_DIR/'random steps #1 é.html' folder='random steps #1 é_files' ;;
    esac
    "$tool" steps "$E2E_DIR/$model.bmp" "$steps" >/dev/null
    e2e_assert_file "$E2E_DIR/$folder/cover.png" "the cover in the folder of the pictures of $model"
    count=$(grep -c '<section class="step">' "$steps")
    pdf=$E2E_DIR/steps-$model.pdf
    print_to_pdf "$steps" "$pdf"
    pages=$(pdfinfo "$pdf" | awk '/^Pages:/ { print $2 }')
    pdftotext -layout "$pdf" "$pdf.txt"
    # One record a page: the steps begun and ended on it, and the last line.
    awk -v steps="$count" -v pages="$pages" -v RS='\f' '
        NR > pages { next }
        {
            n = split($0, lines, "\n"); last = ""
            for (i = n; i >= 1 && last == ""; --i) { last = lines[i]; gsub(/^ +| +$/, "", last) }
            if (last != NR) { printf "page %d ends in \"%s\", not its number\n", NR, last; bad = 1 }
            for (i = 1; i <= n; ++i) {
                if (match(lines[i], /Step [0-9]+ of [0-9]+/)) {
                    split(substr(lines[i], RSTART, RLENGTH), w, " ")
                    if (w[4] != steps) { printf "page %d: %s\n", NR, lines[i]; bad = 1 }
                    begun[w[2]] = NR; ++headings
                }
                if (match(lines[i], /parts? in step [0-9]+/)) {
                    split(substr(lines[i], RSTART, RLENGTH), w, " "); ended[w[4]] = NR
                }
            }
            if (NR == 1 && $0 !~ / in [0-9]+ steps? /) { print "page 1 is not the cover"; bad = 1 }
            if (NR == pages && $0 !~ /Parts list/ && !listed) { print "no parts list at the end"; bad = 1 }
            if ($0 ~ /Parts list/) listed = NR
        }
        END {
            for (s = 1; s <= steps; ++s) {
                if (!(s in begun) || begun[s] != ended[s]) {
                    printf "step %d begins on page %s and ends on page %s\n", s, begun[s], ended[s]; bad = 1
                }
            }
            if (headings != steps) { printf "%d step headings for %d steps\n", headings, steps; bad = 1 }
            if (listed < begun[steps]) { print "the parts list is not after the last step"; bad = 1 }
            exit bad
        }' "$pdf.txt" >"$pdf.check" || e2e_fail "the printed steps of $model: $(head -5 "$pdf.check")"
    [ "$count" -lt 4 ] || [ "$pages" -lt "$count" ] || e2e_fail "$pages pages for $count steps: no page holds two"
    pictures=$(grep -o '<img ' "$steps" | wc -l)
    e2e_assert_eq "$pictures" "$(pdfimages -list "$pdf" | tail -n +3 | wc -l)" "pictures in the PDF of $model"
    images=$(pdfimages -list "$pdf" | awk 'NR > 2 && $4 == 800 && $5 == 600' | wc -l)
    e2e_assert_eq $((count + 1)) "$images" "pictures of 800 x 600 in the PDF of $model, the cover and each step's"
    pdftoppm -r 50 -png "$pdf" "$E2E_DIR/page-$model"
    for shot in "$E2E_DIR"/page-"$model"-*.png; do
        # A page that shows pictures is not one plain colour.
        spread=$(convert "$shot" -colorspace gray -format '%[fx:standard_deviation]' info:)
        awk -v s="$spread" 'BEGIN { exit !(s > 0.01) }' || e2e_fail "$(basename "$shot") of the PDF is blank"
    done
    e2e_log "steps of $model: $count steps on $pages pages, pictures in $E2E_DIR/page-$model-*.png"
done

# A model named like a script: its page shows the name and runs nothing.
named=$E2E_DIR/'<script>alert("x") & more.bmp'
cp "$E2E_DIR/two-colours.bmp" "$named"
"$tool" steps "$named" "$E2E_DIR/named" >/dev/null
e2e_assert_eq "index.html index_files" "$(ls "$E2E_DIR/named" | tr '\n' ' ' | sed 's/ $//')" "the folder that steps made"
! grep -qi '<script' "$E2E_DIR/named/index.html" || e2e_fail "the page of $named has a script element"
print_to_pdf "$E2E_DIR/named/index.html" "$E2E_DIR/named.pdf"
pdftotext "$E2E_DIR/named.pdf" - | grep -qF '<script>alert("x") & more' ||
    e2e_fail "the page of $named does not show the model's name"
e2e_pass
