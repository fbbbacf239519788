#!/bin/bash
# Builds the game (Release), generates its content, profiles the hardware on
# the first run and starts the game from its folder.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/packages.sh
ostv_install_missing

cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DOSTV_TESTS=OFF -DOSTV_BENCH=OFF
# The build also runs the content generator (fonts, images, sounds, music into base/).
cmake --build build-release -j"$ostv_jobs"

data="${XDG_DATA_HOME:-}"
case "$data" in
    /*) ;;
    *) data="$HOME/.local/share" ;;
esac
if [ ! -f "$data/ostvallenmir/defaults.cfg" ]; then
    ./build-release/calibrix
fi

# From the game's folder, which holds base/.
exec ./build-release/ostvallenmir-release
