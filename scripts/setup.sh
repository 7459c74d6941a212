#!/usr/bin/env bash
# Fresh machine to working service: installs what is needed, builds, and
# renders the first page of the sample document through the service.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
build/bin/tesserin-render -o build/sample.png samples/sample.pdf
echo "Built: build/bin/tesserin, build/bin/tesserin-render"
echo "Rendered page 1 of samples/sample.pdf to build/sample.png"
