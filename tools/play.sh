#!/bin/bash
# Builds the game (Release), generates its content, profiles the hardware on
# the first run and starts the game from its folder.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/packages.sh
ostv_install_missing

cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DOSTV_TESTS=OFF -DOSTV_BENCH=OFF
cmake --build build-release -j"$ostv_jobs"

data="${XDG_DATA_HOME:-}"
case "$data" in
    /*) ;;
    *) data="$HOME/.local/share" ;;
esac
if [ ! -f "$data/ostvallenmir/defaults.cfg" ]; then
    ./build-release/calibrix
fi

if [ -x build-release/ostvallenmir-release ]; then
    exec ./build-release/ostvallenmir-release
fi
# No game program yet: the hardware profile is all there is to run.
exec ./build-release/calibrix
