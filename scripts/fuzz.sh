#!/usr/bin/env bash
# Builds the fuzz target with clang into build-fuzz/ and runs it for the
# given number of seconds (default 60), starting from the committed fixture
# PDFs. New inputs collect in build-fuzz/corpus and are kept for the next
# run; a crash or hang leaves its input in build-fuzz/findings/ and fails.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"

CC=clang-14 CXX=clang++-14 cmake -S . -B build-fuzz -DTESSERIN_BUILD_FUZZERS=ON \
  -DTESSERIN_BUILD_TESTS=OFF -DTESSERIN_BUILD_BENCHMARKS=OFF -DTESSERIN_WERROR=ON >/dev/null
cmake --build build-fuzz -j "$(nproc)" --target pdf_port_fuzzer

mkdir -p build-fuzz/corpus build-fuzz/findings
export ASAN_SYMBOLIZER_PATH=/usr/lib/llvm-14/bin/llvm-symbolizer
log=build-fuzz/fuzz.log
echo "Fuzzing for ${seconds} s (log: ${log})"
# Leak checks stay off: the PDF library keeps caches between inputs.
if ! build-fuzz/bin/pdf_port_fuzzer -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 \
    -detect_leaks=0 -dict=fuzz/pdf.dict -print_final_stats=1 -artifact_prefix=build-fuzz/findings/ \
    build-fuzz/corpus tests/fixtures >"$log" 2>&1; then
  tail -n 60 "$log"
  echo "The fuzzer found a failure; its input is in build-fuzz/findings/"
  exit 1
fi
grep -E '^(stat::number_of_executed_units|stat::peak_rss_mb|Done)' "$log" || tail -n 5 "$log"
