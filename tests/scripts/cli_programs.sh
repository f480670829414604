#!/usr/bin/env bash
# Fails when the launcher loads a Qt library or tavo-quick loads more of Qt than Core and
# SerialPort (ldd lists what loading pulls in, directly or not).
set -euo pipefail
launcher=$1
quick=$2
# Each listing is read whole first: a grep that quits early would make ldd die of SIGPIPE and,
# under pipefail, fail the check at random.
launcherLibs=$(ldd "$launcher")
quickLibs=$(ldd "$quick")
status=0
if grep -F libQt6 <<<"$launcherLibs"; then
    echo "$launcher loads Qt libraries" >&2
    status=1
fi
if grep -F libQt6 <<<"$quickLibs" | grep -v -e libQt6Core -e libQt6SerialPort; then
    echo "$quick loads Qt libraries beyond Core and SerialPort" >&2
    status=1
fi
grep -q libQt6Core <<<"$quickLibs" || { echo "ldd $quick lists no Qt Core" >&2; status=1; }
exit $status
