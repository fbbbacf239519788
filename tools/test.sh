#!/bin/bash
# Builds the game with its tests (sanitized debug build) and runs every test
# headless under CTest.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/packages.sh
ostv_install_missing

cmake -S . -B build-tests -DCMAKE_BUILD_TYPE=Debug -DOSTV_SANITIZE=ON
cmake --build build-tests -j"$ostv_jobs"
ctest --test-dir build-tests --output-on-failure -j"$ostv_jobs"
