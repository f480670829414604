#!/usr/bin/env bash
# Rebuilds the bundled default project with the tool itself:
#   examples/make-default-project.sh build/apps/cli/tavo
# Pictures are drawn with ImageMagick; pages and controls are added with tavo commands.
set -euo pipefail
tavo=$(realpath "${1:-build/apps/cli/tavo}")
cd "$(dirname "$0")"
name=Nordaxis480x272
rm -rf "$name"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$tavo" new --path . --name "$name" --preset 1 >/dev/null

page() { # file, colour, colour, title
  convert -size 480x272 "gradient:$2-$3" -font DejaVu-Sans -fill white -pointsize 28 -gravity north \
    -annotate +0+12 "$4" -type TrueColor "$work/$1"
}
page 1_main.bmp '#1d3557' '#457b9d' 'Main'
page 2_settings.jpg '#2a9d8f' '#264653' 'Settings'
page 3_about.bmp '#6d597a' '#355070' 'About'
convert "$work/1_main.bmp" BMP3:"$work/1_main.bmp"
convert "$work/3_about.bmp" BMP3:"$work/3_about.bmp"
"$tavo" add-picture "$name/$name.nx" "$work/1_main.bmp" "$work/2_settings.jpg" "$work/3_about.bmp" >/dev/null

add() { "$tavo" add-control "$name/$name.nx" "$@" >/dev/null; }
add --page 0 --kind basic --rect 180,200,120,50 --set "Name definition=Start" --set "Page switch=1"
add --page 1 --kind basic --rect 20,200,120,50 --set "Name definition=Settings" --set "Page switch=2" --set "Keys (0x)=0010"
add --page 1 --kind basic --rect 340,200,120,50 --set "Name definition=About" --set "Page switch=3" --set "Key code=65"
add --page 2 --kind basic --rect 20,200,120,50 --set "Name definition=Back" --set "Page switch=1" --set "Button effect=3"
add --page 3 --kind basic --rect 180,200,120,50 --set "Name definition=Home" --set "Page switch=0" --set "Keys (0x)=00F1"
"$tavo" info "$name/$name.nx"
