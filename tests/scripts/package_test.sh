#!/usr/bin/env bash
# Builds the Debian package, unpacks it into a temporary root and checks what it installs:
# the programs run and tell their version (the command-line tool's launcher finds both of the
# programs it starts), the desktop entry is valid and a .nx file is known as a TAVO project once
# the MIME data is installed into an XDG data folder.
set -euo pipefail
build="$1"
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

(cd "$build" && cpack -G DEB -B "$root/out" >/dev/null)
deb=$(ls "$root"/out/*.deb)
dpkg-deb -f "$deb" Depends | grep libqt6core6 >/dev/null || { echo "no Qt dependency in $deb"; exit 1; }
dpkg -x "$deb" "$root/fs"

"$root/fs/usr/bin/tavo" --version | grep '^tavo [0-9]' >/dev/null
[ "$("$root/fs/usr/bin/tavo" frame write-vp 1000 0001)" = "A5 5A 05 82 10 00 00 01" ]
"$root/fs/usr/bin/tavo-studio" --version | grep '^tavo-studio [0-9]' >/dev/null
desktop-file-validate "$root/fs/usr/share/applications/tavo-studio.desktop"
test -s "$root/fs/usr/share/icons/hicolor/scalable/apps/tavo-studio.svg"

data="$root/fs/usr/share"
update-mime-database "$data/mime" >/dev/null
printf 'x' >"$root/sample.nx"
type=$(XDG_CURRENT_DESKTOP=GNOME XDG_DATA_HOME="$data" XDG_DATA_DIRS="$data:/usr/share" \
    xdg-mime query filetype "$root/sample.nx" 2>/dev/null)
[ "$type" = application/x-tavo-project ] || { echo "sample.nx is $type"; exit 1; }
echo "package ok: $(basename "$deb")"
