#!/usr/bin/env bash
# Start-up cost of the command-line tool: CPU time (perf stat task-clock) of `tavo frame`,
# `tavo send` of one write to a pseudo-terminal (socat), and `tavo info` and `tavo build` of the
# example project (built in a copy). Each figure is the median of ROUNDS rounds of 5 runs; with a
# second tool (an older build) the two take turns round by round, so a busy machine weighs on
# both alike.
# Usage: bench/startup.sh [TAVO [OTHER_TAVO]]   (TAVO defaults to build/apps/cli/tavo)
set -euo pipefail
here=$(dirname "$(realpath "$0")")
tools=("$(realpath "${1:-$here/../build/apps/cli/tavo}")")
[ $# -lt 2 ] || tools+=("$(realpath "$2")")
rounds=${ROUNDS:-10}
command -v perf >/dev/null || { echo "perf is missing (Debian package linux-perf)" >&2; exit 1; }
work=$(mktemp -d)
socat=
trap '[ -z "$socat" ] || kill "$socat"; rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$work}

socat pty,raw,echo=0,link="$work/port" pty,raw,echo=0,link="$work/peer" 2>/dev/null &
socat=$!
for _ in $(seq 50); do [ -e "$work/port" ] && break; sleep 0.1; done
cp -r "$here/../examples/Nordaxis480x272" "$work/project"
nx=$work/project/Nordaxis480x272.nx

cpu() { # prints the mean CPU milliseconds of 5 runs of a command
    perf stat -x, -e task-clock -r 5 -o "$work/stat" "$@" >/dev/null 2>"$work/err" ||
        { cat "$work/err" >&2; exit 1; }
    awk -F, '$3 ~ /task-clock/ { print $1 }' "$work/stat"
}

median() { sort -n | awk '{ v[NR] = $1 } END { printf "%6.1f ms", v[int((NR + 1) / 2)] }'; }

printf '%-6s' ""
for tool in "${tools[@]}"; do printf '  %s' "$tool"; done
echo
for name in frame send info build; do
    case $name in
    frame) args=(frame write-vp 1000 0001) ;;
    send) args=(send --port "$work/port" "A5 5A 05 82 10 00 00 01") ;;
    info) args=(info "$nx") ;;
    build) args=(build "$nx") ;;
    esac
    for round in $(seq "$rounds"); do
        for i in "${!tools[@]}"; do cpu "${tools[$i]}" "${args[@]}" >>"$work/$name.$i"; done
    done
    printf '%-6s' "$name"
    for i in "${!tools[@]}"; do printf '  %s' "$(median <"$work/$name.$i")"; done
    echo
done
