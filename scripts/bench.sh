#!/usr/bin/env bash
# Builds the benchmark programs optimised (in build-release/, beside the
# optimised programs of scripts/run.sh) and runs them one after the other.
set -euo pipefail
cd "$(dirname "$0")/.."
export BUILD_DIR=${BUILD_DIR:-build-release}
BUILD_TYPE=Release bash scripts/build.sh benchmarks dbcreate
BUILD=$BUILD_DIR
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
# The build's engine root with a lock folder of its own, and the template
# database the benchmarks copy.
mkdir -p "$BUILD/testdata/lock"
export FIREBIRD="$(pwd)/$BUILD/firebird" FIREBIRD_LOCK="$(pwd)/$BUILD/testdata/lock"
export QEL_TEMPLATE_DB="$(pwd)/$BUILD/template/VENDAS.FDB"
"$BUILD/bin/dbcreate" --template "$QEL_TEMPLATE_DB" >/dev/null
for bench in "$BUILD"/bin/bench_*; do
  [ -x "$bench" ] || continue
  echo "== $(basename "$bench")"
  "$bench" "$@"
done
