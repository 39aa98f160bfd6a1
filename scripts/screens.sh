#!/usr/bin/env bash
# A picture of every screen in each of its states, as the layout test opens
# them (offscreen, one screen of 1366x768):
#   scripts/screens.sh [folder]   (default: screens-png/ at the project's root)
# BUILD_DIR: the build folder (default build/).
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$(pwd)
OUT=${1:-screens-png}
case "$OUT" in /*) ;; *) OUT="$ROOT/$OUT" ;; esac
mkdir -p "$OUT"
bash scripts/build.sh tst_main_screens tst_config_screens tst_updater_screens dbcreate
cd "${BUILD_DIR:-build}"
# ctest builds the template database first (the test's fixture); the layout
# test then writes one PNG per screen and state.
QEL_SCREENS_DIR="$OUT" ctest -R "_screens$" --output-on-failure
echo "Pictures in $OUT ($(ls "$OUT" | wc -l) files)"
