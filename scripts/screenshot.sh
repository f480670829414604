#!/usr/bin/env bash
# Takes docs/studio.png (English) and docs/studio-zh.png (Chinese): the studio on a copy of the
# default project, on a virtual display. A first start follows the system's language, so each
# picture comes from a fresh settings file and its own LANG.
#   scripts/screenshot.sh [build-dir]
set -euo pipefail
cd "$(dirname "$0")/.."
studio=$(realpath "${1:-build}/apps/studio/tavo-studio")
docs="$PWD/docs"
for shot in "C.UTF-8 studio.png" "zh_CN.UTF-8 studio-zh.png"; do
  read -r lang picture <<<"$shot"
  work=$(mktemp -d)
  cp -r examples/Nordaxis480x272 "$work/"
  (
    cd "$work"
    export TAVO_SETTINGS_FILE="$work/settings.ini" XDG_RUNTIME_DIR="$work" LANG="$lang"
    unset LANGUAGE LC_ALL LC_MESSAGES
    xvfb-run -a -s "-screen 0 1280x800x24" bash -c "
      '$studio' & pid=\$!
      sleep 4
      import -window root '$docs/$picture'
      kill \$pid"
  )
  rm -rf "$work"
  echo "wrote docs/$picture"
done
