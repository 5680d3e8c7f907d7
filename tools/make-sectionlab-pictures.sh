#!/usr/bin/env bash
# Draws the section calculator's two window pictures with ImageMagick: the
# title picture and the sign conventions. The JPEG files are committed and
# embedded in the program; run this only to change them.
set -euo pipefail
convert=/usr/bin/convert  # Debian's ImageMagick, not the first convert on PATH
out="$(cd "$(dirname "$0")/.." && pwd)/sectionlab/pictures"
mkdir -p "$out"
font=DejaVu-Sans
bold=DejaVu-Sans-Bold

# Title picture (173 x 133, the inside of its sunken panel).
"$convert" -size 173x133 gradient:'#1f4f8f'-'#7fb0e0' \
  -fill '#f0f0f0' -stroke '#204060' -strokewidth 1 \
  -draw "polygon 20,96 66,96 66,102 47,102 47,122 66,122 66,128 20,128 20,122 39,122 39,102 20,102" \
  -stroke '#c00000' -strokewidth 1 -draw "line 80,96 80,128" \
  -fill '#ff9090' -stroke '#c00000' -draw "polygon 80,96 104,96 80,112" \
  -fill '#9090ff' -stroke '#0000c0' -draw "polygon 80,112 80,128 64,128" \
  -stroke none -fill white -font "$bold" -pointsize 17 \
  -annotate +10+30 'Tensões' -annotate +10+50 'Normais' \
  -font "$font" -pointsize 10 -fill '#fff8c0' \
  -annotate +10+68 'Flexão composta' -annotate +10+81 'e núcleo central' \
  -quality 92 "$out/titulo.jpg"

# Sign conventions (181 x 133): global X right and Y up; section axes y to
# the left and z downward from the centroid G; a moment vector M at an angle
# clockwise from +X; the marks of a tensile (dot) and a compressive (cross)
# normal force.
"$convert" -size 181x133 xc:white -font "$font" -pointsize 10 \
  -fill none -stroke '#008000' -strokewidth 2 -draw "ellipse 92,56 40,28 0,360" \
  -stroke black -strokewidth 1 \
  -draw "line 8,124 48,124" -fill black -draw "polygon 48,121 48,127 54,124" \
  -draw "line 8,124 8,86" -draw "polygon 5,86 11,86 8,80" \
  -stroke none -annotate +50+121 'X' -annotate +12+88 'Y' \
  -stroke red -fill red -draw "line 92,56 34,56" -draw "polygon 34,53 34,59 28,56" \
  -draw "line 92,56 92,104" -draw "polygon 89,104 95,104 92,110" \
  -draw "rectangle 90,54 94,58" \
  -stroke none -annotate +28+52 'y' -annotate +97+110 'z' -annotate +96+51 'G' \
  -stroke '#808080' -fill none -draw "stroke-dasharray 3 2 line 92,56 150,56" \
  -stroke '#808080' -draw "arc 70,34 114,78 0,34" \
  -stroke none -fill '#808080' -annotate +116+70 'ang' \
  -stroke blue -fill none -strokewidth 2 -draw "line 92,56 136,86" \
  -strokewidth 1 -fill blue -draw "polygon 141,89 131,87 135,81" -draw "polygon 135,85 125,83 129,77" \
  -stroke none -annotate +140+84 'M' \
  -fill none -stroke black -draw "circle 126,108 130,108" -fill black -draw "circle 126,108 127,108" \
  -stroke none -annotate +135+112 'N > 0' \
  -fill none -stroke black -draw "circle 126,124 130,124" \
  -draw "line 123,121 129,127" -draw "line 129,121 123,127" \
  -stroke none -fill black -annotate +135+128 'N < 0' \
  -quality 92 "$out/convencoes.jpg"
