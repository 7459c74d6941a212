#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: first the target-shape
# suite under qemu-ppc, then the host's, so the run ends with the host's CTest
# summary.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/test-ppc.sh
scripts/build.sh
cd build
ctest --output-on-failure -j "$(nproc)"
