#!/usr/bin/env bash
# Builds the programs and the tests with AddressSanitizer and
# UndefinedBehaviorSanitizer in a build folder of their own (build-sanitize/,
# or BUILD_DIR) and runs the tests on the offscreen platform:
#   scripts/sanitize.sh [ctest arguments]     (say -R tst_cash -j3)
# JOBS: the compiler runs of the build (default: one a core).
# A bad memory access or an undefined operation ends its test program with
# the sanitizer's report. Leaks are not looked for. The programs run some
# three times slower than in the tests' build: this is not part of
# scripts/test.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
BUILD=${BUILD_DIR:-build-sanitize}
SANITIZERS="-fsanitize=address,undefined"
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS="$SANITIZERS -fno-sanitize-recover=undefined -fno-omit-frame-pointer" \
  -DCMAKE_EXE_LINKER_FLAGS="$SANITIZERS" >/dev/null
cmake --build "$BUILD" -j "${JOBS:-$(nproc)}"
cd "$BUILD"
export ASAN_OPTIONS=detect_leaks=0
export UBSAN_OPTIONS=print_stacktrace=1
if [ $# -eq 0 ]; then set -- -j "$(nproc)"; fi
QT_QPA_PLATFORM=offscreen ctest --output-on-failure "$@"
