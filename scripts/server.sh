#!/usr/bin/env bash
# The private Firebird server of a program folder: Debian's /usr/sbin/firebird
# (package firebird3.0-server) run by this user, never as a system service,
# from its own root, configuration, port, lock folder and security database
# under the program folder, listening on the loopback address only.
#
#   scripts/server.sh start|stop|status
#
# Settings (environment):
#   QEL_RUN_DIR       the program folder (default: run/ beside scripts/)
#   QEL_DB_PORT       the server's port (default 3051)
#   QEL_DB_PASSWORD   SYSDBA's password, set when the security database is
#                     created at the first start (default: a random one)
#   QEL_CHECKOUT_DB_USER  the account of the checkout connections, made with
#                     SYSDBA's rights when the security database is created
#   QEL_CHECKOUT_DB_PASSWORD  its password (default: QEL_DB_PASSWORD when
#                     given, otherwise a random one)
#   QEL_DB_DIRS       further folders, separated by ";", whose databases the
#                     server opens; it refuses any other path than these and
#                     the program folder
#   QEL_SERVER_USER   the account the server runs as when root starts it
#                     (default: firebird, the account of Debian's package)
#
# The first start writes the two passwords into <program folder>/qel.secrets
# (mode 0600), where the programs and the backup script read them. A password
# is kept exactly as given: SYSDBA is made from UTF-8 text, as the programs
# send it, and nothing is trimmed. One that no program could send back (a line
# break or another control character other than the tab, text that is not
# UTF-8, more than the 127 bytes Firebird takes) is refused, saying why,
# before anything is made.
#
# qel.secrets: UTF-8 text (a byte-order mark before the first key is allowed),
# one KEY=value a line; a line ends with LF, CR LF or CR alone, whichever an
# editor saved. The value runs from the first "=" to the line's end, less the
# blanks and tabs at its end, which an editor may leave. A value that begins
# or ends with a blank or a tab, or begins with a double quote, is written
# between double quotes, a quote inside it doubled ("" for "): the quotes are
# not part of it, and what stands between them is, blanks and tabs included.
# Every reader (common/Secrets.cpp, main/admin/QELBackp.sh) reads it so.
#
# Started by root, the server runs as QEL_SERVER_USER, never as root: its root
# folder becomes that account's (mode 0700), and the databases of the program
# folder, with the folders that hold them, are given to its group (a folder
# keeps the group for the files made in it later, such as a restored
# database). The databases of QEL_DB_DIRS must be open to that account by
# their owner. When the account is missing, or cannot reach the program
# folder, the server runs as root and says so.
set -euo pipefail
# Builtins where a program would do: the tests start and kill servers by
# the hundred, and each program run costs a process.
case "$0" in
  */*) cd "${0%/*}/.." ;;
  *) cd .. ;;
esac
ROOT=$PWD
APP=${QEL_RUN_DIR:-$ROOT/run}
PORT=${QEL_DB_PORT:-3051}
ACCOUNT=${QEL_CHECKOUT_DB_USER:-ypvfjx}
SECRETS="$APP/qel.secrets"
SERVER=/usr/sbin/firebird
SYSTEM=/usr/lib/x86_64-linux-gnu/firebird/3.0
HOME_DIR="$APP/server"
PIDFILE="$HOME_DIR/firebird.pid"

# The server and the tools that prepare it read their configuration from this
# root (the system's plugins and character sets), keep their lock files and
# sort files in it, and know only its security database.
engine_env() {
  export FIREBIRD="$HOME_DIR" FIREBIRD_LOCK="$HOME_DIR/lock" FIREBIRD_TMP="$HOME_DIR/tmp"
  unset ISC_USER ISC_PASSWORD
}

running_pid() {
  [ -f "$PIDFILE" ] || return 1
  local pid=""
  read -r pid < "$PIDFILE" || true
  [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null && [ "$(readlink "/proc/$pid/exe" 2>/dev/null)" = "$SERVER" ] || return 1
  echo "$pid"
}

# A random password of 24 letters and digits.
new_password() {
  local p=""
  while [ ${#p} -lt 24 ]; do
    p+=$(head -c 48 /dev/urandom | base64 | tr -dc 'A-Za-z0-9')
  done
  echo "${p:0:24}"
}

listening() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }

# Why the password of the setting $1 cannot be kept; nothing when it can.
password_problem() {
  local name=$1 value=${!1:-}
  [ -n "$value" ] || return 0
  case "$value" in
    *$'\n'* | *$'\r'*)
      echo "$name holds a line break: qel.secrets keeps one password a line, so no program could read it back. Choose a password without line breaks."
      return ;;
  esac
  if ! printf '%s' "$value" | iconv -f UTF-8 -t UTF-8 >/dev/null 2>&1; then
    echo "$name is not UTF-8 text: the programs send their passwords as UTF-8, so none could log in with it. Choose a password of UTF-8 text."
    return
  fi
  local without_tabs=${value//$'\t'/}
  if [[ "$without_tabs" == *[[:cntrl:]]* ]]; then
    echo "$name holds a control character: no program could be given it. Choose a password of letters, digits, signs, blanks or tabs."
    return
  fi
  # Firebird 3 logs in with at most 127 bytes of password (a longer one is
  # refused at each login, and one of 200 brings its server down).
  local bytes
  bytes=$(printf '%s' "$value" | wc -c)
  if [ "$bytes" -gt 127 ]; then
    echo "$name is $bytes bytes long: Firebird logs in with passwords of at most 127 bytes of UTF-8 (an accented letter takes 2). Choose a shorter password."
  fi
}

# A value of qel.secrets as the file keeps it (see the header).
secret_value() {
  local v=$1
  if [[ "$v" == [$' \t\"']* || "$v" == *[$' \t'] ]]; then
    printf '"%s"' "${v//\"/\"\"}"
  else
    printf '%s' "$v"
  fi
}

# Started by root: the command that runs the server as its account (empty:
# as root), after giving that account its root folder and the databases of
# the program folder.
server_account() {
  AS_ACCOUNT=()
  [ "$EUID" -eq 0 ] || return 0
  local user=${QEL_SERVER_USER:-firebird}
  if [ "$user" = root ]; then
    return 0
  fi
  local uid gid
  if ! uid=$(id -u "$user" 2>/dev/null); then
    if [ -n "${QEL_SERVER_USER:-}" ]; then
      echo "QEL_SERVER_USER names no account of this computer: $user" >&2
      exit 1
    fi
    echo "No account $user on this computer (set QEL_SERVER_USER): the Firebird server runs as root" >&2
    return 0
  fi
  gid=$(id -g "$user")
  local as=(setpriv --reuid="$uid" --regid="$gid" --init-groups --inh-caps=-all --bounding-set=-all)
  chown -R "$uid:$gid" "$HOME_DIR"
  chmod 700 "$HOME_DIR"
  if ! "${as[@]}" test -r "$HOME_DIR/firebird.conf" -a -w "$HOME_DIR/lock" 2>/dev/null; then
    echo "The account $user cannot reach $HOME_DIR: the Firebird server runs as root" >&2
    return 0
  fi
  local file folder
  while IFS= read -r -d '' file; do
    folder=$(dirname "$file")
    chgrp "$gid" "$file" "$folder"
    chmod g+rw "$file"
    chmod g+xs "$folder"
  done < <(find "$APP" -path "$HOME_DIR" -prune -o -type f -iname '*.fdb' -print0)
  AS_ACCOUNT=("${as[@]}")
}

prepare_root() {
  mkdir -p "$HOME_DIR/lock" "$HOME_DIR/tmp" "$HOME_DIR/intl"
  # The character sets are found below the root (and not through a link).
  for f in plugins.conf intl/libfbintl.so intl/fbintl.conf; do
    [ -e "$HOME_DIR/$f" ] || cp -L "$SYSTEM/$f" "$HOME_DIR/$f"
  done
  local access="$APP"
  [ -z "${QEL_DB_DIRS:-}" ] || access="$access;$QEL_DB_DIRS"
  cat > "$HOME_DIR/firebird.conf" <<EOF
# Written by scripts/server.sh at each start.
DatabaseAccess = Restrict $access
ServerMode = Super
RemoteBindAddress = 127.0.0.1
RemoteServicePort = $PORT
SecurityDatabase = $HOME_DIR/security3.fdb
AuthServer = Srp
UserManager = Srp
UdfAccess = None
EOF
  if [ ! -f "$HOME_DIR/security3.fdb" ]; then
    # This installation's own passwords, unless the settings give them (checked
    # by start before anything was made).
    local password=${QEL_DB_PASSWORD:-$(new_password)}
    # The checkout account's, as the programs read it: its own setting, else
    # the one SYSDBA's setting gives, else a random one of its own.
    local checkout=${QEL_CHECKOUT_DB_PASSWORD:-${QEL_DB_PASSWORD:-$(new_password)}}
    local quoted=${password//\'/\'\'}
    local checkout_quoted=${checkout//\'/\'\'}
    local account=""
    if [ "${ACCOUNT^^}" != SYSDBA ]; then
      account="CREATE USER $ACCOUNT PASSWORD '$checkout_quoted' USING PLUGIN Srp;
CREATE GLOBAL MAPPING QEL_CHECKOUT USING PLUGIN Srp FROM USER $ACCOUNT TO USER SYSDBA;"
    fi
    local out
    if ! out=$(engine_env; isql-fb -q -ch UTF8 -user SYSDBA 2>&1 <<EOF
CREATE DATABASE '$HOME_DIR/security3.fdb';
CREATE USER SYSDBA PASSWORD '$quoted' USING PLUGIN Srp;
COMMIT;
$account
COMMIT;
EOF
    ) || [ -n "$out" ]; then
      rm -f "$HOME_DIR/security3.fdb"
      echo "Could not create the security database: $out" >&2
      exit 1
    fi
    (umask 077; printf 'QEL_DB_PASSWORD=%s\nQEL_CHECKOUT_DB_PASSWORD=%s\n' "$(secret_value "$password")" \
      "$(secret_value "$checkout")" > "$SECRETS.new")
    chmod 600 "$SECRETS.new"
    mv -f "$SECRETS.new" "$SECRETS"
  fi
}

start() {
  if pid=$(running_pid); then
    echo "Firebird server already running: 127.0.0.1/$PORT (pid $pid)"
    return 0
  fi
  [ -x "$SERVER" ] || { echo "$SERVER is missing: run scripts/install-deps.sh (package firebird3.0-server)" >&2; exit 1; }
  if [ ! -f "$HOME_DIR/security3.fdb" ]; then
    # The passwords a new security database is made with, checked before anything is made.
    local name problem
    for name in QEL_DB_PASSWORD QEL_CHECKOUT_DB_PASSWORD; do
      problem=$(password_problem "$name")
      if [ -n "$problem" ]; then
        echo "The Firebird server was not prepared: $problem" >&2
        exit 1
      fi
    done
    if [ "${ACCOUNT^^}" != SYSDBA ] && ! [[ "$ACCOUNT" =~ ^[A-Za-z][A-Za-z0-9_]{0,30}$ ]]; then
      echo "The Firebird server was not prepared: QEL_CHECKOUT_DB_USER must be a name of letters, digits and _ beginning with a letter (at most 31)" >&2
      exit 1
    fi
  fi
  if listening "$PORT"; then
    echo "Port $PORT is taken by another program: choose another with QEL_DB_PORT" >&2
    exit 1
  fi
  prepare_root
  server_account
  (
    engine_env
    cd "$HOME_DIR"
    exec setsid "${AS_ACCOUNT[@]}" "$SERVER" </dev/null >>"$HOME_DIR/server.out" 2>&1
  ) &
  local started=$!
  echo "$started" > "$PIDFILE"
  # Until it listens or ends: a busy machine may take long to start it.
  local tries
  for ((tries = 0; tries < 1200; tries++)); do
    if listening "$PORT"; then
      echo "Firebird server running: 127.0.0.1/$PORT (pid $started)"
      return 0
    fi
    kill -0 "$started" 2>/dev/null || break
    sleep 0.1
  done
  echo "The Firebird server did not start; see $HOME_DIR/server.out" >&2
  exit 1
}

stop() {
  local pid
  if ! pid=$(running_pid); then
    rm -f "$PIDFILE"
    echo "Firebird server not running"
    return 0
  fi
  kill -TERM "$pid"
  local tries
  for ((tries = 0; tries < 100; tries++)); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then
    kill -KILL "$pid"
  fi
  rm -f "$PIDFILE"
  echo "Firebird server stopped"
}

status() {
  local pid
  if pid=$(running_pid) && listening "$PORT"; then
    echo "Firebird server running: 127.0.0.1/$PORT (pid $pid), root $HOME_DIR"
    return 0
  fi
  echo "Firebird server not running"
  return 3
}

case "${1:-}" in
  start) start ;;
  stop) stop ;;
  status) status ;;
  *) echo "usage: $0 start|stop|status" >&2; exit 2 ;;
esac
