#!/usr/bin/env bash
# Installs everything the build, the tests and the benchmarks need on Debian 12,
# through apt-get. Does nothing when all of it is installed already.
set -euo pipefail

packages=(
  g++ cmake make pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libpng-dev
  valgrind                 # leak checks of the tests; its memcheck.h client requests
  libreoffice-core-nogui   # ships the PDF library as libpdfiumlo.so
  # The target-shape build: cross compiler, user-mode emulator, and the
  # GoogleTest sources that it builds for the target.
  g++-powerpc-linux-gnu qemu-user googletest
  fonts-liberation2 fonts-freefont-ttf python3 python3-fonttools   # font-folder tests
  clang-14 libclang-rt-14-dev llvm-14   # the fuzz target: libFuzzer, sanitizers, symbolizer
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q '^install ok installed$'; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
