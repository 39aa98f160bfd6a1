#!/usr/bin/env bash
# Installs what is missing, builds the programs and the tests (not the
# benchmarks), and runs every test on the offscreen platform.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
cd "${BUILD_DIR:-build}"
if QT_QPA_PLATFORM=offscreen ctest -j "$(nproc)" --output-on-failure; then
  exit 0
else
  rc=$?
fi
# The failing cases last, where a shortened log still shows them: each failed
# case's name with the lines that say what it expected.
log=Testing/Temporary/LastTest.log
if [ -f "$log" ]; then
  echo
  echo "=== failing cases ==="
  grep -v "does not support" "$log" | grep -B12 -E '^\[  FAILED  \] [A-Za-z]' | grep -vE '^\[       OK|^\[ RUN' | head -200 || true
fi
exit "$rc"
