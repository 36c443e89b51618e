#!/usr/bin/env bash
# scripts/check-layers against faults planted in copies of the tree: each
# case copies the sources into a temporary folder, plants one include (or
# folder, or include folder), and expects the check to fail naming the
# planted FILE:LINE, or to pass where the include runs down the layers. The
# real tree passes.
#
#   tests/scripts/check_layers_test.sh [TREE]   (default: the tree this file is in)
set -uo pipefail
tree=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
check=$tree/scripts/check-layers
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# fresh_copy: a copy of the sources and build lists in $work/tree, as $copy.
fresh_copy() {
    copy=$work/tree
    rm -rf "$copy"
    mkdir -p "$copy"
    (cd "$tree" && cp -r src tools tests bench CMakeLists.txt "$copy/")
}

# plant FILE TEXT: puts the line TEXT into FILE of the copy as its second
# line (a new file gets a first line of its own) and prints FILE:2.
plant() {
    local file=$copy/$1
    if [ ! -f "$file" ]; then
        mkdir -p "$(dirname "$file")"
        echo "// A file planted by the test." >"$file"
    fi
    sed -i "1a $2" "$file"
    echo "$1:2"
}

# expect_fault NAME PLACE: the check of the copy fails and names PLACE
# (FILE:LINE, or a folder).
expect_fault() {
    local out
    if out=$("$check" "$copy" 2>&1); then
        fail "$1: the check passed; expected a fault at $2"
    elif ! grep -qF "$2" <<<"$out"; then
        fail "$1: the check failed without naming $2: $out"
    else
        echo "ok: $1"
        grep -F "$2" <<<"$out" | sed 's/^/    /'
    fi
}

# expect_pass NAME: the check of the copy passes.
expect_pass() {
    local out
    if out=$("$check" "$copy" 2>&1); then
        echo "ok: $1"
    else
        fail "$1: the check failed: $out"
    fi
}

render_file() {
    (cd "$copy" && ls src/render/*.cpp | head -n 1)
}

fresh_copy
expect_pass "the copy as it is"

fresh_copy
expect_fault "render includes an app header by a relative path" \
    "$(plant "$(render_file)" '#include "../app/application.h"')"

fresh_copy
expect_fault "render includes an app header by its folder" \
    "$(plant "$(render_file)" '#include "app/application.h"')"

fresh_copy
place=$(plant "$(render_file)" '#include "application.h"')
expect_fault "render includes an app header by its bare name, which no include folder holds" \
    "$place: includes \"application.h\", which reaches no file of the tree"
# An include folder that lets the bare name through, as a build list may give it.
echo 'target_include_directories(vimo_render PRIVATE ${CMAKE_SOURCE_DIR}/src/app)' >>"$copy/CMakeLists.txt"
expect_fault "the same bare name with src/app an include folder of the build" \
    "$place: render (layer 4) includes \"application.h\", which reaches src/app/application.h"

fresh_copy
expect_fault "model includes an app header in angle brackets" \
    "$(plant src/model/model.cpp '#include <app/application.h>')"

fresh_copy
expect_fault "render includes a header of the tests" \
    "$(plant "$(render_file)" '#include "support/test_models.h"')"

fresh_copy
expect_fault "the core includes a Windows header" "$(plant src/app/layout.cpp '#include <Windows.h>')"

fresh_copy
plant src/newlayer/thing.cpp '#include "model/model.h"' >/dev/null
expect_fault "a folder under src/ without a layer" "src/newlayer/"

fresh_copy
plant src/export/exporter.cpp '#include "file/model_file.h"' >/dev/null
plant src/export/exporter.cpp '#include "../render/scene.h"' >/dev/null
expect_pass "export includes the file and render layers below it"
expect_fault "export includes the app layer above it" \
    "$(plant src/export/exporter.cpp '#include "app/application.h"')"

fresh_copy
expect_fault "a part of the application includes the Application" \
    "$(plant src/app/editing/editing.cpp '#include "app/application.h"')"

fresh_copy
expect_fault "a part of the application includes the Application by a relative path" \
    "$(plant src/app/document/document.cpp '#include "../application.h"')"

fresh_copy
expect_fault "a part includes a part of its own rank" \
    "$(plant src/app/editing/editing.cpp '#include "app/document/document.h"')"
expect_fault "a part includes a part above it" \
    "$(plant src/app/camera/view_camera.cpp '#include "app/status/status_line.h"')"

fresh_copy
plant src/app/status/status_line.cpp '#include "app/editing/editing.h"' >/dev/null
plant src/app/document/document.cpp '#include "../camera/view_camera.h"' >/dev/null
plant src/app/editing/editing.cpp '#include "app/desktop.h"' >/dev/null
expect_pass "parts include the parts below them and the application's own headers"

fresh_copy
plant src/app/newpart/thing.cpp '#include "app/desktop.h"' >/dev/null
expect_fault "a folder under src/app/ without a rank" "src/app/newpart/"

fresh_copy
plant src/app/layout.cpp '#include "../render/projection.h"' >/dev/null
plant src/win32/run_application.cpp '#include "../app/application.h"' >/dev/null
expect_pass "relative includes down the layers"

if out=$("$check" "$tree" 2>&1); then
    echo "ok: the tree itself"
else
    fail "the tree itself: $out"
fi

echo "$failures failed"
[ "$failures" -eq 0 ]
