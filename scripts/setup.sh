#!/usr/bin/env bash
# Fresh machine to working service: installs what is needed, then builds.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
echo "Built: build/bin/tesserin"
