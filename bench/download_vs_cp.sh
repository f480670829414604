#!/usr/bin/env bash
# Copies a 200-page NX_SET (200 raw pictures of 800 x 480 plus the configuration files, about
# 150 MB) with `tavo download --usb` (verified copies: write, fsync, drop the cached pages, read
# back, compare) and with `cp -r` to the same folder, best of three runs each, and reports both
# throughputs and their ratio. The target is a freshly mounted tmpfs when mounting is allowed,
# else /dev/shm, else a plain temporary folder; the line "target:" says which.
# Usage: bench/download_vs_cp.sh [BUILD_DIR]
set -euo pipefail
build=$(realpath "${1:-build}")
tavo=$build/apps/cli/tavo
work=$(mktemp -d)
target=$(mktemp -d)
mounted=0
cleanup() {
    if [ "$mounted" = 1 ]; then umount "$target" || true; fi
    rm -rf "$work" "$target"
}
trap cleanup EXIT
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$work}

if mount -t tmpfs -o size=1g tmpfs "$target" 2>/dev/null; then
    mounted=1
    kind="tmpfs mounted for the run"
elif [ -d /dev/shm ] && [ -w /dev/shm ]; then
    rmdir "$target"
    target=$(mktemp -d -p /dev/shm)
    kind="tmpfs /dev/shm"
else
    kind="plain folder $(df --output=fstype "$target" | tail -1)"
fi

"$tavo" new --path "$work" --name B --screen 800x480 >/dev/null
nxset=$work/B/NX_SET
mkdir -p "$nxset"
for i in $(seq 0 199); do
    head -c 768000 /dev/urandom >"$nxset/$i.IMG"
done
head -c 655872 /dev/urandom >"$nxset/TAVOII.bin"
head -c 131072 /dev/urandom >"$nxset/22.bin"
cp "$work/B/CONFIG.txt" "$nxset/" 2>/dev/null || echo "R1=07;" >"$nxset/CONFIG.txt"
bytes=$(du -sb "$nxset" | cut -f1)
files=$(find "$nxset" -type f | wc -l)
cat "$nxset"/* >/dev/null # both copies start from a warm page cache

seconds() { # prints the wall seconds of a command
    local start end
    start=$(date +%s.%N)
    "$@" >/dev/null
    end=$(date +%s.%N)
    awk -v a="$start" -v b="$end" 'BEGIN { print b - a }'
}
calc() { awk "BEGIN { print $1 }"; }
best() { printf '%s\n' "$@" | sort -g | head -1; }

cp_times=() tavo_times=()
for _ in 1 2 3; do
    rm -rf "$target/cp" "$target/tavo"
    mkdir -p "$target/cp" "$target/tavo"
    cp_times+=("$(seconds cp -r "$nxset" "$target/cp/NX_SET")")
    tavo_times+=("$(seconds "$tavo" download "$work/B/B.nx" --usb --to "$target/tavo")")
    cmp -s <(cd "$target/tavo/NX_SET" && cat $(ls)) <(cd "$nxset" && cat $(ls)) ||
        { echo "the verified copy differs from the source" >&2; exit 1; }
done
cp_s=$(best "${cp_times[@]}")
tavo_s=$(best "${tavo_times[@]}")
mb=$(calc "$bytes / 1048576")
printf 'target: %s; %d files, %.1f MB\n' "$kind" "$files" "$mb"
printf '%-34s %8s %10s\n' copy seconds MB/s
printf '%-34s %8.3f %10.1f\n' "cp -r" "$cp_s" "$(calc "$mb / $cp_s")"
printf '%-34s %8.3f %10.1f\n' "tavo download --usb (verified)" "$tavo_s" \
    "$(calc "$mb / $tavo_s")"
printf 'verified copy / cp throughput: %.2f (goal: at least 0.5)\n' "$(calc "$cp_s / $tavo_s")"
