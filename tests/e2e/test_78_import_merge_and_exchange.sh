#!/usr/bin/env bash
# File > Import, Edit > Merge Bricks and the exports for other tools, in the
# Windows program with the status bar shown:
# - A wall of eight unit boxes, built by clicks, selected with Ctrl+A and
#   merged with Ctrl+M: fewer bricks in the same cells and colour, every one
#   placed by the rules (the saved file loads whole); Ctrl+Z shows the wall
#   as built again, Ctrl+Y as merged.
# - With changes, File > Import > Voxel Model asks the save-changes question
#   first; a damaged .vox is refused with the reader's message (the same as
#   vimo-tool's) and Cancel keeps the model and its title. The hollow house
#   of the voxel test models imports as an untitled model whose view is what
#   vimo-tool renders of vimo-tool's import, the status bar saying what the
#   import made as vimo-tool says it, its journal begun at once.
# - File > Export > glTF Model of the house passes the Khronos glTF
#   validator with no error and no warning, and assimp reads it with a mesh
#   and a material for each colour; Export > Parts List for Rebrickable
#   writes the bytes of vimo-tool export --rebrickable: its header, and
#   rows of the database's colour numbers that count every block.
# - File > Import > LDraw Model of vimo-tool's LDraw export of the sample
#   model shows the sample again, and the status bar counts every part placed.
# Exit then asks the save-changes question.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/app_lib.sh"
e2e_begin
APP_WINEDEBUG=$APP_STATUS_TRACE

e2e_need_native vimo-tool model-fixtures
tool=$VIMO_NATIVE_BUILD/vimo-tool
e2e_need_readers assimp:assimp-utils node:nodejs
e2e_need_npm_readers gltf-validator

# The dialogs of the imports and the exports, by their titles.
IMPORT_VOXELS_DIALOG="Import Voxel Model"
IMPORT_LDRAW_DIALOG="Import LDraw Model"
EXPORT_GLTF_DIALOG="Export glTF Model"
EXPORT_REBRICKABLE_DIALOG="Export Parts List for Rebrickable"

