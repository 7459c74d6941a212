#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the target-shape
# suite under qemu-ppc, a bounded fuzzing run of the service's port (both
# fuzz targets, 45 s in all), then the host's suite, so the run ends with the
# host's CTest summary.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/test-ppc.sh
scripts/build.sh
scripts/fuzz.sh 45 all
cd build
ctest --output-on-failure -j "$(nproc)"
