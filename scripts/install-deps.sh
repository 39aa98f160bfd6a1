#!/usr/bin/env bash
# Installs, with apt-get, only the Debian packages this project needs and lacks.
set -euo pipefail

PACKAGES=(
  g++ cmake ninja-build ccache mold pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-serialport-dev qt6-qpa-plugins qt6-charts-dev libqt6opengl6-dev
  libqt6sql6-odbc libqt6test6
  firebird3.0-server-core libfbclient2 firebird-dev firebird3.0-utils firebird3.0-server
  googletest libgtest-dev libgmock-dev
  poppler-utils
  # The tests that live a register's next morning move the clock of their own
  # process with it.
  libfaketime
  libsodium-dev
  # The keyboard's lock indicators are read from the X server, and the
  # windows' owners are told to its window manager.
  libx11-dev libxcb1-dev
  # The NFC-e certificate files (PKCS#12) are read with OpenSSL.
  libssl-dev
  # The fonts the programs draw the system's Windows families with, and Qt's
  # own texts in Portuguese.
  fonts-liberation2 fonts-dejavu-core qt6-translations-l10n
  # The real display of the window checks: a virtual X server, a small
  # window manager, and the input a person gives (keys and clicks).
  xvfb openbox x11-utils xdotool
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q

# firebird3.0-server is here for /usr/sbin/firebird, which scripts/server.sh
# runs as the project's private server: its system service is never started.
new_server=""
if [[ " ${missing[*]} " == *" firebird3.0-server "* ]]; then new_server=1; fi
policy=""
if [ -n "$new_server" ] && [ ! -e /usr/sbin/policy-rc.d ]; then
  printf '#!/bin/sh\nexit 101\n' | $SUDO tee /usr/sbin/policy-rc.d >/dev/null
  $SUDO chmod +x /usr/sbin/policy-rc.d
  policy=1
fi
status=0
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}" || status=$?
if [ -n "$policy" ]; then $SUDO rm -f /usr/sbin/policy-rc.d; fi
if [ -n "$new_server" ] && [ -d /run/systemd/system ]; then
  $SUDO systemctl disable --now firebird3.0.service >/dev/null 2>&1 || true
fi
exit $status
