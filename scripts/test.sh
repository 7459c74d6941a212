#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the target-shape
# suite under qemu-ppc, a bounded fuzzing run of the service's port (both
# fuzz targets, 45 s in all), the host's suite built with the
# undefined-behaviour sanitizer, then the host's suite, so the run ends with
# the host's CTest summary.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/test-ppc.sh
scripts/build.sh
scripts/fuzz.sh 45 all
scripts/test-ubsan.sh
cd build
ctest --output-on-failure -j "$(nproc)"
