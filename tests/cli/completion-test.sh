#!/usr/bin/env bash
# The bash completion of traffic-counts-cli, as a person's Tab asks it: in a folder of days, a
# CSV, a text and a folder, each typed line must complete to exactly its words.
# Usage: completion-test.sh path/to/traffic-counts-cli.bash
set -uo pipefail

completion="$1"
# shellcheck disable=SC1091
source /usr/share/bash-completion/bash_completion || { echo "no bash-completion" >&2; exit 1; }
# shellcheck disable=SC1090
source "$completion"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
touch a.Sim b.sim week.csv notes.txt
mkdir site

# The words offered for a typed line, its last word the one being completed, sorted.
offered() {
    COMP_WORDS=("$@")
    COMP_CWORD=$(($# - 1))
    COMP_LINE="$*"
    COMP_POINT=${#COMP_LINE}
    COMPREPLY=()
    _traffic_counts_cli traffic-counts-cli "${COMP_WORDS[COMP_CWORD]}" \
        "${COMP_WORDS[COMP_CWORD - 1]}" 2>/dev/null
    printf '%s\n' "${COMPREPLY[@]}" | sort | paste -sd ' '
}

failed=0
while IFS='|' read -r line expected; do
    read -ra words <<<"$line"
    [[ $line == *' ' ]] && words+=("")
    got="$(offered "${words[@]}")"
    if [ "$got" != "$expected" ]; then
        echo "'$line<Tab>' offers '$got', not '$expected'" >&2
        failed=1
    fi
done <<'CASES'
traffic-counts-cli su|summary
traffic-counts-cli |--help --version export help import print summary
traffic-counts-cli help |export import print summary
traffic-counts-cli summary |a.Sim b.sim site
traffic-counts-cli summary --files-from |a.Sim b.sim notes.txt site week.csv
traffic-counts-cli export -|--bom --files-from --help --null
traffic-counts-cli import |notes.txt site week.csv
traffic-counts-cli import week.csv |site
traffic-counts-cli import --f|--force
traffic-counts-cli import -d |comma semicolon tab
traffic-counts-cli print --p|--page --pdf
traffic-counts-cli print --page |A4 Letter
traffic-counts-cli print --pdf out.pdf --l|--landscape
CASES
[ "$failed" = 0 ] && echo "bash completion: every line completes to its words"
exit "$failed"
