#!/usr/bin/env bash
# The users' readme.txt of the packages, as vimo_write_readme writes it: the
# README's "Using Vimo" section stands in it line for line, without Markdown
# marks; nothing is left of its frame's place holders; every line is short
# enough for a text editor's window and ends as Windows text does. And the
# text of Help > Keyboard and Mouse, as cmake/help_text.cmake makes it for
# the program's resources: the README's Keyboard and Mouse part of that
# section, word for word, without Markdown marks, in Windows lines.
#
#   tests/scripts/readme_test.sh [TREE]   (default: the tree this file is in)
set -uo pipefail
tree=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
source "$tree/scripts/common.sh"
readme=$(mktemp)
help=$(mktemp)
trap 'rm -f "$readme" "$help"' EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

vimo_write_readme "$readme" || fail "vimo_write_readme failed"
text=$(tr -d '\r' <"$readme")

section=$(sed -n '/^<!-- readme\.txt begins/,/^<!-- readme\.txt ends/p' "$tree/README.md" | sed '1d;$d')
[ "$(grep -c . <<<"$section")" -ge 5 ] || fail "README.md has no \"Using Vimo\" section between its readme.txt lines"
while IFS= read -r line; do
    [ -n "$line" ] || continue
    case $line in '<!--'*) continue ;; esac  # the marks of the help's part
    plain=$(sed -e 's/\*\*//g' -e 's/`//g' <<<"$line")
    grep -qxF -- "$plain" <<<"$text" || fail "readme.txt lacks the README's line: $plain"
done <<<"$section"

grep -n -e '@[A-Z]*@' -e '\*\*' -e '`' -e '<!--' <<<"$text" | sed 's/^/FAIL: left in readme.txt: /'
! grep -q -e '@[A-Z]*@' -e '\*\*' -e '`' -e '<!--' <<<"$text" || failures=$((failures + 1))
grep -q "^Vimo $(vimo_project_version)\$" <<<"$text" || fail "readme.txt does not begin with the version"
long=$(awk 'length($0) > 78 { print NR ": " $0 }' <<<"$text")
[ -z "$long" ] || fail "lines longer than 78 characters: $long"
[ "$(grep -c $'\r$' "$readme")" = "$(wc -l <"$readme")" ] || fail "not every line ends with CR LF"

# The help's text: the same words as the README's part, in the same order.
# The program reads it into a buffer of 16 KiB (src/win32/help_dialog.cpp).
cmake -DREADME="$tree/README.md" -DOUT="$help" -P "$tree/cmake/help_text.cmake" || fail "help_text.cmake failed"
part=$(sed -n '/^<!-- Keyboard and Mouse begins/,/^<!-- Keyboard and Mouse ends/p' <<<"$section" | sed '1d;$d')
[ "$(grep -c '^- ' <<<"$part")" -ge 10 ] || fail "README.md has no Keyboard and Mouse part in its \"Using Vimo\" section"
words() { sed -e 's/\*\*//g' -e 's/`//g' | tr -s ' \t\r\n' '\n\n\n\n'; }
[ "$(words <<<"$part")" = "$(tr -d '\r' <"$help" | words)" ] ||
    fail "the help's text is not the README's Keyboard and Mouse part: $(diff <(words <<<"$part") <(tr -d '\r' <"$help" | words) | head -5)"
! grep -q -e '\*\*' -e '`' -e '<!--' "$help" || fail "Markdown or comments left in the help's text"
[ "$(grep -c $'\r$' "$help")" = "$(wc -l <"$help")" ] || fail "not every line of the help's text ends with CR LF"
[ "$(wc -c <"$help")" -lt 16384 ] || fail "the help's text does not fit the 16 KiB that the program reads"

echo "$failures failed"
[ "$failures" -eq 0 ]
