#!/usr/bin/env bash
# Makes traffic-counts.ico, the program's icon as a Windows resource, from the scalable icon in
# the sizes Windows shows (16 to 256 pixels). Run again after the icon changes; needs
# librsvg2-bin and icoutils, which the build itself does not.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
pngs=()
for size in 16 24 32 48 64 256; do
    rsvg-convert -w "$size" -h "$size" "$here/../traffic-counts.svg" -o "$work/$size.png"
    pngs+=("$work/$size.png")
done
# The 256-pixel image stays PNG-compressed inside the icon, as Windows expects for that size.
icotool -c -o "$here/traffic-counts.ico" "${pngs[@]:0:5}" -r "${pngs[5]}"
