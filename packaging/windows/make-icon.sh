#!/usr/bin/env bash
# Makes the program's icon in the sizes windows show (16 to 256 pixels) from the scalable icon:
# packaging/icons/traffic-counts-SIZE.png, built into the program as its window icon (Qt draws
# SVG only with its SVG module, which the program does without), and traffic-counts.ico, the
# Windows resource of the same images. Run again after the icon changes; needs librsvg2-bin and
# icoutils, which the build itself does not.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
icons="$here/../icons"
mkdir -p "$icons"
pngs=()
for size in 16 24 32 48 64 256; do
    rsvg-convert -w "$size" -h "$size" "$here/../traffic-counts.svg" -o "$icons/traffic-counts-$size.png"
    pngs+=("$icons/traffic-counts-$size.png")
done
# The 256-pixel image stays PNG-compressed inside the icon, as Windows expects for that size.
icotool -c -o "$here/traffic-counts.ico" "${pngs[@]:0:5}" -r "${pngs[5]}"
