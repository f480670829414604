#!/usr/bin/env bash
# Configures and builds the sanitizer build in build-asan: clang with AddressSanitizer and
# UndefinedBehaviorSanitizer, no debug information (it only slows the build), the core library,
# the command-line tool, the unit tests and the fuzz targets; no studio, no benchmarks.
# Usage: build-asan.sh [TARGET...]   (default: everything configured there)
set -euo pipefail
cd "$(dirname "$0")/.."
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}" CCACHE_NOHASHDIR=1
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_COMPILER=clang++ \
    "-DCMAKE_CXX_FLAGS=-O1 -g0" -DTAVO_SANITIZE=ON -DTAVO_BUILD_FUZZERS=ON -DTAVO_BUILD_UI=OFF \
    -DTAVO_BUILD_BENCH=OFF >/dev/null
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build build-asan -j"$(nproc)" "${targets[@]}"
