#!/bin/sh
# Draws trusslab's own pictures: the start-up picture (a lit truss bridge),
# the working window's logo and the about box's tower. The JPEG files are
# committed under trusslab/pictures/ and embedded in the program; run this
# only to change them. Needs Debian's ImageMagick.
set -eu
convert=/usr/bin/convert
out="$(cd "$(dirname "$0")/.." && pwd)/trusslab/pictures"
mkdir -p "$out"

# Start-up picture, 400 x 200: a Pratt bridge over the program's name.
"$convert" -size 400x200 xc:black \
  -stroke '#ffff00' -strokewidth 2 -fill none \
  -draw "line 40,150 360,150" -draw "line 80,100 320,100" \
  -draw "line 40,150 80,100" -draw "line 320,100 360,150" \
  -draw "line 80,150 80,100" -draw "line 120,150 120,100" -draw "line 160,150 160,100" \
  -draw "line 200,150 200,100" -draw "line 240,150 240,100" -draw "line 280,150 280,100" \
  -draw "line 320,150 320,100" \
  -draw "line 80,100 120,150" -draw "line 120,100 160,150" -draw "line 160,100 200,150" \
  -draw "line 240,100 200,150" -draw "line 280,100 240,150" -draw "line 320,100 280,150" \
  -stroke '#00ffff' -fill '#00ffff' \
  -draw "polygon 40,150 32,162 48,162" -draw "polygon 360,150 352,162 368,162" \
  -draw "line 350,166 370,166" \
  -stroke none -fill white -font DejaVu-Sans-Bold -pointsize 34 \
  -draw "text 110,60 'QUENARA'" \
  -font DejaVu-Sans -pointsize 14 -draw "text 150,188 'Software  vs. 1.0'" \
  -quality 92 "$out/apresentacao.jpg"

# Logo of the working window, 127 x 60: a small truss and the name.
"$convert" -size 127x60 xc:black \
  -stroke '#ffff00' -strokewidth 1 -fill none \
  -draw "line 8,48 52,48" -draw "line 8,48 30,24" -draw "line 30,24 52,48" \
  -draw "line 30,24 30,48" \
  -stroke '#00ffff' -fill '#00ffff' -draw "circle 8,48 10,48" -draw "circle 52,48 54,48" \
  -draw "circle 30,24 32,24" \
  -stroke none -fill white -font DejaVu-Sans-Bold -pointsize 12 \
  -draw "text 60,36 'QUENARA'" \
  -quality 92 "$out/logo.jpg"

# About box picture, 98 x 163: a braced tower.
"$convert" -size 98x163 xc:black \
  -stroke '#ffff00' -strokewidth 2 -fill none \
  -draw "line 19,150 39,20" -draw "line 79,150 59,20" -draw "line 39,20 59,20" \
  -draw "line 24,118 74,118" -draw "line 29,85 69,85" -draw "line 34,52 64,52" \
  -draw "line 19,150 74,118" -draw "line 24,118 69,85" -draw "line 29,85 64,52" \
  -draw "line 34,52 59,20" \
  -stroke '#00ffff' -fill none \
  -draw "polyline 12,160 19,150 26,160" -draw "polyline 72,160 79,150 86,160" \
  -quality 92 "$out/sobre.jpg"
