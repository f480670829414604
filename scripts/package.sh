#!/usr/bin/env bash
# Builds the Debian package of the tool into build/ (tavo-studio_VERSION_ARCH.deb).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target tavo tavo-studio
(cd build && cpack -G DEB)
ls build/*.deb
