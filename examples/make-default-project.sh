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
# The module starts with the initial values of the variables (R2 bit 2) and reports touch input
# to its host (bit 3).
sed -i 's/^R2=08;/R2=0C;/' "$name/CONFIG.txt"

page() { # file, colour, colour, title
  convert -size 480x272 "gradient:$2-$3" -font DejaVu-Sans -fill white -pointsize 28 -gravity north \
    -annotate +0+12 "$4" -type TrueColor "$work/$1"
}
page 1_main.bmp '#1d3557' '#457b9d' 'Main'
page 2_settings.jpg '#2a9d8f' '#264653' 'Settings'
page 3_about.bmp '#6d597a' '#355070' 'About'
page 4_controls.bmp '#3d405b' '#81b29a' 'Controls'
page 7_display.jpg '#283618' '#606c38' 'Display'
page 8_icons.bmp '#3a506b' '#1c2541' 'Icons'
page 9_more.bmp '#5f0f40' '#9a031e' 'More controls'
convert -size 480x272 gradient:'#003049-#669bbc' -type TrueColor "$work/10_text.bmp"
# The keypad of the data entry (keys 60 x 58 from 20,20) and the pop-up menu (items 160 x 40).
keys=(1 2 3 '<-' 4 5 6 Esc 7 8 9 . - 0 OK '')
draw=()
for i in "${!keys[@]}"; do
  x=$((20 + i % 4 * 60)) y=$((20 + i / 4 * 58))
  [ -n "${keys[$i]}" ] || continue
  draw+=(-fill '#e0e0e0' -draw "rectangle $((x + 2)),$((y + 2)) $((x + 57)),$((y + 55))"
         -fill black -annotate "+$((x + 14))+$((y + 38))" "${keys[$i]}")
done
convert -size 480x272 xc:'#2b2d42' -font DejaVu-Sans -pointsize 22 "${draw[@]}" -type TrueColor "$work/5_keypad.bmp"
draw=()
for i in 0 1 2; do
  item=(Low Medium High)
  y=$((20 + i * 40))
  draw+=(-fill '#f4f1de' -draw "rectangle 22,$((y + 2)) 177,$((y + 37))"
         -fill black -annotate "+40+$((y + 28))" "${item[$i]}")
done
convert -size 480x272 xc:'#264653' -font DejaVu-Sans -pointsize 20 "${draw[@]}" -type TrueColor "$work/6_menu.bmp"
# The text keyboard of the ASCII and GBK inputs: keys 46 x 36 from 10,10 in ten columns. Letters
# carry the lower-case character in the low byte and the capital in the high byte.
text_keys=(1 2 3 4 5 6 7 8 9 0 q w e r t y u i o p a s d f g h j k l '<-' Caps z x c v b n m '<' '>')
text_codes=()
for k in "${text_keys[@]}"; do
  case "$k" in
    [a-z]) upper=$(printf '%s' "$k" | tr a-z A-Z)
           text_codes+=("$(printf '%02X%02X' "'$upper" "'$k")") ;;
    [0-9]) text_codes+=("$(printf '00%02X' "'$k")") ;;
    '<-') text_codes+=(00F2) ;;
    Caps) text_codes+=(00F4) ;;
    '<') text_codes+=(00F7) ;;
    '>') text_codes+=(00F8) ;;
  esac
done
# The last row: cancel, new line, a wide blank and a wide OK (column, width in keys, label, code).
last_row=("0 1 Esc 00F0" "1 1 Ent 000D" "2 6 Space 0020" "8 2 OK 00F1")
draw=()
for i in "${!text_keys[@]}"; do
  x=$((10 + i % 10 * 46)) y=$((10 + i / 10 * 36))
  draw+=(-fill '#e0e0e0' -draw "rectangle $((x + 2)),$((y + 2)) $((x + 43)),$((y + 33))"
         -fill black -annotate "+$((x + 8))+$((y + 25))" "${text_keys[$i]}")
