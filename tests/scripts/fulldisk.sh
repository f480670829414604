#!/usr/bin/env bash
# `tavo new`, `tavo add-control` and `tavo build` on a full disk (a 2 MB tmpfs mounted in a
# private user and mount namespace): each fails with exit status 1 or 3 and the system's reason,
# the project file and NX_SET keep their earlier bytes, `tavo new` leaves no half-made project
# and nothing hidden stays behind. `tavo rotate`, `tavo resize` and `tavo download` with 64 KB
# left fail with 1 and the reason; rotate and resize leave every file of the project as it was.
# Skipped (exit 77) where the machine forbids such a mount.
# Usage: fulldisk.sh PATH/TO/tavo
set -uo pipefail
tavo=$1
if [ -z "${TAVO_FULL_DISK_NAMESPACE:-}" ]; then
    if ! unshare --user --map-root-user --mount true 2>/dev/null; then
        echo "SKIP: this machine forbids private user and mount namespaces (unshare)"
        exit 77
    fi
    TAVO_FULL_DISK_NAMESPACE=1 exec unshare --user --map-root-user --mount bash "$0" "$@"
fi

disk=$(mktemp -d)
reference=$(mktemp -d)
trap 'umount "$disk" 2>/dev/null; rm -rf "$disk" "$reference"' EXIT
if ! mount -t tmpfs -o size=2m tavo-full-disk "$disk"; then
    echo "SKIP: a tmpfs cannot be mounted here"
    exit 77
fi

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
fill() { dd if=/dev/zero of="$disk/filler" bs=4k >/dev/null 2>&1 || true; }
unfill() { rm -f "$disk/filler" "$disk/spare"; }
nearlyfill() { # leaves 64 KB free
    dd if=/dev/zero of="$disk/spare" bs=4k count=16 >/dev/null 2>&1
    fill
    rm -f "$disk/spare"
}
sums() { (cd "$1" && find . -type f -print0 | sort -z | xargs -0 sha1sum); }
hidden() { find "$disk/P" -name '.*' | grep . && return 1 || return 0; }
expect() { # WHAT EXPECTED-STATUS: runs the rest, checks status and the reason on stderr
    local what=$1 status=$2
    shift 2
    "$@" >"$reference/out" 2>"$reference/err"
    local got=$?
    [ "$got" = "$status" ] || fail "$what: exit status $got, expected $status"
    grep -q "No space left on device" "$reference/err" ||
        fail "$what: stderr does not give the reason: $(cat "$reference/err")"
}

fill
expect "new" 1 "$tavo" new --path "$disk" --name P --preset 0
[ ! -e "$disk/P" ] || fail "new left a half-made project"
unfill

"$tavo" new --path "$disk" --name P --preset 0 >/dev/null || fail "new on free space"
"$tavo" build "$disk/P/P.nx" >/dev/null || fail "build on free space"
cp "$disk/P/P.nx" "$reference/P.nx"
sums "$disk/P/NX_SET" >"$reference/nxset"

fill
expect "add-control" 1 "$tavo" add-control "$disk/P/P.nx" --page 0 --kind basic --rect 10,10,50,50
cmp -s "$disk/P/P.nx" "$reference/P.nx" || fail "add-control changed the project file"
expect "build" 3 "$tavo" build "$disk/P/P.nx"
grep -q "successfully" "$reference/out" && fail "build reports success"
cmp -s "$disk/P/P.nx" "$reference/P.nx" || fail "build changed the project file"
sums "$disk/P/NX_SET" | cmp -s - "$reference/nxset" || fail "build changed NX_SET"
hidden || fail "temporaries stayed behind"
unfill

"$tavo" add-control "$disk/P/P.nx" --page 0 --kind basic --rect 10,10,50,50 >/dev/null ||
    fail "add-control after space was freed"
"$tavo" build "$disk/P/P.nx" >/dev/null || fail "build after space was freed"
sums "$disk/P/NX_SET" | cmp -s - "$reference/nxset" && fail "the new build did not replace NX_SET"
hidden || fail "temporaries stayed behind after the build"

# A page of noise, large enough that neither its turned copy nor its stretched one fits in 64 KB.
/usr/bin/python3 - "$reference/1.bmp" <<'PY'
import os, struct, sys
w, h = 320, 240
row = w * 3
pixels = os.urandom(row * h)
header = b"BM" + struct.pack("<IHHI", 54 + len(pixels), 0, 0, 54)
info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
open(sys.argv[1], "wb").write(header + info + pixels)
PY
"$tavo" add-picture "$disk/P/P.nx" "$reference/1.bmp" >/dev/null || fail "add-picture on free space"
"$tavo" build "$disk/P/P.nx" >/dev/null || fail "build of the new page"
sums "$disk/P" >"$reference/project"
mkdir -p "$disk/volume"
nearlyfill
expect "rotate" 1 "$tavo" rotate "$disk/P/P.nx"
sums "$disk/P" | cmp -s - "$reference/project" || fail "rotate changed the project"
expect "resize" 1 "$tavo" resize "$disk/P/P.nx" --screen 800x480
sums "$disk/P" | cmp -s - "$reference/project" || fail "resize changed the project"
hidden || fail "rotate or resize left files behind"
expect "download" 1 "$tavo" download "$disk/P/P.nx" --to "$disk/volume"
unfill

[ "$failures" = 0 ] && echo "full disk: all checks passed"
exit $((failures > 0))
