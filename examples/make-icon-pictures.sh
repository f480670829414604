#!/usr/bin/env bash
# Draws the small pictures in icon-pictures/ from which make-default-project.sh builds the
# example project's icon library (each file's leading number is its icon number; magenta, the
# colour of pixel (0, 0), is the transparent colour):
#   0-11 digits, minus and point of the art word; 12-13 a lamp off and on; 14-17 the frames of
#   a spinner; 18 a slider knob; 19 a gauge needle; 20-22 the hour, minute and second hands of
#   a clock; 23-24 a bit off and on.
set -euo pipefail
cd "$(dirname "$0")/icon-pictures"
rm -f ./*.png
draw() { convert +antialias -size "$1" xc:magenta "${@:3}" -type TrueColor "PNG24:$2"; }
chars=(0 1 2 3 4 5 6 7 8 9 - .)
for i in "${!chars[@]}"; do
  draw 16x24 "$i.png" -fill white -font DejaVu-Sans-Mono-Bold -pointsize 22 -gravity center \
    -annotate +0+0 "${chars[$i]}"
done
draw 24x24 12.png -fill '#606060' -draw 'circle 12,12 12,2'
draw 24x24 13.png -fill '#ffd800' -draw 'circle 12,12 12,2'
for f in 0 1 2 3; do
  x=$((12 + (f == 1 ? 7 : f == 3 ? -7 : 0))); y=$((12 + (f == 0 ? -7 : f == 2 ? 7 : 0)))
  draw 24x24 "$((14 + f)).png" -fill '#404040' -draw 'circle 12,12 12,3' \
    -fill '#00c0ff' -draw "circle $x,$y $x,$((y - 3))"
done
draw 12x20 18.png -fill '#2060ff' -draw 'roundrectangle 0,0 11,19 3,3'
draw 6x40 19.png -fill '#e02020' -draw 'rectangle 2,0 3,39' -draw 'rectangle 0,33 5,39'
draw 6x30 20.png -fill '#202020' -draw 'rectangle 1,0 4,29'
draw 4x40 21.png -fill '#202020' -draw 'rectangle 1,0 2,39'
draw 3x44 22.png -fill '#e00000' -draw 'rectangle 1,0 1,43'
draw 16x16 23.png -fill '#505050' -draw 'rectangle 1,1 14,14'
draw 16x16 24.png -fill '#20e020' -draw 'rectangle 1,1 14,14'