done
for key in "${last_row[@]}"; do
  read -r column span label _ <<<"$key"
  x=$((10 + column * 46)) y=154
  draw+=(-fill '#e0e0e0' -draw "rectangle $((x + 2)),$((y + 2)) $((x + span * 46 - 3)),$((y + 33))"
         -fill black -annotate "+$((x + 8))+$((y + 25))" "$label")
done
convert -size 480x272 xc:'#1b263b' -font DejaVu-Sans -pointsize 16 "${draw[@]}" -type TrueColor "$work/11_letters.bmp"
for f in 1_main 3_about 4_controls 5_keypad 6_menu 8_icons 9_more 10_text 11_letters; do
  convert "$work/$f.bmp" BMP3:"$work/$f.bmp"
done
"$tavo" add-picture "$name/$name.nx" "$work/1_main.bmp" "$work/2_settings.jpg" "$work/3_about.bmp" \
  "$work/4_controls.bmp" "$work/5_keypad.bmp" "$work/6_menu.bmp" "$work/7_display.jpg" \
  "$work/8_icons.bmp" "$work/9_more.bmp" "$work/10_text.bmp" "$work/11_letters.bmp" >/dev/null

add() { "$tavo" add-control "$name/$name.nx" "$@" >/dev/null; }
add --page 0 --kind basic --rect 180,200,120,50 --set "Name definition=Start" --set "Page switch=1"
add --page 1 --kind basic --rect 20,200,120,50 --set "Name definition=Settings" --set "Page switch=2" --set "Keys (0x)=0010"
add --page 1 --kind basic --rect 340,200,120,50 --set "Name definition=About" --set "Page switch=3" --set "Key code=65"
add --page 2 --kind basic --rect 20,200,120,50 --set "Name definition=Back" --set "Page switch=1" --set "Button effect=3"
add --page 3 --kind basic --rect 180,200,120,50 --set "Name definition=Home" --set "Page switch=0" --set "Keys (0x)=00F1"
# Data variables: the variable type comes before the initial value, whose form it decides.
add --page 1 --kind ASCII --rect 20,70,200,32 --set "Name definition=Temperature" \
  --set "Variable storage address (0x)=0010" --set "Variable type=int(2Byte)" --set "Initial value=-235" \
  --set "Integer number=3" --set "Decimal digits=1" --set "Display unit=C" --set "Text color=#FFFFFF"
add --page 1 --kind ASCII --rect 260,70,200,32 --set "Name definition=Counter" \
  --set "Variable storage address (0x)=0011" --set "Variable type=long int(4Byte)" --set "Initial value=1234" \
  --set "Integer number=6" --set "Zerofill to invalid bit=1" --set "Alignment=Right alignment"
add --page 2 --kind ASCII --rect 20,70,200,32 --set "Name definition=Voltage" \
  --set "Variable storage address (0x)=0020" --set "Variable type=unsigned int(2 Byte)" --set "Initial value=1250" \
  --set "Integer number=2" --set "Decimal digits=2" --set "Display unit=V" --set "X direction lattice number=12"
add --page 2 --kind ASCII --rect 20,120,440,32 --set "Name definition=Energy" \
  --set "Variable storage address (0x)=0021" --set "Variable type=long long int(8 Byte)" \
  --set "Initial value=123456789012" --set "Integer number=12" --set "Decimal digits=3" --set "Display unit=kWh" \
  --set "Alignment=Center"
add --page 3 --kind ASCII --rect 180,100,120,32 --set "Name definition=Version" \
  --set "Variable storage address (0x)=0030" --set "Variable type=*VP High Byte(0-255)" --set "Initial value=4" \
  --set "Integer number=2" --set "Alignment=Center"
# Page 4: touch controls around the setpoint at 0x0040 and the level at 0x0041.
add --page 1 --kind basic --rect 180,200,120,50 --set "Name definition=Controls" --set "Page switch=4"
add --page 4 --kind ASCII --rect 20,60,120,32 --set "Name definition=Setpoint" \
  --set "Variable storage address (0x)=0040" --set "Initial value=20" --set "Integer number=3" \
  --set "Alignment=Right alignment" --set "Text color=#FFFFFF"
