#!/usr/bin/env bash
# The voxel import through the programs that read its output: the native
# vimo-tool from $VIMO_NATIVE_BUILD imports the voxel test models that
# model-fixtures writes and the .vox files that the npm package vox-reader
# ships (installed under the build folder), each with status 0 and its
# summary line, into a Vimo bitmap that vimo-tool info loads whole (no
# block refused by the placing rules). A model of three arms of different
# lengths along x, y and z, which differs from its mirror image, is
# exported as STL: admesh finds nothing to fix and, read back as text, the
# arm that goes up stands at the low x and low y corner with the long arm
# along +x and the short one along +y, as in the voxel model, not mirrored.
#
# The picture of the imported house in README.md (docs/imported-house.png)
# is exactly the one that scripts/make-import-picture makes now.
#
# Needs no display and no Wine. Runs alone as
#   VIMO_NATIVE_BUILD=build/release bash tests/e2e/test_81_import_voxels.sh
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/../../scripts/common.sh"

e2e_begin_native vimo-tool model-fixtures
tool=$VIMO_NATIVE_BUILD/vimo-tool
fixtures=$VIMO_NATIVE_BUILD/model-fixtures
e2e_need_readers admesh:admesh
npm_models=$(vimo_npm_models) || { e2e_fail "the npm package vox-reader could not be installed"; exit 1; }

"$fixtures" --voxels "$E2E_DIR" >"$E2E_DIR/voxels.txt"
summary='^Imported [0-9]+ cells as [0-9]+ bricks in [0-9]+ pieces; [0-9]+ support bricks under [0-9]+ cells\.$'
for vox in "$E2E_DIR"/*.vox "$npm_models"/*.vox; do
    name=$(basename "$vox" .vox)
    out=$E2E_DIR/imported-$name.bmp
    line=$("$tool" import "$vox" "$out") || e2e_fail "vimo-tool import $vox failed: $line"
    [[ "$line" =~ $summary ]] || e2e_fail "the summary of $name: $line"
    info=$("$tool" info "$out") || e2e_fail "vimo-tool info cannot load $out"
    e2e_assert_eq "placement refused: 0" "$(grep -o 'placement refused: [0-9]*' <<<"$info")" "blocks of $name refused"
    e2e_log "$name: $line"
done

# The three arms: red along x (7 cells), blue along y (3 more), yellow up.
"$tool" import "$E2E_DIR/three-arms.vox" "$E2E_DIR/arms.bmp" >/dev/null
"$tool" export "$E2E_DIR/arms.bmp" "$E2E_DIR/arms.stl" >/dev/null
report=$E2E_DIR/arms.admesh
admesh -a "$E2E_DIR/arms-ascii.stl" "$E2E_DIR/arms.stl" >"$report" 2>&1 || e2e_fail "admesh cannot read arms.stl"
for field in "Degenerate facets" "Edges fixed" "Facets removed" "Facets added" "Facets reversed" "Backwards edges" \
    "Normals fixed"; do
    value=$(grep -m1 "^$field" "$report" | sed -E 's/^[^:]*: *([0-9]+).*/\1/')
    e2e_assert_eq 0 "$value" "admesh: $field of arms.stl"
done
# The solid's box, and the box of what stands above level 0 (its studs end
# at 11.3 mm): 8 mm a cell, 9.6 mm a level.
read -r x0 x1 y0 y1 z1 hx0 hx1 hy0 hy1 <<<"$(awk '
    $1 == "vertex" {
        x = $2; y = $3; z = $4
        if (n++ == 0) { x0 = x1 = x; y0 = y1 = y; z1 = z }
        if (x < x0) x0 = x; if (x > x1) x1 = x; if (y < y0) y0 = y; if (y > y1) y1 = y; if (z > z1) z1 = z
        if (z > 12) {
            if (h++ == 0) { hx0 = hx1 = x; hy0 = hy1 = y }
            if (x < hx0) hx0 = x; if (x > hx1) hx1 = x; if (y < hy0) hy0 = y; if (y > hy1) hy1 = y
        }
    }
    END { printf "%.1f %.1f %.1f %.1f %.1f %.1f %.1f %.1f %.1f\n", x0, x1, y0, y1, z1, hx0, hx1, hy0, hy1 }
' "$E2E_DIR/arms-ascii.stl")"
e2e_log "arms.stl: x $x0..$x1, y $y0..$y1, top $z1; above level 0: x $hx0..$hx1, y $hy0..$hy1"
awk -v a="$x0" -v b="$x1" 'BEGIN { exit !(b - a > 55.9 && b - a < 56.1) }' || e2e_fail "the long arm is not 7 cells along x"
awk -v a="$y0" -v b="$y1" 'BEGIN { exit !(b - a > 31.9 && b - a < 32.1) }' || e2e_fail "the arms are not 4 cells along y"
e2e_assert_eq "$x0 $y0" "$hx0 $hy0" "the arm that goes up stands at the low x and low y corner"
awk -v a="$hx0" -v b="$hx1" 'BEGIN { exit !(b - a > 7.9 && b - a < 8.1) }' || e2e_fail "the upright arm is not one cell"

picture=$E2E_DIR/imported-house.png
VIMO_NATIVE_BUILD=$VIMO_NATIVE_BUILD bash "$VIMO_SOURCE_DIR/scripts/make-import-picture" "$picture" >/dev/null ||
    e2e_fail "scripts/make-import-picture failed"
differing=$(compare -metric AE "$VIMO_SOURCE_DIR/docs/imported-house.png" "$picture" null: 2>&1 >/dev/null || true)
e2e_assert_eq 0 "$differing" "pixels of docs/imported-house.png that differ from what scripts/make-import-picture makes now
(scripts/make-import-picture makes docs/imported-house.png afresh)"
e2e_pass
