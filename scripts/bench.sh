#!/usr/bin/env bash
# Builds and runs every benchmark program (build/bin/bench_*), one after the other.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
BUILD=${BUILD_DIR:-build}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
# The build's engine root with a lock folder of its own, and the template
# database the benchmarks copy.
export FIREBIRD="$(pwd)/$BUILD/firebird" FIREBIRD_LOCK="$(pwd)/$BUILD/testdata/lock"
export QEL_TEMPLATE_DB="$(pwd)/$BUILD/template/VENDAS.FDB"
"$BUILD/bin/dbcreate" --template "$QEL_TEMPLATE_DB" >/dev/null
for bench in "$BUILD"/bin/bench_*; do
  [ -x "$bench" ] || continue
  echo "== $(basename "$bench")"
  "$bench" "$@"
done
