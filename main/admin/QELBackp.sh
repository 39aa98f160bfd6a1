#!/bin/sh
# The backup of the database, run by the backup screen in place of the shop's
# QELBackp.bat, with the batch file's two arguments:
#
#   QELBackp.sh <database> <backup file>
#
# <database> is a file (the embedded engine) or server/port:file; the backup
# is written by Firebird's own gbak (never a copy of an open file), first
# under a temporary name, and moved onto <backup file> only when gbak
# succeeded: a failed backup leaves no file behind.
#
# Settings (environment): QEL_DB_USER (default SYSDBA), QEL_DB_PASSWORD
# (default: the one of qel.secrets beside this script), QEL_GBAK (default: gbak
# on the PATH).
db=$1
target=$2
if [ -z "$db" ] || [ -z "$target" ]; then
  echo "usage: QELBackp.sh <database> <backup file>" >&2
  exit 2
fi
GBAK=${QEL_GBAK:-gbak}
# The password travels in the environment, never on a command line.
ISC_USER=${QEL_DB_USER:-SYSDBA}
ISC_PASSWORD=${QEL_DB_PASSWORD:-}
secrets="$(dirname "$0")/qel.secrets"
if [ -z "$ISC_PASSWORD" ] && [ -f "$secrets" ]; then
  # The file as scripts/server.sh writes it and an editor may save it: a
  # byte-order mark first, lines ended by LF, CR LF or CR alone, blanks and
  # tabs an editor left at the end of the value, a value between quotes ("").
  # Read byte by byte (the C locale), as the programs read it: in a UTF-8
  # locale [[:blank:]] would also take an ideographic or em space that ends
  # the password.
  bom=$(printf '\357\273\277')
  ISC_PASSWORD=$(LC_ALL=C tr '\r' '\n' < "$secrets" | LC_ALL=C sed -n "1s/^$bom//; s/^QEL_DB_PASSWORD=//p" |
    head -n 1 | LC_ALL=C sed 's/[ 	]*$//; /^".*"$/{s/^"//; s/"$//; s/""/"/g;}')
fi
export ISC_USER ISC_PASSWORD
# A backup holds every sale, customer and password hash: readable by the
# programs' user only.
umask 077
partial="$target.partial.$$"
trap 'rm -f "$partial"' EXIT INT TERM
if ! "$GBAK" -b -g "$db" "$partial"; then
  echo "gbak failed backing up $db" >&2
  exit 1
fi
chmod 600 "$partial" || exit 1
mv -f "$partial" "$target" || exit 1
exit 0
