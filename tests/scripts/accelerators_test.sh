#!/usr/bin/env bash
# The keys of the menu resource: no key (with its Ctrl, Shift and Alt) of
# the accelerator table 103 runs two commands, and every shortcut that a
# menu item shows after its tab ("&Merge Bricks\tCtrl+M") is an accelerator
# of that item's command.
#
#   tests/scripts/accelerators_test.sh [TREE]   (default: the tree this file is in)
set -uo pipefail
tree=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
rc=$tree/resources/vimo.rc

awk '
    # A key with its modifiers, as "CONTROL+SHIFT+KEY".
    function keyOf(key, control, shift, alt) {
        return (control ? "CONTROL+" : "") (shift ? "SHIFT+" : "") (alt ? "ALT+" : "") key
    }
    # The shortcut of a menu text ("Ctrl+Shift+Z", "Page Down", "Ctrl++") as keyOf gives it.
    function shortcutKey(text,    control, shift, alt, name) {
        control = shift = alt = 0
        for (;;) {
            if (substr(text, 1, 5) == "Ctrl+" && length(text) > 5) { control = 1; text = substr(text, 6) }
            else if (substr(text, 1, 6) == "Shift+" && length(text) > 6) { shift = 1; text = substr(text, 7) }
            else if (substr(text, 1, 4) == "Alt+" && length(text) > 4) { alt = 1; text = substr(text, 5) }
            else break
        }
        name = (text in named) ? named[text] : (length(text) == 1 ? "\"" text "\"" : "?" text)
        return keyOf(name, control, shift, alt)
    }
    BEGIN {
        split("Up:VK_UP Down:VK_DOWN Left:VK_LEFT Right:VK_RIGHT Del:VK_DELETE Home:VK_HOME +:VK_OEM_PLUS " \
              "-:VK_OEM_MINUS Esc:VK_ESCAPE F1:VK_F1", pairs, " ")
        for (i in pairs) { split(pairs[i], kv, ":"); named[kv[1]] = kv[2] }
        named["Page Down"] = "VK_NEXT"; named["Page Up"] = "VK_PRIOR"
    }
    /^103 ACCELERATORS/ { table = 1; next }
    table && /^END/ { table = 0; next }
    table && /,/ {
        line = $0; gsub(/[ \t]/, "", line); n = split(line, f, ",")
        control = shift = alt = 0
        for (i = 3; i <= n; ++i) { control += f[i] == "CONTROL"; shift += f[i] == "SHIFT"; alt += f[i] == "ALT" }
        key = keyOf(f[1], control, shift, alt)
        if ((key in command) && command[key] != f[2]) {
            printf "FAIL: %s runs both %s and %s\n", key, command[key], f[2]; failures++
        }
        if ((key in command) && command[key] == f[2]) { printf "FAIL: %s is listed twice\n", key; failures++ }
        command[key] = f[2]
        next
    }
    /MENUITEM "[^"]*\\t/ {
        text = $0; sub(/^[^"]*"/, "", text); id = text
        sub(/".*$/, "", text); sub(/^.*\\t/, "", text)
        sub(/^[^"]*",[ \t]*/, "", id); sub(/[^0-9].*$/, "", id)
        shown[++items] = text; shownId[items] = id
    }
    END {
        for (k = 1; k <= items; ++k) {
            n = split(shown[k], keys, " or ")
            for (i = 1; i <= n; ++i) {
                key = shortcutKey(keys[i])
                if (!(key in command) || command[key] != shownId[k]) {
                    printf "FAIL: menu item %s shows %s, which is no accelerator of it\n", shownId[k], keys[i]
                    failures++
                }
            }
        }
        if (items == 0 || length(command) == 0) { print "FAIL: no menu items or accelerators read"; failures++ }
        printf "%d failed\n", failures
        exit failures > 0
    }
' "$rc"
