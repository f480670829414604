#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ (clang, ASan + UBSan) and runs each for SECONDS seconds
# (default 60), one after the other. Each target starts from the seeds in fuzz/corpus plus a
# fresh set made by the tool (tavo_fuzz_seeds) and keeps what it finds in
# build-asan/fuzz-corpus/TARGET for the next run. A crash, leak, hang or broken property is
# kept in build-asan/fuzz-findings and makes the script fail; replay one with
# build-asan/fuzz/fuzz_TARGET FILE.
# Usage: scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
bash scripts/install-deps.sh
bash scripts/build-asan.sh fuzzers tavo_fuzz_seeds

export ASAN_OPTIONS="${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"
seeds=build-asan/fuzz-seeds
findings=build-asan/fuzz-findings
rm -rf "$seeds"
build-asan/fuzz/tavo_fuzz_seeds "$seeds"
mkdir -p "$findings"
failed=()
for source in fuzz/*_fuzz.cpp; do
    name=$(basename "$source" _fuzz.cpp)
    corpus=build-asan/fuzz-corpus/$name
    mkdir -p "$corpus"
    echo "== $name: ${seconds}s"
    if ! build-asan/fuzz/fuzz_"$name" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$findings/$name-" \
        "$corpus" "fuzz/corpus/$name" "$seeds/$name" 2>"build-asan/fuzz-$name.log"; then
        failed+=("$name")
        tail -40 "build-asan/fuzz-$name.log"
    fi
    grep -E '^stat::(number_of_executed_units|new_units_added|peak_rss_mb)|cov:' \
        "build-asan/fuzz-$name.log" | tail -4 || true
done
if [ ${#failed[@]} -ne 0 ]; then
    echo "Findings in: ${failed[*]} (see $findings)" >&2
    exit 1
fi
echo "All fuzz targets ran ${seconds}s without findings."
