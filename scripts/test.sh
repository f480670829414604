#!/usr/bin/env bash
# The one test command: installs what is missing, configures, builds and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
ctest --test-dir build --output-on-failure -j"$(nproc)" --timeout 300

# The sanitizer pass: the core, the command-line tool and the unit tests once more with
# AddressSanitizer and UndefinedBehaviorSanitizer (clang, build-asan), and every fuzz target
# replaying its corpus in fuzz/corpus. Any finding fails the run.
bash scripts/build-asan.sh
export ASAN_OPTIONS="${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"
# The script tests with external peers (ImageMagick and ffmpeg, a serial pty) ran above; the
# fuzz targets cover the parsers they drive.
ctest --test-dir build-asan --output-on-failure -j"$(nproc)" --timeout 600 \
    -E '^(rawpicture_ffmpeg|serial_link|host_example)'
