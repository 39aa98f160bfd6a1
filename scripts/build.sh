#!/usr/bin/env bash
# Installs what is missing and builds the project:
#   scripts/build.sh [target ...]   (no target: the programs and the tests)
# BUILD_DIR: the build folder (default build/); BUILD_TYPE: Debug (default,
# the tests' build) or Release (the optimised programs and benchmarks).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
BUILD=${BUILD_DIR:-build}
TYPE=${BUILD_TYPE:-Debug}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE="$TYPE" >/dev/null
if [ $# -gt 0 ]; then
  cmake --build "$BUILD" -j "$(nproc)" --target "$@"
else
  cmake --build "$BUILD" -j "$(nproc)"
fi
