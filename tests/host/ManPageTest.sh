#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# svxhost(1) against the built svxhost: the page has its sections, one per subcommand, every
# option that a --help lists has an entry in that command's section, and every exit status that
# --help lists is in EXIT STATUS. Usage: ManPageTest.sh SVXHOST PAGE
set -euo pipefail
svxhost=$1
page=$2

# Plain text, no hyphenation and long lines, so that every option stays one word.
text=$(groff -man -Tascii -rHY=0 -rLL=250n -P-cbou "$page")

# The lines of one section: from its heading at the margin to the next line at the margin.
section() {
    awk -v name="$1" '/^[^ ]/ { inside = ($0 == name); next } inside' <<<"$text"
}

# The option names of a --help: the first word of each line that starts with a dash, split at
# its commas ("-o,--output TEXT" gives -o and --output).
options() {
    "$svxhost" "$@" --help | sed -n 's/^ *\(-[^ ]*\).*/\1/p' | tr ',' '\n'
}

failures=0
fail() {
    echo "ManPageTest: $*" >&2
    failures=$((failures + 1))
}

check_options() {
    local name=$1 body option
    shift
    body=$(section "$name")
    [[ -n "$body" ]] || { fail "no section $name"; return; }
    for option in $(options "$@"); do
        # An entry of its own, not only a mention in an example: the tag that starts a line.
        grep -Eq -- "^ +([^ ]+,)?$option(,| |$)" <<<"$body" ||
            fail "$option of 'svxhost $* --help' has no entry in section $name"
    done
}

for name in NAME SYNOPSIS DESCRIPTION OPTIONS "EXIT STATUS" FILES EXAMPLES; do
    [[ -n "$(section "$name")" ]] || fail "no section $name"
done

check_options OPTIONS
subcommands=$("$svxhost" --help | sed -n '/^Subcommands:$/,/^$/s/^  \([a-z][a-z0-9-]*\) .*/\1/p')
[[ -n "$subcommands" ]] || fail "svxhost --help lists no subcommands"
for subcommand in $subcommands; do
    check_options "SVXHOST ${subcommand^^}" "$subcommand"
done

statuses=$("$svxhost" --help | sed -n '/^Exit status:$/,/^$/s/^ *\([0-9][0-9]*\) .*/\1/p')
[[ -n "$statuses" ]] || fail "svxhost --help lists no exit statuses"
exit_section=$(section "EXIT STATUS")
for status in $statuses; do
    grep -Eq "^ +$status( |$)" <<<"$exit_section" || fail "exit status $status is not in EXIT STATUS"
done

if ((failures)); then
    echo "ManPageTest: $failures failures in $page" >&2
    exit 1
fi
echo "ManPageTest: sections, options of $(wc -w <<<"$subcommands") subcommands and" \
    "$(wc -w <<<"$statuses") exit statuses all in $page"
