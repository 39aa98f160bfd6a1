#!/usr/bin/env bash
# Installs what is missing, builds the programs and the tests (not the
# benchmarks), and runs every test on the offscreen platform.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
cd "${BUILD_DIR:-build}"
QT_QPA_PLATFORM=offscreen ctest -j "$(nproc)" --output-on-failure
