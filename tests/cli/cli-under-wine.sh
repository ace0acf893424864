#!/usr/bin/env bash
# traffic-counts-cli.exe under Wine: its print with no display (through traffic-counts-print.exe
# beside it), where three days and a missing file give a three-page PDF, read back here with
# pdftotext, and the missing file's line; a name that no Windows code page holds, which
# reaches the program whole, and through it the program that paints; its streams and names as
# a Windows program's (CR LF line ends, "\" in names, NTFS streams refused, --bom); and the
# report and a SQLite database of the three days, the database read back here with the sqlite3
# shell.
# Usage: cli-under-wine.sh path/to/traffic-counts-cli.exe EMULATOR [EMULATOR ARGUMENTS...]
set -euo pipefail

cli="$1"
shift
emulator=("$@")
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "traffic-counts-cli under Wine: FAILED: $*" >&2; exit 1; }

day() {  # name, cars, people: the same count in every hour
    for _ in $(seq 24); do printf '%s\r\n%s\r\n' "$2" "$3"; done > "$work/$1"
}
day max.Sim 2147483647 2147483647
day negative.Sim -5 -2147483648
day "Main Street.Sim" 12 3

status=0
(cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY LANG=C.UTF-8 TRAFFIC_WINE_PREFIX=wine-prefix-cli \
    "${emulator[@]}" "$cli" \
    print --pdf week.pdf max.Sim gone.Sim negative.Sim "Main Street.Sim") \
    >"$work/out" 2>"$work/err" || status=$?
[ "$status" = 1 ] || { cat "$work/err" >&2; fail "exit status $status, not 1"; }
[ "$(tr -d '\r' <"$work/err")" = "traffic-counts-cli: gone.Sim: File not found." ] ||
    fail "standard error holds '$(cat "$work/err")'"
[ "$(pdfinfo "$work/week.pdf" | sed -n 's/^Pages: *//p')" = 3 ] || fail "the PDF has no three pages"
# The pages write numbers as the user's locale does: in English groups here.
for page in "1 max.Sim 51,539,607,528" "2 negative.Sim -51,539,607,552" "3 Main Street.Sim 288"; do
    set -- $page
    text="$(pdftotext -f "$1" -l "$1" -layout "$work/week.pdf" -)"
    [[ $text == *"File: ${*:2:$#-2}"* && $text == *"${*: -1}"* ]] ||
        fail "page $1 lacks its file or its total: $text"
done
echo "print under Wine: three pages, one line for the missing file"

# Omega and the G clef are in no code page of Windows' but UTF-8: main's own arguments would
# hold question marks. Wine hands the program its command line from UTF-8.
name="$(printf '\xce\xa9mega \xf0\x9d\x84\x9e.Sim')"
day "$name" 1 2
status=0
(cd "$work" && env LANG=C.UTF-8 TRAFFIC_WINE_PREFIX=wine-prefix-cli \
    "${emulator[@]}" "$cli" summary "$name") \
    >"$work/out" 2>"$work/err" || status=$?
[ "$status" = 0 ] || fail "summary of '$name': exit status $status, $(cat "$work/err")"
expected="$(printf '%s\r\n%s\r\n' \
    file,cars_total,people_total,cars_peak_hour,cars_peak,people_peak_hour,people_peak,site,count_date,direction \
    "$name,24,48,1,1,1,2,,,")"
[ "$(cat "$work/out")" = "$expected" ] || fail "summary of '$name' wrote '$(cat "$work/out")'"
echo "summary under Wine: a name in no code page read whole"

