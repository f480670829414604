#!/usr/bin/env bash
# Start-up cost of the command-line tool: CPU time (perf stat task-clock, mean of RUNS runs) of
# `tavo frame`, `tavo send` of one write to a pseudo-terminal (socat), and `tavo info` and
# `tavo build` of the example project (built in a copy).
# Usage: bench/startup.sh [TAVO] [RUNS]   (TAVO defaults to build/apps/cli/tavo, RUNS to 20)
set -euo pipefail
here=$(dirname "$(realpath "$0")")
tavo=$(realpath "${1:-$here/../build/apps/cli/tavo}")
runs=${2:-20}
command -v perf >/dev/null || { echo "perf is missing (Debian package linux-perf)" >&2; exit 1; }
work=$(mktemp -d)
socat=
trap '[ -z "$socat" ] || kill "$socat"; rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$work}

socat pty,raw,echo=0,link="$work/port" pty,raw,echo=0,link="$work/peer" 2>/dev/null &
socat=$!
for _ in $(seq 50); do [ -e "$work/port" ] && break; sleep 0.1; done
cp -r "$here/../examples/Nordaxis480x272" "$work/project"

cpu() { # prints the mean CPU milliseconds of a command
    local label=$1
    shift
    perf stat -x, -e task-clock -r "$runs" -o "$work/stat" "$@" >/dev/null 2>"$work/err" ||
        { cat "$work/err" >&2; exit 1; }
    awk -F, -v label="$label" '$3 ~ /task-clock/ { printf "%-8s %6.1f ms\n", label, $1 }' "$work/stat"
}

cpu frame "$tavo" frame write-vp 1000 0001
cpu send "$tavo" send --port "$work/port" "A5 5A 05 82 10 00 00 01"
cpu info "$tavo" info "$work/project/Nordaxis480x272.nx"
cpu build "$tavo" build "$work/project/Nordaxis480x272.nx"