add --page 4 --kind IncrementAdjust --rect 150,60,40,32 --set "Name definition=Minus" \
  --set "Variable storage address (0x)=0040" --set "The adjustment way=--" --set "Adjust the step size=5" \
  --set "Lower bound=0" --set "Upper bound=100"
add --page 4 --kind IncrementAdjust --rect 200,60,40,32 --set "Name definition=Plus" \
  --set "Variable storage address (0x)=0040" --set "The adjustment way=++" --set "Adjust the step size=5" \
  --set "Lower bound=0" --set "Upper bound=100"
add --page 4 --kind valueInput --rect 20,110,120,32 --set "Name definition=Enter setpoint" \
  --set "Variable storage address (0x)=0040" --set "Integer digit=3" --set "In the page=5" \
  --set "keyboard area=(20,20) (260,252)" --set "Display location=0240,0020" \
  --set "Display the location=0140,0114" --set "Input display mode=正常显示" \
  --set "Enabled range limits=1" --set "Upper limit=100"
add --page 4 --kind KeyCodeReturn --rect 150,110,80,32 --set "Name definition=Reset" \
  --set "Variable storage address (0x)=0040" --set "Keys (0x)=0032"
add --page 4 --kind PopMenu --rect 20,160,120,32 --set "Name definition=Level" \
  --set "Variable storage address (0x)=0041" --set "The location of the page=6" \
  --set "Menu area=(20,20) (180,140)" --set "Display the location=0260,0150"
add --page 4 --kind ASCII --rect 150,160,80,32 --set "Name definition=Level value" \
  --set "Variable storage address (0x)=0041" --set "Integer number=1" --set "Text color=#FFFFFF"
add --page 4 --kind DragAdjust --rect 20,210,200,28 --set "Name definition=Slider" \
  --set "Variable storage address (0x)=0040" --set "Start value=0" --set "End value=100"
add --page 4 --kind basic --rect 20,245,80,24 --set "Name definition=Back" --set "Page switch=1"
add --page 4 --kind basic --rect 120,245,80,24 --set "Name definition=More" --set "Page switch=9"
# Page 9: the clock set on the keypad of page 5, a knob on 0x0042, a press that copies it to
# 0x0043 and sends that to the host on release, and a parameter key.
add --page 9 --kind RTC --rect 20,60,140,32 --set "Name definition=Set clock" --set "In the page=5" \
  --set "keyboard area=(20,20) (260,252)" --set "Display location=0240,0020" \
  --set "Display the location=0230,0110" --set "X direction lattice number=8" --set "Text color=#FFFFFF"
add --page 9 --kind RotateAdjust --rect 300,20,160,160 --set "Name definition=Knob" \
  --set "Variable storage address (0x)=0042" --set "The center coordinates of circle=0380,0100" \
  --set "Region inner diameter R0=20" --set "Area outside diameter R1=75" \
  --set "Start angle A0=450" --set 532=0 --set "Termination angle A1=270" --set 534=100
add --page 9 --kind ASCII --rect 330,190,100,32 --set "Name definition=Knob value" \
  --set "Variable storage address (0x)=0042" --set "Integer number=3" --set "Text color=#FFFFFF"
add --page 9 --kind PressButton --rect 20,110,140,32 --set "Name definition=Copy knob" \
  --set "First pressing mode=0x01" --set 524=2 --set "VP1S(0x)=0042" --set "VP1T(0x)=0043" \
  --set "Release pressing mode=0x02" --set 526=2 --set "VP3S(0x)=0043" \
  --set 586= --set 587= --set 588= --set 589= --set 590= --set 591=
add --page 9 --kind ASCII --rect 170,110,80,32 --set "Name definition=Copied value" \
  --set "Variable storage address (0x)=0043" --set "Integer number=3" --set "Text color=#FFFFFF"
