#!/usr/bin/env bash
# Times `tavo build` of generated projects (BMP pages of 800 x 480 with 60 touch controls and 60
# display variables each) from a clean NX_SET at 50, 200 and 800 pages, and one ffmpeg process
# converting the 200 pictures, read as an image sequence, to raw rgb565le, and the I/O floor
# (bench/iofloor: reading the 200 BMPs and writing 200 files of a raw picture's size). Reports
# wall time, CPU time, megapixels per second and peak memory, and the ratios of the build to both.
#
# Single runs on a shared machine swing widely, so everything runs ROUNDS times (3 unless set),
# one of each in turn, every run from a synced disk. The figures are medians (peak memory: the
# largest); each ratio is the median of the ratios within a round. With BASELINE naming another
# build folder (an earlier version), its `tavo build` runs in the same rounds, for a before and
# after from one run.
# Usage: [ROUNDS=N] [BASELINE=OLD_BUILD_DIR] bench/build_vs_ffmpeg.sh [BUILD_DIR]
set -euo pipefail
rounds=${ROUNDS:-3}
build=$(realpath "${1:-build}")
here=$(dirname "$(realpath "$0")")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$work}
declare -A tavos=([tavo]=$build/apps/cli/tavo)
[ -z "${BASELINE:-}" ] || tavos[baseline]=$(realpath "$BASELINE")/apps/cli/tavo
tavo=${tavos[tavo]}
sizes=(50 200 800)

mkdir -p "$work/pictures"
ffmpeg -v error -f lavfi -i testsrc2=size=800x480:rate=25 -frames:v 200 -pix_fmt bgr24 \
    "$work/pictures/%03d.bmp"

# One saved line per kind, as the tool itself writes them.
"$tavo" new --path "$work" --name T --screen 800x480 >/dev/null
for kind in basic ASCII; do
    "$tavo" add-control "$work/T/T.nx" --page 0 --kind $kind --rect 0,0,70,30 2>/dev/null || true
done >"$work/templates.txt"
for pages in "${sizes[@]}"; do
    "$tavo" new --path "$work" --name "P$pages" --screen 800x480 >/dev/null
    python3 "$here/makeproject.py" "$work/P$pages" "P$pages" $pages "$work/pictures" "$work/templates.txt"
done
cat "$work"/pictures/*.bmp >/dev/null

# run NAME SETUP COMMAND...: runs SETUP (a shell command that removes the previous output), syncs
# (so that no run pays for the writeback of an earlier one) and times COMMAND; appends its wall
# and CPU seconds and peak kilobytes to NAME's list.
run() {
    local name=$1 setup=$2 start end
    shift 2
    eval "$setup"
    sync
    start=$(date +%s.%N)
    /usr/bin/time -f '%U %S %M' -o "$work/time" "$@" >"$work/out" 2>&1 || { cat "$work/out" >&2; exit 1; }
    end=$(date +%s.%N)
    awk -v s="$start" -v e="$end" '{ printf "%.3f %.2f %s\n", e - s, $1 + $2, $3 }' "$work/time" \
        >>"$work/$name.times"
}
last() { tail -1 "$work/$1.times" | cut -d' ' -f1; }

for ((r = 0; r < rounds; r++)); do
    run ffmpeg 'rm -f "$work/ffmpeg.raw"' ffmpeg -v error -y -i "$work/pictures/%03d.bmp" \
        -sws_flags neighbor -sws_dither none -f rawvideo -pix_fmt rgb565le "$work/ffmpeg.raw"
    # The floor: read every BMP, write every .IMG, nothing else (bench/iofloor.cpp).
    run floor 'rm -rf "$work/floor"' "$build/bench/iofloor" "$work/pictures" "$work/floor" 800 480
    for pages in "${sizes[@]}"; do
        for t in "${!tavos[@]}"; do
            run "$t-$pages" 'rm -rf "$work/P$pages/NX_SET"' "${tavos[$t]}" build "$work/P$pages/P$pages.nx"
        done
    done
    for t in "${!tavos[@]}"; do
        awk -v b="$(last "$t-200")" -v f="$(last ffmpeg)" -v i="$(last floor)" \
            'BEGIN { print b / f, b / i }' >>"$work/$t.ratios"
    done
done
rm -rf "$work/ffmpeg.raw" "$work/floor"

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
column() { cut -d' ' -f"$2" "$work/$1" | median; }
wall() { column "$1.times" 1; }
echo "medians of $rounds runs"
printf '%-28s %8s %8s %8s %10s\n' run wall_s cpu_s MP/s peak_MB
report() { # label name pages
    awk -v n="$1" -v p="$3" -v w="$(wall "$2")" -v c="$(column "$2.times" 2)" \
        -v k="$(cut -d' ' -f3 "$work/$2.times" | sort -n | tail -1)" \
        'BEGIN { printf "%-28s %8.3f %8.2f %8.1f %10.1f\n", n, w, c, p * 0.384 / w, k / 1024 }'
}
report "ffmpeg, 200 pictures" ffmpeg 200
report "I/O floor, 200 pictures" floor 200
for t in $(printf '%s\n' "${!tavos[@]}" | sort -r); do
    for pages in "${sizes[@]}"; do
        report "$t build, $pages pages" "$t-$pages" "$pages"
    done
done
for t in $(printf '%s\n' "${!tavos[@]}" | sort -r); do
    w50=$(wall "$t-50") w200=$(wall "$t-200") w800=$(wall "$t-800")
    echo "$t build time / ffmpeg time at 200 pages: $(column "$t.ratios" 1 | xargs printf %.2f)"
    echo "$t build time / I/O floor at 200 pages: $(column "$t.ratios" 2 | xargs printf %.2f)"
    awk -v a="$w50" -v b="$w200" -v c="$w800" -v t="$t" 'BEGIN {
        printf "%s build ms per page at 50 / 200 / 800 pages: %.2f %.2f %.2f\n", t,
            1000 * a / 50, 1000 * b / 200, 1000 * c / 800
        # The pages added since the smaller project: the start-up and other fixed costs drop
        # out, so that linear growth shows as equal figures.
        printf "%s build ms per added page from 50 to 200 / from 200 to 800 pages: %.2f %.2f\n", t,
            1000 * (b - a) / 150, 1000 * (c - b) / 600 }'
done
echo "control kinds on every page: $(cut -d: -f1 "$work/templates.txt" | tr "\n" " ")"
