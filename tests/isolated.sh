#!/bin/sh
# Runs one test program with a fresh per-user folder of its own.
home=$(mktemp -d "${TMPDIR:-/tmp}/ostv-test.XXXXXX") || exit 1
XDG_DATA_HOME=$home
export XDG_DATA_HOME
"$@"
rc=$?
rm -rf "$home"
exit $rc