# The files: the voxel test models, a damaged one, the sample's LDraw model,
# and vimo-tool's import of the house.
"$VIMO_NATIVE_BUILD/model-fixtures" --voxels "$E2E_DIR" >/dev/null
head -c 40 "$E2E_DIR/hollow-house.vox" >"$E2E_DIR/broken.vox"
app_sample_model "$E2E_DIR/sample.bmp"
"$tool" export "$E2E_DIR/sample.bmp" "$E2E_DIR/sample.ldr" >/dev/null
summary=$("$tool" import "$E2E_DIR/hollow-house.vox" "$E2E_DIR/tool-house.bmp")
broken=$("$tool" import "$E2E_DIR/broken.vox" "$E2E_DIR/tool-broken.bmp" 2>&1 || true)
why=${broken#*': That is not a voxel model Vimo can read: '}
[ "$why" != "$broken" ] || e2e_fail "vimo-tool's message of broken.vox: $broken"

app_start
e2e_key alt+v b
app_park
app_find_layout "$(app_changed_shot "$APP_START_SHOT" with-bar 0 0 1024 768)"
e2e_wait_until "$VIMO_E2E_TIMEOUT" app_status_is 1 "0 blocks" || e2e_fail "status bar: $(app_status_text 1)"

# --- Merge Bricks on a wall built by hand ---------------------------------------

# Two courses of unit boxes on cells 10 to 13 of row 16, each column clicked twice.
app_click_cell 0
blocks=0
for x in 10 11 12 13; do
    read -r px py <<<"$(app_model_point "$x.5" 16.5 16.5)"
    for course in 0 1; do
        app_click "$px" "$py"
        blocks=$((blocks + 1))
        count="$blocks blocks"
        [ "$blocks" != 1 ] || count="1 block"
        e2e_wait_until "$VIMO_E2E_TIMEOUT" app_status_is 1 "$count" ||
            e2e_fail "the click at cell $x, course $course: $(app_status_text 1)"
    done
done
app_park
built=$(app_settled built)
e2e_key ctrl+a ctrl+m
merged_count() { [[ "$(app_status_text 1)" =~ ^[1-7]\ blocks?$ ]]; }
e2e_wait_until "$VIMO_E2E_TIMEOUT" merged_count || e2e_fail "Merge Bricks: $(app_status_text 1)"
merged_blocks=$(app_status_text 1)
e2e_assert_eq "" "$(app_status_text 7)" "the reason after Merge Bricks"
e2e_key Escape
merged=$(app_changed_shot "$built" merged $(app_view_region))
e2e_log "merged: 8 blocks as $merged_blocks"
e2e_key ctrl+z
e2e_wait_until "$VIMO_E2E_TIMEOUT" app_view_is "$built" undone || e2e_fail "Ctrl+Z does not show the wall as built"
e2e_assert_eq "8 blocks" "$(app_status_text 1)" "blocks after Ctrl+Z"
e2e_key ctrl+y
e2e_wait_until "$VIMO_E2E_TIMEOUT" app_view_is "$merged" redone || e2e_fail "Ctrl+Y does not show the wall merged"
e2e_assert_eq "$merged_blocks" "$(app_status_text 1)" "blocks after Ctrl+Y"
e2e_key ctrl+s
app_answer_file_dialog "Save As" "$E2E_DIR/wall.bmp"
app_wait_title "wall.bmp - Vimo"
app_assert_valid_model "$E2E_DIR/wall.bmp" "${merged_blocks% *}"
# Each brick's cells, "level x y colour" a line: the wall's, in one colour.
cells=$(app_blocks "$E2E_DIR/wall.bmp" | awk '{
    split("1 1 2 3 4", ex, " "); split("1 2 2 2 2", ey, " ")
    w = ex[$4 + 1]; h = ey[$4 + 1]
    if ($5 % 2 == 1) { t = w; w = h; h = t }
    for (i = 0; i < w; ++i) for (j = 0; j < h; ++j) print $1, $2 + i, $3 + j, $6
}' | sort)
colour=$(head -n 1 <<<"$cells" | awk '{ print $4 }')
expected=$(for level in 0 1; do for x in 10 11 12 13; do echo "$level $x 16 $colour"; done; done | sort)
e2e_assert_eq "$expected" "$cells" "the cells of the merged wall"

# --- File > Import > Voxel Model ----------------------------------------------------

e2e_key ctrl+z  # a change that no file holds
e2e_wait_until "$VIMO_E2E_TIMEOUT" app_status_is 1 "8 blocks" || e2e_fail "Ctrl+Z after the save: $(app_status_text 1)"
e2e_key alt+f i v
app_answer_save_question n
app_answer_file_dialog "$IMPORT_VOXELS_DIALOG" "$E2E_DIR/broken.vox"
app_answer_box Escape "Unable to import file '$(app_windows_path "$E2E_DIR/broken.vox")'."$'\r\n\r\n'"That \
is not a voxel model Vimo can read: $why"
app_wait_no_box
e2e_assert_eq "wall.bmp - Vimo" "$(app_frame_title)" "title after the refused import"
e2e_assert_eq "8 blocks" "$(app_status_text 1)" "blocks after the refused import"

e2e_key alt+f i v
app_answer_save_question n
app_answer_file_dialog "$IMPORT_VOXELS_DIALOG" "$E2E_DIR/hollow-house.vox"
app_wait_title "Vimo by Orlek"
e2e_wait_until "$VIMO_E2E_TIMEOUT" app_status_is 7 "$summary" || e2e_fail "the import's summary: $(app_status_text 7)"
app_park
house=$(app_changed_shot "$merged" house $(app_view_region))
app_assert_view_shows "$house" "$E2E_DIR/tool-house.bmp" "the imported house"
e2e_assert_eq 1 "$(app_journals "$(app_recovery_folder)" | wc -l)" "journals after the import"
e2e_log "imported: $summary"

# --- File > Export > glTF Model and Parts List for Rebrickable ----------------------

e2e_key alt+f e g
app_answer_file_dialog "$EXPORT_GLTF_DIALOG" "$E2E_DIR/house.glb"
e2e_wait_until "$VIMO_E2E_TIMEOUT" test -s "$E2E_DIR/house.glb" || e2e_fail "Export > glTF Model wrote no house.glb"
node "$VIMO_NPM_READERS/validate_gltf.mjs" "$E2E_DIR/house.glb" >"$E2E_DIR/house.validator" 2>&1 ||
    e2e_fail "the glTF validator finds errors or warnings in house.glb (see house.validator)"
e2e_log "glTF validator: $(head -n 1 "$E2E_DIR/house.validator")"
assimp info "$E2E_DIR/house.glb" 2>&1 | grep -v '%$' >"$E2E_DIR/house.assimp" ||
    e2e_fail "assimp cannot read house.glb (see house.assimp)"
colours=$(app_blocks "$E2E_DIR/tool-house.bmp" | awk '{ print $6 }' | sort -u | wc -l)
e2e_assert_eq "$colours" "$(awk '/^Meshes:/ { print $2; exit }' "$E2E_DIR/house.assimp")" "assimp: meshes of house.glb"
e2e_assert_eq "$colours" "$(awk '/^Materials:/ { print $2; exit }' "$E2E_DIR/house.assimp")" \
    "assimp: materials of house.glb"

e2e_key alt+f e r
app_answer_file_dialog "$EXPORT_REBRICKABLE_DIALOG" "$E2E_DIR/house.csv"
e2e_wait_until "$VIMO_E2E_TIMEOUT" test -s "$E2E_DIR/house.csv" ||
    e2e_fail "Export > Parts List for Rebrickable wrote no house.csv"
"$tool" export --rebrickable "$E2E_DIR/tool-house.bmp" "$E2E_DIR/tool-house.csv" >/dev/null
cmp "$E2E_DIR/house.csv" "$E2E_DIR/tool-house.csv" || e2e_fail "the program's list differs from vimo-tool's"
e2e_assert_eq "Part,Color,Quantity" "$(head -n 1 "$E2E_DIR/house.csv" | tr -d '\r')" "the list's header"
counted=$(tail -n +2 "$E2E_DIR/house.csv" | tr -d '\r' | awk -F, '
    NF != 3 || $1 !~ /^[0-9]+[a-z]?$/ || $2 !~ /^(4|15|1|14|71)$/ || $3 !~ /^[1-9][0-9]*$/ { bad = 1 }
    { total += $3 } END { print bad ? "bad row" : total }')
e2e_assert_eq "$(app_blocks "$E2E_DIR/tool-house.bmp" | wc -l)" "$counted" "parts the Rebrickable list counts"
e2e_assert_eq "Vimo by Orlek" "$(app_frame_title)" "title after the exports"

# --- File > Import > LDraw Model ----------------------------------------------------

e2e_key alt+f i l
app_answer_save_question n
app_answer_file_dialog "$IMPORT_LDRAW_DIALOG" "$E2E_DIR/sample.ldr"
parts=$(app_blocks "$E2E_DIR/sample.bmp" | wc -l)
e2e_wait_until "$VIMO_E2E_TIMEOUT" app_status_is 7 "$parts parts read, $parts placed." ||
    e2e_fail "the LDraw import's summary: $(app_status_text 7)"
app_park
sample=$(app_changed_shot "$house" sample $(app_view_region))
app_assert_view_shows "$sample" "$E2E_DIR/sample.bmp" "the imported LDraw model"
e2e_assert_eq "Vimo by Orlek" "$(app_frame_title)" "title after the LDraw import"

app_exit_without_saving
e2e_pass
