#!/usr/bin/env bash
# The users' readme.txt of the packages, as vimo_write_readme writes it: the
# README's "Using Vimo" section stands in it line for line, without Markdown
# marks; nothing is left of its frame's place holders; every line is short
# enough for a text editor's window and ends as Windows text does.
#
#   tests/scripts/readme_test.sh [TREE]   (default: the tree this file is in)
set -uo pipefail
tree=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
source "$tree/scripts/common.sh"
readme=$(mktemp)
trap 'rm -f "$readme"' EXIT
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
    plain=$(sed -e 's/\*\*//g' -e 's/`//g' <<<"$line")
    grep -qxF -- "$plain" <<<"$text" || fail "readme.txt lacks the README's line: $plain"
done <<<"$section"

grep -n -e '@[A-Z]*@' -e '\*\*' -e '`' -e '<!--' <<<"$text" | sed 's/^/FAIL: left in readme.txt: /'
! grep -q -e '@[A-Z]*@' -e '\*\*' -e '`' -e '<!--' <<<"$text" || failures=$((failures + 1))
grep -q "^Vimo $(vimo_project_version)\$" <<<"$text" || fail "readme.txt does not begin with the version"
long=$(awk 'length($0) > 78 { print NR ": " $0 }' <<<"$text")
[ -z "$long" ] || fail "lines longer than 78 characters: $long"
[ "$(grep -c $'\r$' "$readme")" = "$(wc -l <"$readme")" ] || fail "not every line ends with CR LF"

echo "$failures failed"
[ "$failures" -eq 0 ]
