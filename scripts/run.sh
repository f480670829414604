#!/usr/bin/env bash
# Installs, builds and runs the tool on the bundled default project.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
project=examples/Nordaxis480x272/Nordaxis480x272.nx
# With a display the studio opens the default project; headless the CLI builds it.
if [ -n "${DISPLAY:-}" ] && [ -x build/apps/studio/tavo-studio ]; then
  exec build/apps/studio/tavo-studio "$project"
fi
build/apps/cli/tavo info "$project"
build/apps/cli/tavo build "$project"
