#!/usr/bin/env bash
# Builds the fuzz targets with clang into build-fuzz/ and runs them for the
# given number of seconds in all (default 60, shared equally):
#   pdf       bytes as PDF files through the load, page and render commands,
#             starting from the committed fixture PDFs;
#   commands  sequences of command messages of every kind, misused handles
#             included, starting from fuzz/command_seeds/.
# Usage: scripts/fuzz.sh [SECONDS] [pdf|commands|all]
# New inputs collect in build-fuzz/TARGET/corpus and are kept for the next
# run; a crash or hang leaves its input in build-fuzz/TARGET/findings/ and
# the script fails. TESSERIN_FUZZ_LIVE_HANDLES=1 (see
# fuzz/command_port_fuzzer.cpp) keeps the commands target's folders in
# build-fuzz/commands-live/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
choice="${2:-all}"
case "$choice" in
  pdf | commands) targets=("$choice") ;;
  all) targets=(pdf commands) ;;
  *) echo "usage: $0 [SECONDS] [pdf|commands|all]" >&2; exit 64 ;;
esac

CC=clang-14 CXX=clang++-14 cmake -S . -B build-fuzz -DTESSERIN_BUILD_FUZZERS=ON \
  -DTESSERIN_BUILD_TESTS=OFF -DTESSERIN_BUILD_BENCHMARKS=OFF -DTESSERIN_WERROR=ON >/dev/null
cmake --build build-fuzz -j "$(nproc)" --target pdf_port_fuzzer command_port_fuzzer

# Earlier runs kept the PDF target's inputs at the top of build-fuzz/.
if [ -d build-fuzz/corpus ] && [ ! -e build-fuzz/pdf ]; then
  mkdir -p build-fuzz/pdf
  mv build-fuzz/corpus build-fuzz/pdf/
  if [ -d build-fuzz/findings ]; then mv build-fuzz/findings build-fuzz/pdf/; fi
fi

export ASAN_SYMBOLIZER_PATH=/usr/lib/llvm-14/bin/llvm-symbolizer
share=$(( (seconds + ${#targets[@]} - 1) / ${#targets[@]} ))
for target in "${targets[@]}"; do
  folder="build-fuzz/$target"
  # Inputs mean other handles with every handle word live: a corpus of
  # their own.
  if [ "$target" = commands ] && [ "${TESSERIN_FUZZ_LIVE_HANDLES:-}" = 1 ]; then
    folder+="-live"
  fi
  mkdir -p "$folder/corpus" "$folder/findings"
  if [ "$target" = pdf ]; then
    # Leak checks stay off: the PDF library keeps caches between inputs.
    run=(build-fuzz/bin/pdf_port_fuzzer -detect_leaks=0 -dict=fuzz/pdf.dict
         "$folder/corpus" tests/fixtures)
  else
    # Standard output closed: the service prints a line for every unknown
    # command name.
    run=(build-fuzz/bin/command_port_fuzzer -close_fd_mask=1 -dict=fuzz/commands.dict
         "$folder/corpus" fuzz/command_seeds)
  fi
  log="$folder/fuzz.log"
  echo "Fuzzing $target for ${share} s (log: ${log})"
  if ! "${run[0]}" -max_total_time="$share" -timeout=20 -rss_limit_mb=4096 \
      -print_final_stats=1 -artifact_prefix="$folder/findings/" "${run[@]:1}" >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "The fuzzer found a failure; its input is in $folder/findings/"
    exit 1
  fi
  grep -E '^(stat::number_of_executed_units|stat::peak_rss_mb|Done)' "$log" || tail -n 5 "$log"
done
