#!/usr/bin/env bash
# Installs, builds and runs the tool on the bundled default project.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
build/apps/cli/tavo info examples/Nordaxis480x272/Nordaxis480x272.nx
build/apps/cli/tavo build examples/Nordaxis480x272/Nordaxis480x272.nx
