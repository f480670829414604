#!/usr/bin/env bash
# Runs the host example against `tavo simulate` of the example project on a socat pty pair, as
# the README shows for testing firmware logic on a PC: the host waits for the module, writes and
# reads back a variable, says it is ready, and must then see the upload of a touch on "+".
# Once with the CRC off (as the example is) and once with it on.
set -euo pipefail
tavo=$1
host=$2
source=$3
command -v socat >/dev/null || { echo "socat is not installed" >&2; exit 1; }
work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

cp -r "$source/examples/Nordaxis480x272" "$work/"
project=$work/Nordaxis480x272/Nordaxis480x272.nx
cat >"$work/touch.sim" <<'SIM'
wait-vp 30000 0041 0001   # the host wrote 1 into "Level value": it is ready
touch 220 76              # "+" on the controls page: the Setpoint goes up and is uploaded
wait 500
SIM

run() {
    local crcFlag=$1
    "$tavo" build "$project" >/dev/null
    socat pty,raw,echo=0,link="$work/module" pty,raw,echo=0,link="$work/host" &
    pids+=($!)
    for _ in $(seq 50); do [ -e "$work/module" ] && [ -e "$work/host" ] && break; sleep 0.1; done
    "$tavo" simulate "$project" --port "$work/module" --script "$work/touch.sim" --realtime \
        >"$work/simulate.log" 2>&1 &
    local simulator=$!
    pids+=($simulator)
    local status=0
    "$host" "$work/host" $crcFlag >"$work/host.log" 2>&1 || status=$?
    wait "$simulator" || { echo "tavo simulate failed:" >&2; cat "$work/simulate.log" >&2; exit 1; }
    if [ $status -ne 0 ] || ! grep -q '^read setpoint 42$' "$work/host.log" ||
        ! grep -Eq '^uploaded setpoint ([0-9]+)$' "$work/host.log" ||
        grep -q '^uploaded setpoint 42$' "$work/host.log"; then
        echo "host ${crcFlag:-without CRC} failed ($status):" >&2
        cat "$work/host.log" "$work/simulate.log" >&2
        exit 1
    fi
    kill "${pids[0]}" 2>/dev/null || true
    wait "${pids[0]}" 2>/dev/null || true
    pids=()
    echo "host ${crcFlag:-without CRC}: $(tr '\n' ';' <"$work/host.log")"
}

run ""
# R2 bit 4 turns the CRC on.
sed -i 's/^R2=0C;/R2=1C;/' "$work/Nordaxis480x272/CONFIG.txt"
grep -q '^R2=1C;' "$work/Nordaxis480x272/CONFIG.txt"
run --crc
