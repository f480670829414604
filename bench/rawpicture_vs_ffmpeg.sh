#!/usr/bin/env bash
# Times the raw picture conversion of 200 BMPs of 800 x 480 at 24 bits against one ffmpeg
# process converting the same files, read as an image sequence, to raw rgb565le without
# dithering. Reports wall time, megapixels per second and peak memory of both.
# Usage: bench/rawpicture_vs_ffmpeg.sh [BUILD_DIR]   (needs -DTAVO_BUILD_BENCH=ON, the default)
set -euo pipefail
build=$(realpath "${1:-build}")
bench=$build/bench/rawpicture_bench
tavo=$build/apps/cli/tavo
[ -x "$bench" ] || { echo "build $bench first (cmake --build $build --target rawpicture_bench)" >&2; exit 1; }
count=200
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen

ffmpeg -v error -f lavfi -i testsrc2=size=800x480:rate=25 -frames:v $count -pix_fmt bgr24 \
    "$work/%03d.bmp"
bits=$(od -An -tu2 -j28 -N2 --endian=little "$work/001.bmp" | tr -d ' ')
[ "$bits" = 24 ] || { echo "expected 24-bit BMPs, got $bits" >&2; exit 1; }
cat "$work"/*.bmp >/dev/null # both runs start with the files in the page cache
megapixels=$(awk -v n=$count 'BEGIN { print n * 800 * 480 / 1e6 }')

# measure NAME COMMAND...: prints wall seconds, CPU seconds (user + system) and peak resident
# kilobytes of the command.
measure() {
    local name=$1
    shift
    /usr/bin/time -v -o "$work/$name.time" "$@" >"$work/$name.out" 2>&1
    local wall cpu rss
    wall=$(awk -F': ' '/Elapsed \(wall clock\)/ { n = split($2, t, ":"); s = 0;
            for (i = 1; i <= n; i++) s = s * 60 + t[i]; print s }' "$work/$name.time")
    cpu=$(awk -F': ' '/(User|System) time \(seconds\)/ { s += $2 } END { print s }' "$work/$name.time")
    rss=$(awk -F': ' '/Maximum resident set size/ { print $2 }' "$work/$name.time")
    echo "$wall $cpu $rss"
}

# ours THREADS: converts every picture through the core function, shared out over THREADS.
ours() {
    rm -rf "$work/ours"
    TAVO_BENCH_BMP_DIR=$work TAVO_BENCH_OUT_DIR=$work/ours TAVO_BENCH_THREADS=$1 \
        measure ours$1 "$bench" --benchmark_filter=BM_ConvertFolder
    grep -q BM_ConvertFolder "$work/ours$1.out" || { cat "$work/ours$1.out" >&2; exit 1; }
    [ "$(ls "$work/ours" | wc -l)" = $count ] || { echo "not every picture was converted" >&2; exit 1; }
}
result=$(ours 1)
read -r ours_s ours_cpu ours_kb <<<"$result"
result=$(ours 2)
read -r ours2_s ours2_cpu ours2_kb <<<"$result"
result=$(measure ffmpeg ffmpeg -v error -y -i "$work/%03d.bmp" \
    -sws_flags neighbor -sws_dither none -f rawvideo -pix_fmt rgb565le "$work/ffmpeg.raw")
read -r ffmpeg_s ffmpeg_cpu ffmpeg_kb <<<"$result"

# The same conversion through the command line, one process per picture.
mkdir -p "$work/cli"
start=$(date +%s.%N)
for f in "$work"/*.bmp; do
    n=$(basename "$f" .bmp)
    "$tavo" raw "$f" "$work/cli/$n.IMG" 2>/dev/null
done
cli_s=$(awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN { print b - a }')

# Our files hold the same pixels as ffmpeg's stream (plus a 2-byte sum each).
for f in "$work"/ours/*.IMG; do head -c $((800 * 480 * 2)) "$f"; done | cmp -s - "$work/ffmpeg.raw" ||
    echo "warning: pixels differ from ffmpeg's" >&2

# Each of our files is written through a temporary that is synced to disk before it replaces
# the target; ffmpeg writes one stream without syncing, so the CPU time is the fairer measure.
printf '%-28s %9s %9s %9s %12s\n' "run ($count BMPs 800x480x24)" "wall s" "MP/s" "CPU s" "peak RSS MB"
row() {
    printf '%-28s %9.3f %9.1f %9s %12s\n' "$1" "$2" \
        "$(awk -v m="$megapixels" -v s="$2" 'BEGIN { print m / s }')" "$3" "$4"
}
row "tavo core, 1 thread" "$ours_s" "$ours_cpu" "$((ours_kb / 1024))"
row "tavo core, 2 threads" "$ours2_s" "$ours2_cpu" "$((ours2_kb / 1024))"
row "ffmpeg (one process)" "$ffmpeg_s" "$ffmpeg_cpu" "$((ffmpeg_kb / 1024))"
row "tavo raw CLI loop" "$cli_s" "-" "-"
awk -v f="$ffmpeg_s" -v o="$ours_s" -v o2="$ours2_s" -v fc="$ffmpeg_cpu" -v oc="$ours_cpu" \
    'BEGIN { printf "ffmpeg / tavo core: wall time %.2f (1 thread), %.2f (2 threads); CPU time %.2f\n",
             f / o, f / o2, fc / oc }'
grep -h -E '^BM_' "$work/ours1.out" "$work/ours2.out" || true
"$bench" --benchmark_filter=BM_BmpToRaw 2>/dev/null | grep -E '^BM_' # in memory, no file access
