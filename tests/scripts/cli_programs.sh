#!/usr/bin/env bash
# Fails when the launcher loads a Qt library or tavo-quick loads more of Qt than Core and
# SerialPort (ldd lists what loading pulls in, directly or not).
set -euo pipefail
launcher=$1
quick=$2
status=0
if ldd "$launcher" | grep -F libQt6; then
    echo "$launcher loads Qt libraries" >&2
    status=1
fi
if ldd "$quick" | grep -F libQt6 | grep -v -e libQt6Core -e libQt6SerialPort; then
    echo "$quick loads Qt libraries beyond Core and SerialPort" >&2
    status=1
fi
ldd "$quick" | grep -q libQt6Core || { echo "ldd $quick lists no Qt Core" >&2; status=1; }
exit $status
