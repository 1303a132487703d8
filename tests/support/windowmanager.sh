#!/usr/bin/env bash
# Starts or stops the virtual display of a test run with a real window manager on it.
#   windowmanager.sh start DIR   Xvfb (one 1600 x 1000 screen) on a free display number, and
#                                openbox managing it; DIR/display holds the display's name (":N")
#   windowmanager.sh stop DIR    stops both and removes DIR
# Neither listens on TCP. Each outlives its start by at most half an hour, so that a run that
# never gets to stop them leaves nothing running for long; openbox reads the system's settings
# only, never those in a home folder.
set -euo pipefail

action=$1
dir=$2
lifetime=1800

# Waits up to $1 seconds for the rest of the arguments, a command, to succeed.
wait_for() {
  local tenths=$(($1 * 10))
  shift
  until "$@" >/dev/null 2>&1; do
    tenths=$((tenths - 1))
    [ "$tenths" -gt 0 ] || return 1
    sleep 0.1
  done
}

managed() {
  xprop -display "$1" -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'
}

stop_process() {
  local file=$1 pid
  [ -f "$file" ] || return 0
  pid=$(cat "$file")
  kill "$pid" 2>/dev/null || return 0
  wait_for 10 sh -c "! kill -0 $pid" || kill -KILL "$pid" 2>/dev/null || true
}

case "$action" in
  start)
    if [ -d "$dir" ]; then "$0" stop "$dir"; fi
    mkdir -p "$dir"
    # Xvfb takes the first free display number and writes it to the descriptor it is given.
    timeout "$lifetime" Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp \
      3>"$dir/display-number" >"$dir/xvfb.log" 2>&1 &
    echo $! >"$dir/xvfb.pid"
    if ! wait_for 20 test -s "$dir/display-number"; then
      cat "$dir/xvfb.log" >&2
      "$0" stop "$dir"
      exit 1
    fi
    display=":$(tr -d '[:space:]' <"$dir/display-number")"
    XDG_CONFIG_HOME=$dir/config XDG_CACHE_HOME=$dir/cache XDG_DATA_HOME=$dir/data \
      DISPLAY=$display timeout "$lifetime" openbox --sm-disable >"$dir/openbox.log" 2>&1 &
    echo $! >"$dir/openbox.pid"
    if ! wait_for 20 managed "$display"; then
      cat "$dir/openbox.log" >&2
      "$0" stop "$dir"
      exit 1
    fi
    echo "$display" >"$dir/display"
    ;;
  stop)
    stop_process "$dir/openbox.pid"
    stop_process "$dir/xvfb.pid"
    rm -rf "$dir"
    ;;
  *)
    echo "usage: windowmanager.sh start|stop DIR" >&2
    exit 2
    ;;
esac
