#!/usr/bin/env bash
# Installs what is missing, builds, fuzzes the service's port for a bounded
# time, and runs every test; ends with CTest's summary.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
scripts/fuzz.sh 45
cd build
ctest --output-on-failure -j "$(nproc)"
