#!/usr/bin/env bash
# Installs what is missing, builds, prepares a program folder with its qel.ini
# and an embedded database, and starts BORVANTE.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$(pwd)
bash scripts/install-deps.sh
BUILD=${BUILD_DIR:-build}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build "$BUILD" -j "$(nproc)"

# The program folder: the programs, the engine root, qel.ini and the database.
APP=${QEL_RUN_DIR:-$ROOT/run}
mkdir -p "$APP/DADOS"
for p in borvante trevandil ostrelvin; do ln -sf "$ROOT/$BUILD/bin/$p" "$APP/$p"; done
ln -sfn "$ROOT/$BUILD/firebird" "$APP/firebird"
mkdir -p "$ROOT/$BUILD/bin/Rpt"
ln -sfn "$ROOT/$BUILD/bin/Rpt" "$APP/Rpt"   # the report definitions
if [ ! -f "$APP/qel.ini" ]; then
  # Line 1: where the database is; line 2: this computer's register.
  printf '%s\r\nCaixa:1\r\nBanco:fire\r\n' "$APP/DADOS" > "$APP/qel.ini"
fi
if [ ! -f "$APP/DADOS/VENDAS.FDB" ]; then
  echo "Creating the database $APP/DADOS/VENDAS.FDB"
  FIREBIRD="$ROOT/$BUILD/firebird" "$ROOT/$BUILD/bin/dbcreate" "$APP/DADOS/VENDAS.FDB" >/dev/null
fi
export FIREBIRD="$ROOT/$BUILD/firebird"
export QEL_APP_PATH="$APP"
exec "$APP/borvante" "$@"
