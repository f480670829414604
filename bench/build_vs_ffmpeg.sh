#!/usr/bin/env bash
# Times `tavo build` of generated projects (BMP pages of 800 x 480 with 60 touch controls and 60
# display variables each) from a clean NX_SET at 50, 200 and 800 pages, and one ffmpeg process
# converting the 200 pictures, read as an image sequence, to raw rgb565le, and the I/O floor
# (bench/iofloor: reading the 200 BMPs and writing 200 files of a raw picture's size). Reports
# wall time, CPU time, megapixels per second and peak memory, and the ratios of the build to both.
# Each is run ROUNDS times (3 unless set), every run from a synced disk; the figures are the
# medians (peak memory: the largest), as single runs on a shared machine swing widely.
# Usage: [ROUNDS=N] bench/build_vs_ffmpeg.sh [BUILD_DIR]
set -euo pipefail
rounds=${ROUNDS:-3}
build=$(realpath "${1:-build}")
tavo=$build/apps/cli/tavo
here=$(dirname "$(realpath "$0")")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$work}

mkdir -p "$work/pictures"
ffmpeg -v error -f lavfi -i testsrc2=size=800x480:rate=25 -frames:v 200 -pix_fmt bgr24 \
    "$work/pictures/%03d.bmp"

# One saved line per kind, as the tool itself writes them.
"$tavo" new --path "$work" --name T --screen 800x480 >/dev/null
for kind in basic ASCII; do
    "$tavo" add-control "$work/T/T.nx" --page 0 --kind $kind --rect 0,0,70,30 2>/dev/null || true
done >"$work/templates.txt"

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
# measure SETUP COMMAND...: runs SETUP (a shell command: removes the previous output), syncs and
# times COMMAND, ROUNDS times; prints the median wall and CPU seconds and the largest peak
# kilobytes.
measure() {
    local setup=$1 r start end
    shift
    : >"$work/times"
    for ((r = 0; r < rounds; r++)); do
        eval "$setup"
        sync
        start=$(date +%s.%N)
        /usr/bin/time -f '%U %S %M' -o "$work/time" "$@" >"$work/out" 2>&1 || { cat "$work/out" >&2; exit 1; }
        end=$(date +%s.%N)
        awk -v s="$start" -v e="$end" '{ printf "%.3f %.2f %s\n", e - s, $1 + $2, $3 }' "$work/time" >>"$work/times"
    done
    echo "$(cut -d' ' -f1 "$work/times" | median) $(cut -d' ' -f2 "$work/times" | median)" \
        "$(cut -d' ' -f3 "$work/times" | sort -n | tail -1)"
}

echo "medians of $rounds runs"
printf '%-28s %8s %8s %8s %10s\n' run wall_s cpu_s MP/s peak_MB
report() { # name pages wall cpu kb
    awk -v n="$1" -v p="$2" -v w="$3" -v c="$4" -v k="$5" \
        'BEGIN { printf "%-28s %8.3f %8.2f %8.1f %10.1f\n", n, w, c, p * 0.384 / w, k / 1024 }'
}

cat "$work"/pictures/*.bmp >/dev/null
read -r fw fc fk <<<"$(measure 'rm -f "$work/ffmpeg.raw"' ffmpeg -v error -y \
    -i "$work/pictures/%03d.bmp" -sws_flags neighbor -sws_dither none -f rawvideo \
    -pix_fmt rgb565le "$work/ffmpeg.raw")"
report "ffmpeg, 200 pictures" 200 "$fw" "$fc" "$fk"
rm -f "$work/ffmpeg.raw"
# The floor: read every BMP, write every .IMG, nothing else (bench/iofloor.cpp).
read -r iw ic ik <<<"$(measure 'rm -rf "$work/floor"' "$build/bench/iofloor" "$work/pictures" \
    "$work/floor" 800 480)"
report "I/O floor, 200 pictures" 200 "$iw" "$ic" "$ik"
rm -rf "$work/floor"

perpage="" added="" previous=""
for pages in 50 200 800; do
    rm -rf "$work/P$pages"
    "$tavo" new --path "$work" --name "P$pages" --screen 800x480 >/dev/null
    python3 "$here/makeproject.py" "$work/P$pages" "P$pages" $pages "$work/pictures" "$work/templates.txt"
    # Every build starts from a clean NX_SET; the pictures just copied into the project are
    # written back before the clock starts, so that the build does not pay for the setup's
    # writeback.
    read -r w c k <<<"$(measure 'rm -rf "$work/P$pages/NX_SET"' "$tavo" build "$work/P$pages/P$pages.nx")"
    report "tavo build, $pages pages" $pages "$w" "$c" "$k"
    perpage="$perpage $(awk -v w="$w" -v p=$pages 'BEGIN { printf "%.2f", 1000 * w / p }')"
    # The cost of the pages added since the smaller project: the start-up and other fixed
    # costs drop out, so that linear growth shows as equal figures.
    [ -z "$previous" ] || added="$added $(awk -v w="$w" -v p=$pages -v q="$previous" \
        'BEGIN { split(q, a, " "); printf "%.2f", 1000 * (w - a[2]) / (p - a[1]) }')"
    previous="$pages $w"
    if [ $pages = 200 ]; then
        ratio=$(awk -v a="$w" -v b="$fw" 'BEGIN { printf "%.2f", a / b }')
        floor=$(awk -v a="$w" -v b="$iw" 'BEGIN { printf "%.2f", a / b }')
    fi
    rm -rf "$work/P$pages"
done
echo "build time / ffmpeg time at 200 pages: $ratio"
echo "build time / I/O floor at 200 pages: $floor"
echo "build ms per page at 50 / 200 / 800 pages:$perpage"
echo "build ms per added page from 50 to 200 / from 200 to 800 pages:$added"
echo "control kinds on every page: $(cut -d: -f1 "$work/templates.txt" | tr "\n" " ")"
