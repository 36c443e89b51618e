#!/usr/bin/env bash
# The resources that Windows reads from vimo.exe and vimo-tool.exe before
# they run: the version block (what Explorer's Properties show) carries the
# version of project() in CMakeLists.txt and the program's names; the
# manifest is well-formed and asks for the UTF-8 code page (both), the
# version 6 common controls, per-monitor DPI awareness (vimo.exe), Windows
# 10 and 11, and no administrator rights.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$VIMO_SOURCE_DIR/scripts/common.sh"
e2e_begin
reader=$VIMO_SOURCE_DIR/tests/e2e/pe_resources.py
version=$(vimo_project_version)
four=$(vimo_four_part_version "$version")
e2e_log "project version $version"

programs=("$VIMO_EXE")
[ -n "${VIMO_TOOL_EXE:-}" ] && programs+=("$VIMO_TOOL_EXE")
for program in "${programs[@]}"; do
    name=$(basename "$program")
    python3 "$reader" version "$program" >"$E2E_DIR/$name.version" ||
        e2e_fail "no version block in $name"
    value() { sed -n "s/^$1[= ]//p" "$E2E_DIR/$name.version"; }
    for field in FILEVERSION PRODUCTVERSION FileVersion; do
        e2e_assert_eq "$four" "$(value "$field")" "$field of $name"
    done
    e2e_assert_eq "$version" "$(value ProductVersion)" "ProductVersion of $name"
    e2e_assert_eq "Vimo" "$(value ProductName)" "ProductName of $name"
    e2e_assert_eq "Orlek" "$(value CompanyName)" "CompanyName of $name"
    e2e_assert_eq "$name" "$(value OriginalFilename)" "OriginalFilename of $name"
    e2e_assert_ne "" "$(value FileDescription)" "FileDescription of $name"

    python3 "$reader" settings "$program" >"$E2E_DIR/$name.manifest" ||
        e2e_fail "no readable manifest in $name"
    wanted=(activeCodePage=UTF-8 requestedExecutionLevel=asInvoker
        "supportedOS={8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}")
    if [ "$name" = vimo.exe ]; then
        wanted+=("dependency=Microsoft.Windows.Common-Controls 6.0.0.0"
            "dpiAwareness=PerMonitorV2, PerMonitor" dpiAware=true/pm)
    fi
    for setting in "${wanted[@]}"; do
        grep -qxF "$setting" "$E2E_DIR/$name.manifest" ||
            e2e_fail "the manifest of $name lacks '$setting'; it has: $(tr '\n' ';' <"$E2E_DIR/$name.manifest")"
    done
done
e2e_pass
