#!/usr/bin/env bash
# The target's shape: builds the host layer and the message protocol for
# 32-bit big-endian PowerPC into build-ppc/ and runs their tests under qemu-ppc.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-ppc -DCMAKE_TOOLCHAIN_FILE=cmake/powerpc-linux-gnu.cmake \
  -DTESSERIN_HOST_LAYER_ONLY=ON -DTESSERIN_WERROR=ON >/dev/null
cmake --build build-ppc -j "$(nproc)"
cd build-ppc
ctest --output-on-failure -j "$(nproc)"