add --page 9 --kind HardwareSet --rect 20,160,140,32 --set "Name definition=Parameters" --set "Mode=0"
add --page 9 --kind basic --rect 20,210,140,32 --set "Name definition=Text input" --set "Page switch=10"
add --page 9 --kind basic --rect 180,230,80,32 --set "Name definition=Back" --set "Page switch=4"
# Page 10: an ASCII input at 0x0090 and a GBK input at 0x00A0, both typing on the keyboard of
# page 11 shown below them; the GBK input's pinyin and candidates in the row between.
add --page 10 --kind TextAsc --rect 10,8,220,30 --set "Name definition=ASCII text" \
  --set "Variable storage address (0x)=0090" --set "Text length=10" --set "In the page=11" \
  --set "keyboard area=(10,10) (470,190)" --set "Display location=0010,0086" \
  --set "Text display area=(12,10) (228,36)" --set "Text color=#FFFFFF"
add --page 10 --kind TextGbk --rect 250,8,220,30 --set "Name definition=GBK text" \
  --set "Variable storage address (0x)=00A0" --set "Text length=8" --set "In the page=11" \
  --set "keyboard area=(10,10) (470,190)" --set "Display location=0010,0086" \
  --set "Text display area=(252,10) (468,36)" --set "Text Color=#FFFFFF" \
  --set "Pinyin display location=0010,0044" --set "Pinyin display=On left of"
add --page 10 --kind basic --rect 400,44,70,30 --set "Name definition=Back" --set "Page switch=9"
for i in "${!text_keys[@]}"; do
  add --page 11 --kind basic --rect $((10 + i % 10 * 46)),$((10 + i / 10 * 36)),46,36 \
    --set "Name definition=Key ${text_keys[$i]}" --set "Keys (0x)=${text_codes[$i]}"
done
for key in "${last_row[@]}"; do
  read -r column span label code <<<"$key"
  add --page 11 --kind basic --rect $((10 + column * 46)),154,$((span * 46)),36 \
    --set "Name definition=Key $label" --set "Keys (0x)=$code"
done
# The keypad: digits, "." and "-", backspace (F2), cancel (F0) and OK (F1).
codes=(0031 0032 0033 00F2 0034 0035 0036 00F0 0037 0038 0039 002E 002D 0030 00F1)
for i in "${!codes[@]}"; do
  add --page 5 --kind basic --rect $((20 + i % 4 * 60)),$((20 + i / 4 * 58)),60,58 \
    --set "Name definition=Key ${keys[$i]}" --set "Keys (0x)=${codes[$i]}"
done
for i in 0 1 2; do
  item=(Low Medium High)
  add --page 6 --kind basic --rect 20,$((20 + i * 40)),160,40 --set "Name definition=${item[$i]}" \
    --set "Keys (0x)=000$((i + 1))"
done
add --page 3 --kind basic --rect 340,200,120,50 --set "Name definition=Display" --set "Page switch=7"
# Page 7: texts and drawings: the QR code shows the address that the text display above it holds.
add --page 7 --kind GBK --rect 10,50,300,20 --set "Name definition=Address" \
  --set "Variable storage address (0x)=0100" --set "Initial value=https://www.nordaxis.com" \
  --set "Text length=64" --set "Text color=#FFFFFF"
add --page 7 --kind VariateTwoCode --rect 330,50,140,140 --set "Name definition=Address code" \
  --set "Variable storage address (0x)=0100" --set "Unit_Pixels=4"
add --page 7 --kind RollGBK --rect 10,80,300,20 --set "Name definition=News" \
  --set "Variable storage address (0x)=0140" --set "Initial value=TAVO serial screens show texts, clocks and curves" \
  --set "Rolling screen spacing=2" --set "Text color=#FFFF00"