# The same name, a folder with a blank and a name that ends in a backslash (doubled before the
# closing quote of its argument), handed on to the program that paints on its command line: the
# folder is named whole on standard error, the PDF lands in it, and its one page names the day.
mkdir -p "$work/a b"
status=0
(cd "$work" && env LANG=C.UTF-8 TRAFFIC_WINE_PREFIX=wine-prefix-cli \
    "${emulator[@]}" "$cli" print --pdf 'a b\day.pdf' 'a b\' "$name") \
    >"$work/out" 2>"$work/err" || status=$?
[ "$status" = 1 ] || fail "print of '$name': exit status $status, $(cat "$work/err")"
[ "$(tr -d '\r' <"$work/err")" = 'traffic-counts-cli: a b\: is a folder' ] ||
    fail "print of a folder: standard error holds '$(cat "$work/err")'"
[ "$(pdfinfo "$work/a b/day.pdf" | sed -n 's/^Pages: *//p')" = 1 ] || fail "the PDF has no one page"
text="$(pdftotext -layout "$work/a b/day.pdf" -)"
# The sheet's font has no G clef (pdftotext reads blanks there); the Omega, in no code page of
# the system's here, tells that the name came through whole.
[[ $text == *"File: $(printf '\xce\xa9')mega "* ]] || fail "the sheet of '$name' lacks its name: $text"
echo "print under Wine: the arguments reach the program that paints whole"

# The streams as a Windows program's: every line of the help and of the messages ends in CR LF
# (none in a lone LF), the names they show have Windows' "\" wherever they were joined or given
# with "/", a name of an NTFS stream is refused before anything is written, and --bom begins a
# CSV with UTF-8's byte order mark, which import reads past.
run_cli() {  # arguments...: the run's exit status in $status, its streams in out and err
    status=0
    (cd "$work" && env LANG=C.UTF-8 TRAFFIC_WINE_PREFIX=wine-prefix-cli \
        "${emulator[@]}" "$cli" "$@") >"$work/out" 2>"$work/err" || status=$?
}
crlf_only() {  # file: every line ends in CR LF, the last one too
    [ -s "$1" ] && [ "$(tail -c 2 "$1" | od -An -tx1 | tr -d ' ')" = 0d0a ] &&
        ! tr -d '\r' <"$1" | cmp -s - "$1" && [ "$(grep -c $'\r$' "$1")" = "$(wc -l <"$1")" ]
}
run_cli --help
[ "$status" = 0 ] && crlf_only "$work/out" || fail "--help: status $status, lines $(od -c "$work/out" | head -3)"
run_cli export --help
crlf_only "$work/out" || fail "export --help does not end its lines in CR LF"
run_cli summary gone/max.Sim max.Sim
[ "$status" = 1 ] && crlf_only "$work/err" || fail "summary of a missing folder: status $status"
[ "$(cat "$work/err")" = $'traffic-counts-cli: gone\\max.Sim: the folder "gone" does not exist\r' ] ||
    fail "summary of a missing folder said '$(cat "$work/err")'"
run_cli print --pdf 'week.pdf:hidden' max.Sim
[ "$status" = 1 ] && crlf_only "$work/err" || fail "print into a stream: status $status, $(cat "$work/err")"
[[ $(cat "$work/err") == "traffic-counts-cli: week.pdf:hidden: names an NTFS stream, "* ]] ||
    fail "print into a stream said '$(cat "$work/err")'"
[ ! -e "$work/week.pdf:hidden" ] || fail "print wrote the stream week.pdf:hidden"
echo "the streams under Wine: CR LF line ends, and a stream name refused"

street="$(printf 'Stra\xc3\x9fe 1.Sim')"
day "$street" 5 6
run_cli export --bom "$street"
[ "$status" = 0 ] || fail "export --bom: status $status, $(cat "$work/err")"
[ "$(head -c 3 "$work/out" | od -An -tx1 | tr -d ' ')" = efbbbf ] || fail "export --bom wrote no mark"
mv "$work/out" "$work/week.csv"
mkdir "$work/out dir"
run_cli import week.csv 'out dir'
[ "$status" = 0 ] || fail "import of a CSV with a mark: status $status, $(cat "$work/err")"
cmp -s "$work/$street" "$work/out dir/$street" || fail "import of a CSV with a mark wrote another day"
run_cli import week.csv "$(cd "$work" && "${emulator[@]}" winepath -w "$work" 2>/dev/null)/out dir"
[ "$status" = 1 ] && crlf_only "$work/err" || fail "import over a day: status $status, $(cat "$work/err")"
[[ $(head -1 "$work/err") == *':\'*'\out dir\'"$street"'" exists; --force replaces it.'$'\r' ]] ||
    fail "import over a day said '$(cat "$work/err")'"
sed "s/^$street,/$street:hidden,/" "$work/week.csv" >"$work/stream.csv"
run_cli import stream.csv 'out dir'
[ "$status" = 1 ] && [ "$(wc -l <"$work/err")" = 2 ] ||
    fail "import of a stream's name: status $status, $(cat "$work/err")"
[ -z "$(find "$work" -name '*:*')" ] || fail "import wrote a stream: $(find "$work" -name '*:*')"
echo "import under Wine: a CSV with a mark read, names shown with \\, a stream's name one line"

# report and export --sqlite under Wine: the three days' one site, ".", as CSV and through the
# program that paints; and a database written there that the sqlite3 shell here reads back.
run() {  # arguments...: a run that must end with status 0
    run_cli "$@"
    [ "$status" = 0 ] || fail "$1: exit status $status, $(cat "$work/err")"
}
week=(max.Sim negative.Sim "Main Street.Sim")
run report "${week[@]}"
expected="$(printf '%s\r\n%s\r\n' \
    site,days,cars_per_day,people_per_day,weekdays,cars_per_weekday,weekend_days,cars_per_weekend_day,am_peak_hour,am_peak_cars,pm_peak_hour,pm_peak_cars \
    ".,3,17179869232.0,16.0,0,,0,,1,715827884.7,13,715827884.7")"
[ "$(cat "$work/out")" = "$expected" ] || fail "report wrote '$(cat "$work/out")'"
run report --pdf sites.pdf "${week[@]}"
[ "$(pdfinfo "$work/sites.pdf" | sed -n 's/^Pages: *//p')" = 1 ] || fail "the report has no one page"
text="$(pdftotext -layout "$work/sites.pdf" -)"
[[ $text == *"Site: ."* && $text == *"17,179,869,232.0"* ]] || fail "the report's page lacks its site or mean: $text"
run export --sqlite year.db "${week[@]}"
[ "$(sqlite3 "$work/year.db" 'SELECT file, sum(cars), sum(people) FROM counts GROUP BY file ORDER BY file')" = \
  "$(printf '%s\n' 'Main Street.Sim|288|72' 'max.Sim|51539607528|51539607528' 'negative.Sim|-120|-51539607552')" ] ||
    fail "the database holds $(sqlite3 "$work/year.db" 'SELECT * FROM counts LIMIT 3')"
echo "report and export --sqlite under Wine: the site's row and page, and the database read back"
