#!/bin/sh
# Draws framelab's own picture: the program icon of the about box (32 x 32,
# a portal frame on its supports with a load, on a transparent ground). The
# PNG file is committed under framelab/pictures/ and embedded in the program;
# run this only to change it. Needs Debian's ImageMagick.
set -eu
convert=/usr/bin/convert
out="$(cd "$(dirname "$0")/.." && pwd)/framelab/pictures"
mkdir -p "$out"

"$convert" -size 32x32 xc:none \
  -fill '#e8f0ff' -stroke '#1f4f8f' -strokewidth 1 -draw "roundrectangle 0,0 31,31 4,4" \
  -fill none -stroke '#0000c0' -strokewidth 3 \
  -draw "line 7,26 7,11" -draw "line 7,11 25,11" -draw "line 25,11 25,26" \
  -stroke '#c00000' -strokewidth 1 \
  -draw "line 16,3 16,8" -fill '#c00000' -draw "polygon 13,6 19,6 16,10" \
  -stroke '#006000' -fill '#00a000' \
  -draw "polygon 7,26 3,30 11,30" -draw "polygon 25,26 21,30 29,30" \
  -strip "PNG32:$out/icone.png"
