#!/usr/bin/env bash
# The installer: made with NSIS from the programs under test, it installs
# silently (/S) for the user into %LOCALAPPDATA%\Programs\Vimo, with a Start
# menu shortcut and an entry in the list of installed programs; the
# shortcut starts the installed vimo.exe; the entry's quiet uninstall
# command removes the programs, the shortcut and the entry again.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$VIMO_SOURCE_DIR/scripts/common.sh"
e2e_begin
[ -n "${VIMO_TOOL_EXE:-}" ] && [ -f "$VIMO_TOOL_EXE" ] || e2e_fail "the installer needs vimo-tool.exe (VIMO_TOOL_EXE)"

uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Vimo'
version=$(vimo_project_version)

# reg_values: prints the values of the uninstall entry as "NAME=DATA", one a
# line; fails when there is no entry.
reg_values() {
    wine reg query "$uninstall_key" 2>/dev/null | tr -d '\r' |
        sed -n -E 's/^ +([A-Za-z]+) +REG_[A-Z_]+ +(.*)$/\1=\2/p' | sort
    [ "${PIPESTATUS[0]}" = 0 ]
}
reg_value() {
    reg_values | sed -n "s/^$1=//p"
}
entry_absent() {
    ! wine reg query "$uninstall_key" >/dev/null 2>&1
}
# prefix_process PATTERN: succeeds while a process of this test's Wine
# prefix runs whose command line matches PATTERN (pgrep -f).
prefix_process() {
    local pid
    for pid in $(pgrep -f "$1" || true); do
        tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX" && return 0
    done
    return 1
}
# uninstaller_running: the NSIS uninstaller copies itself to a temporary
# folder (~nsuN.tmp\Un.exe) and runs from there; succeeds while such a copy
# runs.
uninstaller_running() {
    prefix_process '~nsu[^ ]*\.tmp\\Un'
}
all_gone() {
    [ ! -e "$folder" ] && [ ! -e "$shortcut" ] && entry_absent && ! uninstaller_running
}

# The installer from the programs under test.
stage=$E2E_DIR/programs
mkdir -p "$stage"
cp "$VIMO_EXE" "$stage/vimo.exe"
cp "$VIMO_TOOL_EXE" "$stage/vimo-tool.exe"
vimo_write_readme "$stage/readme.txt"
setup=$E2E_DIR/vimo-$version-setup.exe
vimo_make_installer "$stage" "$stage/readme.txt" "$setup" >"$E2E_DIR/makensis.log" 2>&1 ||
    e2e_fail "makensis failed (see $E2E_DIR/makensis.log)"
python3 "$VIMO_SOURCE_DIR/tests/e2e/pe_resources.py" settings "$setup" >"$E2E_DIR/setup.manifest"
grep -qx 'requestedExecutionLevel=asInvoker' "$E2E_DIR/setup.manifest" ||
    e2e_fail "the installer asks for more than the user's rights: $(cat "$E2E_DIR/setup.manifest")"
e2e_assert_eq "ProductVersion=$version" \
    "$(python3 "$VIMO_SOURCE_DIR/tests/e2e/pe_resources.py" version "$setup" | grep '^ProductVersion=')" \
    "product version of the installer"

# Where the user's folders are in this prefix.
read -r local_data roaming_data <<<"$(wine cmd /c 'echo %LOCALAPPDATA% %APPDATA%' | tr -d '\r')"
folder=$(winepath -u "$local_data\\Programs\\Vimo")
folder=${folder%/}
shortcut=$(winepath -u "$roaming_data\\Microsoft\\Windows\\Start Menu\\Programs\\Vimo.lnk")
windows_folder="$local_data\\Programs\\Vimo"
e2e_log "install folder $folder"

# A clean start, also after an earlier run that stopped half-way.
rm -rf "$folder" "$shortcut"
wine reg delete "$uninstall_key" /f >/dev/null 2>&1 || true
entry_absent || e2e_fail "the uninstall entry is there before the installation"

timeout 60 wine "$setup" /S || e2e_fail "the silent installer ended with an error"
for file in vimo.exe vimo-tool.exe; do
    cmp -s "$stage/$file" "$folder/$file" || e2e_fail "$file is not installed as built"
done
e2e_assert_file "$folder/readme.txt" "installed readme"
e2e_assert_file "$folder/uninstall.exe" "installed uninstaller"
e2e_assert_file "$shortcut" "Start menu shortcut"
reg_values >"$E2E_DIR/uninstall-entry.txt" || e2e_fail "no uninstall entry $uninstall_key"
expected=$(sort <<EOF
DisplayIcon=$windows_folder\\vimo.exe,0
DisplayName=Vimo
DisplayVersion=$version
EstimatedSize=$(reg_value EstimatedSize)
InstallLocation=$windows_folder
NoModify=0x1
NoRepair=0x1
Publisher=Orlek
QuietUninstallString="$windows_folder\\uninstall.exe" /S
UninstallString="$windows_folder\\uninstall.exe"
EOF
)
e2e_assert_eq "$expected" "$(cat "$E2E_DIR/uninstall-entry.txt")" "uninstall entry"
[ $(( $(reg_value EstimatedSize) )) -ge $(( $(du -sk "$folder" | cut -f1) / 2 )) ] ||
    e2e_fail "estimated size $(reg_value EstimatedSize) KB for $(du -sk "$folder" | cut -f1) KB installed"

# The Start menu shortcut starts the installed program.
(cd "$E2E_DIR" && exec wine start /wait /unix "$shortcut") >>"$E2E_DIR/vimo.log" 2>&1 &
VIMO_PID=$!
frame=$(e2e_wait_window "Vimo by Orlek" 30)
prefix_process 'Programs\\Vimo\\vimo\.exe' || e2e_fail "the running Vimo is not the installed vimo.exe"
e2e_screenshot_settled installed-vimo >/dev/null
xdotool windowfocus "$frame" 2>/dev/null || true
e2e_key alt+F4
e2e_wait_exit 20
e2e_assert_eq 0 "$VIMO_EXIT_CODE" "exit code of the installed vimo.exe"

# The registered quiet uninstall command; its copy in the temporary folder
# does the work after the uninstaller itself has ended.
quiet=$(reg_value QuietUninstallString)
uninstaller=${quiet#\"}
uninstaller=${uninstaller%%\"*}
arguments=${quiet##*\" }
e2e_assert_eq "/S" "$arguments" "arguments of the quiet uninstall command"
timeout 60 wine "$uninstaller" $arguments || e2e_fail "the silent uninstaller ended with an error"
e2e_wait_until 30 all_gone || true
e2e_assert_no_file "$folder" "install folder after the uninstallation"
e2e_assert_no_file "$shortcut" "Start menu shortcut after the uninstallation"
entry_absent || e2e_fail "the uninstall entry is still there: $(reg_values)"
! uninstaller_running || e2e_fail "the uninstaller still runs after 30 s"
e2e_pass