add --page 7 --kind RTCDisp --rect 10,110,300,24 --set "Name definition=Clock" \
  --set "X direction lattice number=12" --set "Text color=#FFFFFF"
add --page 7 --kind HexDisp --rect 10,140,200,24 --set "Name definition=Time of day" \
  --set "Variable storage address (0x)=0180" --set "Byte_Num=3" --set "Hexadecimal input=3A3A" \
  --set "X direction lattice number=12" --set "Text color=#FFFFFF"
add --page 7 --kind Trend --rect 10,170,300,80 --set "Name definition=Temperature curve" \
  --set "Y_Central=210" --set "VD_Central=500" --set "The vertical axis magnification=64" \
  --set "Horizontal interval=3" --set "Curve color=#00FF00"
add --page 7 --kind Graph --rect 330,200,60,60 --set "Name definition=Drawing" \
  --set "Variable storage address (0x)=0200"
add --page 7 --kind ListDisp --rect 400,200,70,60 --set "Name definition=Table" \
  --set "Variable storage address (0x)=0300" --set "Column number=2" --set "Row number=3" \
  --set "Unit_Data_Num=4"
add --page 7 --kind basic --rect 180,240,120,30 --set "Name definition=Back" --set "Page switch=1"

# Page 8: display variables drawn from icons (addresses 0x0050 to 0x0055), with the library that
# `tavo icons` makes of the pictures in icon-pictures/ (make-icon-pictures.sh draws them).
"$tavo" icons icon-pictures "$work/1_demo.ICO" >/dev/null
"$tavo" add-icons "$name/$name.nx" "$work/1_demo.ICO" >/dev/null
lib="Icon file=1_demo.ICO"
add --page 1 --kind basic --rect 180,130,120,50 --set "Name definition=Icons" --set "Page switch=8"
add --page 8 --kind basic --rect 380,110,80,40 --set "Name definition=Back" --set "Page switch=1"
add --page 8 --kind VariateIcon --rect 20,60,40,40 --set "Name definition=Lamp" --set "$lib" \
  --set 138=0050 --set 413=1 --set 233=0 --set 235=1 --set 234=12 --set 236=13
add --page 8 --kind V_Animation --rect 80,60,40,40 --set "Name definition=Spinner" --set "$lib" \
  --set 138=0051 --set 413=1 --set 243=0 --set 244=1 --set 245=14 --set 246=14 --set 247=17
add --page 8 --kind V_Slide --rect 140,70,200,20 --set "Name definition=Level" --set "$lib" \
  --set 138=0052 --set 413=40 --set 249=0 --set 250=100 --set 252=18 --set 255=6
add --page 8 --kind Wordart --rect 360,60,100,30 --set "Name definition=Reading" --set "$lib" \
  --set 138=0053 --set "Variable type=int(2Byte)" --set 413=-125 --set 273=3 --set 274=1 \
  --set 264=0 --set "Alignment=Right alignment"
add --page 8 --kind IconRotate --rect 100,230,40,30 --set "Name definition=Gauge" --set "$lib" \
  --set 138=0054 --set 413=50 --set 283=19 --set "284=(3,36)" --set 288=0 --set 289=100 \
  --set 290=630 --set 291=90
add --page 8 --kind BitIcon --rect 160,200,200,20 --set "Name definition=Flags" --set "$lib" \
  --set 138=0055 --set 413=165 --set 296=00FF --set 297=0x00 --set 298=0x00 --set 299=18 \
  --set 300=23 --set 302=24
add --page 8 --kind Dial --rect 420,200,40,40 --set "Name definition=Clock" --set "$lib" \
  --set 329=20 --set "332=(3,26)" --set 330=21 --set "333=(2,36)" --set 331=22 --set "334=(1,40)"
# Entering "About" plays the pages after it up to the icons page, two seconds each.
add --page 3 --kind PicAnimation --rect 20,60,80,30 --set "Name definition=Tour" \
  --set 278=3 --set 279=8 --set 424=250
"$tavo" info "$name/$name.nx"
