#!/usr/bin/env bash
# Runs a program on the virtual display that windowmanager.sh started in DIR.
#   ondisplay.sh DIR PROGRAM [ARGUMENTS...]
set -euo pipefail
DISPLAY=$(cat "$1/display")
export DISPLAY
shift
exec "$@"
