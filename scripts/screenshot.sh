#!/usr/bin/env bash
# Takes docs/studio.png: the studio on a copy of the default project, on a virtual display.
#   scripts/screenshot.sh [build-dir]
set -euo pipefail
cd "$(dirname "$0")/.."
studio=$(realpath "${1:-build}/apps/studio/tavo-studio")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r examples/Nordaxis480x272 "$work/"
out="$PWD/docs/studio.png"
cd "$work"
export TAVO_SETTINGS_FILE="$work/settings.ini" XDG_RUNTIME_DIR="$work"
xvfb-run -a -s "-screen 0 1280x800x24" bash -c "
  '$studio' & pid=\$!
  sleep 4
  import -window root '$out'
  kill \$pid"
echo "wrote $out"
