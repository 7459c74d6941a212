#!/usr/bin/env bash
# Builds the host suite with g++'s undefined-behaviour sanitizer into
# build-ubsan/ (no benchmarks) and runs it there. A report ends the program
# that made it, which fails the test. Reports also go to files, and any file
# fails the run: a report from a program that a test starts (the service,
# tesserin-render, a death test's child) would otherwise show only as an exit
# status, which the test may expect for other reasons.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-ubsan -DTESSERIN_SANITIZE_UNDEFINED=ON -DTESSERIN_BUILD_BENCHMARKS=OFF \
  -DTESSERIN_WERROR=ON >/dev/null
cmake --build build-ubsan -j "$(nproc)"

reports="$PWD/build-ubsan/ubsan-reports"
rm -rf "$reports"
mkdir -p "$reports"
export UBSAN_OPTIONS="print_stacktrace=1:log_path=$reports/report"
status=0
(cd build-ubsan && ctest --output-on-failure -j "$(nproc)") || status=$?
if compgen -G "$reports/report*" >/dev/null; then
  cat "$reports"/report*
  echo "The undefined-behaviour sanitizer reported the above (kept in $reports)"
  status=1
fi
exit "$status"
