#!/usr/bin/env bash
# Printing under Wine with a printer added as a Linux user adds one: a CUPS print server (its own,
# on a private socket, so no print server of the machine is needed or touched) with a generic
# PostScript printer that prints into a file. Wine lists the CUPS printers as Windows printers.
# Data, Print must open the window "Count Sheet", whose Print... (Ctrl+P) opens Windows' print
# dialog on that printer, and its OK print the count sheet; Data, Print Setup must open the page
# set-up dialog, and its OK return to the main window. Then the printer that Wine users add by
# hand, whose driver gives no settings, as the default: Print Setup and the window's Print... must
# say so in a box, and the program must not crash.
# Usage: print-test.sh path/to/traffic-counts.exe PREFIXES
set -euo pipefail

exe="$(realpath "$1")"
prefixes="$2"
test_name="print test"
source "$(dirname "$0")/wine-screen.sh"
start_screen
use_prefix --fresh wine-prefix-print

# The print server: everything in the test's folder, which the server's filters, run as the
# printing system's own user, must be able to enter.
cups="$work/cups"
mkdir -p "$cups/etc" "$cups/spool" "$cups/tmp" "$cups/cache" "$cups/state" "$cups/log" "$work/printed"
chmod 755 "$work" "$cups" "$cups/tmp"
chmod 777 "$work/printed"
cat >"$cups/etc/cups-files.conf" <<EOF
ServerRoot $cups/etc
RequestRoot $cups/spool
TempDir $cups/tmp
CacheDir $cups/cache
StateDir $cups/state
ErrorLog $cups/log/error_log
AccessLog $cups/log/access_log
PageLog $cups/log/page_log
FileDevice Yes
EOF
cat >"$cups/etc/cupsd.conf" <<EOF
Listen $cups/cups.sock
Browsing Off
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
/usr/sbin/cupsd -f -c "$cups/etc/cupsd.conf" -s "$cups/etc/cups-files.conf" >"$cups/log/cupsd.out" 2>&1 &
cupsd_pid=$!
on_exit 'kill $cupsd_pid 2>/dev/null; wait $cupsd_pid 2>/dev/null'
export CUPS_SERVER="$cups/cups.sock"
wait_for bash -c "lpstat -r | grep -q 'is running'" || fail "the print server did not start: $(cat "$cups/log/cupsd.out")"
printed="$work/printed/sheet.ps"
lpadmin -p Sheets -E -v "file://$printed" -m drv:///sample.drv/generic.ppd 2>/dev/null ||
    fail "lpadmin could not add the printer"
lpadmin -d Sheets
echo "$test_name: a print server of its own, with the generic PostScript printer \"Sheets\""

crashed='^(Wine Debugger|Program Error)$'   # Wine's report of a crash
start_shown() {
    start_program "$work" "$exe" >>"$work/program.log" 2>&1
    wait_for shown '^Main$' || fail "no window \"Main\" within $hang_limit s"
}
print=(Down Down Down Down Return)             # Save, Load, Clear, Print
print_setup=(Down Down Down Down Down Return)  # and Print Setup
# Data, Print, then Ctrl+P in the window "Count Sheet" that it opens: its Print... button.
print_from_count_sheet() {
    choose_from_menu "${print[@]}"
    wait_for shown "^Count Sheet$|$crashed" ||
        fail "no window \"Count Sheet\" within $hang_limit s"
    ! shown "$crashed" >/dev/null || fail "the program crashed instead of showing \"Count Sheet\""
    # A click on the window's empty part below the notes makes it active, once the pointer is
    # there; Ctrl+P waits until X sends keys to it.
    sheet="$(window_of '^Count Sheet$')" || fail "the window \"Count Sheet\" could not be found"
    wait_for sheet_pointed_at || fail "the pointer did not reach \"Count Sheet\" within $hang_limit s"
    xdotool click 1
    send_keys "$sheet" ctrl+p
}
sheet=""
sheet_pointed_at() {
    xdotool mousemove --window "$sheet" 740 380 2>/dev/null && keys_reach "$sheet"
}
# Escape closes the window "Count Sheet" again.
close_count_sheet() {
    send_keys "$sheet" Escape
    wait_for gone '^Count Sheet$' ||
        fail "the window \"Count Sheet\" did not close on Escape"
    still_running
}
# Waits for a window of that name, answers it with Return (its default button, OK) and waits
# until it has gone; the program must still be there, with no crash report of Wine's.
answer() {
    local name="$1" what="$2"
    wait_for shown "$name|$crashed" || fail "no $what within $hang_limit s"
    ! shown "$crashed" >/dev/null || fail "the program crashed instead of showing the $what"
    local dialog
    dialog="$(window_of "$name")" || fail "the $what could not be found"
    send_keys "$dialog" Return
    wait_for gone "$name" ||
        fail "the $what did not close on OK"
    still_running
}
# A crash that comes later still fails the test: at the next dialog, which Wine's report would
# stand in for, or at Exit, which must end the program with code 0.
still_running() {
    ! shown "$crashed" >/dev/null || fail "the program crashed"
    ! program_ended && is_shown '^Main$' ||
        fail "the program has ended"
}

start_shown
print_from_count_sheet
answer '^Print$' "print dialog"
wait_for test -s "$printed" || fail "nothing was printed within $hang_limit s of OK"
wait_for bash -c '[ -n "$(lpstat -W completed -o Sheets)" ]' || fail "the print job did not complete"
text="$(gs -q -dNOPAUSE -dBATCH -sDEVICE=txtwrite -sOutputFile=- "$printed")"
for part in "Hourly counts" "Hour" "Cars" "People" "Total"; do
    grep -q -F "$part" <<<"$text" || fail "the printed page lacks \"$part\""
done
pages="$(sed -n 's/^%%Pages: \([0-9][0-9]*\)\r*$/\1/p' "$printed" | tail -n 1)"
[ "$pages" = 1 ] || fail "the sheet was printed on \"$pages\" pages, not 1"
echo "$test_name: Print's OK printed the count sheet on \"Sheets\", one page"
close_count_sheet

choose_from_menu "${print_setup[@]}"
answer '^(Page Setup|Setup Page)$' "page set-up dialog"
echo "$test_name: Print Setup opened and OK returned to \"Main\""
exit_program

# A printer entered into Wine's registry by hand, with a driver that Wine does not have, as the
# default printer; the print server is gone, so it is the only printer that answers.
kill "$cupsd_pid"
wait "$cupsd_pid" 2>/dev/null || true
export CUPS_SERVER="$cups/gone.sock"
printer='HKLM\System\CurrentControlSet\Control\Print\Printers\Hand Made'
for value in "Name|Hand Made" "Port|FILE:" "Printer Driver|No Such Driver" \
             "Print Processor|winprint" "Datatype|RAW"; do
    in_wine reg add "$printer" /v "${value%%|*}" /d "${value#*|}" /f >/dev/null
done
in_wine reg add "$printer" /v Attributes /t REG_DWORD /d 0 /f >/dev/null
in_wine reg add 'HKCU\Software\Microsoft\Windows NT\CurrentVersion\Windows' /v Device \
    /d "Hand Made,winspool,FILE:" /f >/dev/null
start_shown
choose_from_menu "${print_setup[@]}"
answer '^traffic-counts$' "box on Print Setup"
print_from_count_sheet
answer '^traffic-counts$' "box on Print"
close_count_sheet
exit_program
echo "$test_name: a printer whose driver gives no settings is reported in a box on Print Setup" \
     "and on Print, without a crash"
echo "1 passed, 0 failed"
