#!/usr/bin/env bash
# Checks `tavo raw` against an independent decoder: for uncompressed BMPs of 1, 4, 8, 24 and 32
# bits made by ImageMagick, bottom-up and top-down, and for its run-length compressed 8-bit BMP, the .IMG pixels must equal what ffmpeg gives when it
# decodes the BMP to bgr24 and then reduces those bytes to rgb565le without dithering, and the
# last two bytes must be the byte sum of those pixels, low byte first. Damaged BMPs must be
# refused without leaving an output file.
# Usage: rawpicture_ffmpeg.sh PATH/TO/tavo
set -euo pipefail
tavo=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

width=37 # odd, so every depth has row padding
height=23
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# u16le/u32le FILE OFFSET
u16le() { od -An -v -tu2 -j "$2" -N2 --endian=little "$1" | tr -d ' '; }

picture() { # NAME BITS COMPRESSION(0 none, 1 RLE8, 3 bit fields) IMAGEMAGICK-ARGS...
    local name=$1 bits=$2 compression=$3
    shift 3
    local mode=none
    [ "$compression" != 1 ] || mode=rle
    convert -seed 7 -size ${width}x${height} plasma: "$@" -compress $mode "$name.bmp"
    [ "$(u16le "$name.bmp" 28)" = "$bits" ] || fail "$name.bmp is not $bits bits per pixel"
    [ "$(od -An -tu4 -j30 -N4 --endian=little "$name.bmp" | tr -d ' ')" = "$compression" ] ||
        fail "$name.bmp does not have compression $compression"
}

# Stores the rows of a bottom-up BMP top row first and negates its height.
top_down() { # IN OUT
    /usr/bin/python3 - "$1" "$2" <<'PY'
import struct, sys
data = bytearray(open(sys.argv[1], "rb").read())
offset, = struct.unpack_from("<I", data, 10)
width, height, _, bits = struct.unpack_from("<iiHH", data, 18)
stride = (bits * width + 31) // 32 * 4
rows = [data[offset + r * stride : offset + (r + 1) * stride] for r in range(height)]
struct.pack_into("<i", data, 22, -height)
data[offset : offset + height * stride] = b"".join(reversed(rows))
open(sys.argv[2], "wb").write(data)
PY
}

byte_sum() { od -An -v -tu1 "$1" | awk '{ for (i = 1; i <= NF; i++) s += $i } END { print s % 65536 }'; }

picture d1 1 0 -monochrome
picture d4 4 0 -colors 16
picture d8 8 0 -colors 200
picture d24 24 0
picture d32 32 3 -alpha set -channel A -evaluate set 60% +channel
convert -seed 7 -size ${width}x${height} plasma: BMP3:d24small.bmp # 40-byte header
for f in d1 d4 d8 d24 d32 d24small; do top_down "$f.bmp" "${f}top.bmp"; done
picture rle8 8 1 -colors 200 # run-length data is always stored bottom-up

checked=0
for bmp in *.bmp; do
    name=${bmp%.bmp}
    if ! "$tavo" raw "$bmp" "$name.IMG"; then
        fail "tavo raw refused $bmp"
        continue
    fi
    ffmpeg -v error -y -i "$bmp" -f rawvideo -pix_fmt bgr24 "$name.bgr"
    ffmpeg -v error -y -f rawvideo -pix_fmt bgr24 -s ${width}x${height} -i "$name.bgr" \
        -sws_flags neighbor -sws_dither none -f rawvideo -pix_fmt rgb565le "$name.565"
    pixels=$((width * height * 2))
    [ "$(stat -c %s "$name.IMG")" = $((pixels + 2)) ] || fail "$name.IMG has the wrong length"
    head -c $pixels "$name.IMG" | cmp -s - "$name.565" || fail "$name.IMG pixels differ from ffmpeg"
    [ "$(u16le "$name.IMG" $pixels)" = "$(byte_sum "$name.565")" ] || fail "$name.IMG byte sum"
    checked=$((checked + 1))
done
cmp -s d24.IMG d24top.IMG || fail "bottom-up and top-down pictures differ"

# Damaged pictures: cut short, and a header claiming a width far beyond the file.
head -c 200 d24.bmp >cut.bmp
cp d24.bmp wide.bmp
printf '\x00\x00\x01\x00' | dd of=wide.bmp bs=1 seek=18 conv=notrunc status=none
for bmp in cut.bmp wide.bmp; do
    if "$tavo" raw "$bmp" damaged.IMG 2>/dev/null; then fail "$bmp was accepted"; fi
    [ ! -e damaged.IMG ] || fail "$bmp left an output file"
done

[ $failures = 0 ] && echo "$checked raw pictures match ffmpeg"
exit $failures
