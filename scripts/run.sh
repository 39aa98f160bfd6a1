#!/usr/bin/env bash
# Installs what is missing, builds, prepares the program folder (qel.ini, the
# database, the private Firebird server) and starts a program:
#   scripts/run.sh [borvante|trevandil|ostrelvin] [arguments]   (default borvante)
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$(pwd)

PROGRAM=borvante
case "${1:-}" in
  borvante|trevandil|ostrelvin) PROGRAM=$1; shift ;;
esac

# The programs are windows: they need a display.
if [ -z "${QT_QPA_PLATFORM:-}" ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: run under a desktop, under Xvfb (xvfb-run scripts/run.sh), or with QT_QPA_PLATFORM=offscreen (nothing shows)." >&2
  exit 1
fi

# The three programs and what they need, optimised, in a build folder of their
# own (the tests' build is another).
export BUILD_DIR=${BUILD_DIR:-build-release}
BUILD_TYPE=Release bash scripts/build.sh borvante trevandil ostrelvin dbcreate
BUILD=$BUILD_DIR

# The program folder: the programs, the engine root, qel.ini and the database.
APP=${QEL_RUN_DIR:-$ROOT/run}
export QEL_RUN_DIR="$APP"
mkdir -p "$APP/DADOS" "$APP/lock" "$APP/reci"   # reci: the receipt file (no writer creates it)
for p in borvante trevandil ostrelvin; do ln -sf "$ROOT/$BUILD/bin/$p" "$APP/$p"; done
ln -sf "$ROOT/$BUILD/bin/QELBackp.sh" "$APP/QELBackp.sh"   # the backup run on leaving (gbak)
ln -sfn "$ROOT/$BUILD/firebird" "$APP/firebird"
mkdir -p "$ROOT/$BUILD/bin/Rpt"
ln -sfn "$ROOT/$BUILD/bin/Rpt" "$APP/Rpt"   # the report definitions
# The templates of the fiscal settings files, from which the updater makes
# NFE/nfeConfig.ini, SAT/cfesatConfig.ini and NFCe/nfceConfig.ini at its start
# (the files it makes are this folder's own, never the build's).
for template in "$ROOT/$BUILD"/bin/*/*_novo.ini; do
  folder=$(basename "$(dirname "$template")")
  mkdir -p "$APP/$folder"
  ln -sf "$template" "$APP/$folder/$(basename "$template")"
done
# The schema steps and base tables the updater reads beside its program.
mkdir -p "$APP/database"
for part in sql steps; do ln -sfn "$ROOT/database/$part" "$APP/database/$part"; done
export FIREBIRD="$ROOT/$BUILD/firebird"
export FIREBIRD_LOCK="$APP/lock"            # this folder's own, for a database opened embedded
if [ ! -f "$APP/DADOS/VENDAS.FDB" ]; then
  bash scripts/server.sh stop >/dev/null   # a server of this folder must not hold an old file
  echo "Creating the database $APP/DADOS/VENDAS.FDB"
  "$ROOT/$BUILD/bin/dbcreate" "$APP/DADOS/VENDAS.FDB" >/dev/null
fi

# The three programs share the database through the private server, as a
# shop's computers share theirs.
bash scripts/server.sh start
LOCATION="127.0.0.1/${QEL_DB_PORT:-3051}:$APP/DADOS"
if [ ! -f "$APP/qel.ini" ]; then
  # Line 1: where the database is; line 2: this computer's register.
  printf '%s\r\nCaixa:1\r\nBanco:fire\r\n' "$LOCATION" > "$APP/qel.ini"
else
  # Line 1 moves to the server when it names this folder's database (plain or
  # through a server of another port); any other location is left as written.
  first=$(head -n 1 "$APP/qel.ini" | tr -d '\r')
  if [ "$first" = "$APP/DADOS" ] || [[ "$first" =~ ^127\.0\.0\.1/[0-9]+:"$APP/DADOS"$ ]]; then
    { printf '%s\r\n' "$LOCATION"; tail -n +2 "$APP/qel.ini"; } > "$APP/qel.ini.new"
    mv "$APP/qel.ini.new" "$APP/qel.ini"
  fi
fi
export QEL_APP_PATH="$APP"
exec "$APP/$PROGRAM" "$@"
