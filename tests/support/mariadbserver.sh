#!/usr/bin/env bash
# Starts or stops the throw-away MariaDB server of a test run.
#   mariadbserver.sh start DIR    new data directory in DIR, listening on the Unix socket DIR/sock only
#   mariadbserver.sh stop DIR     stops it and removes DIR
# The server listens on no TCP port, so runs on one machine cannot collide. Its user "gleaner" has
# no password and every privilege, which it may grant (a test makes a user that only reads); text
# is utf8mb4 throughout, as the sample rows are Chinese.
# As root the server runs as the "mysql" system user.
set -euo pipefail

action=$1
dir=$2
socket=$dir/sock

as_server_user() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u mysql -- "$@"; else "$@"; fi
}

client() {
  mariadb --no-defaults --socket="$socket" --user=root "$@"
}

case "$action" in
  start)
    if [ -d "$dir" ]; then "$0" stop "$dir" || true; fi
    mkdir -p "$dir"
    [ "$(id -u)" -eq 0 ] && chown mysql: "$dir"
    as_server_user mariadb-install-db --no-defaults --datadir="$dir/data" --auth-root-authentication-method=normal \
      --skip-test-db >"$dir/install.log" 2>&1
    as_server_user mariadbd --no-defaults --datadir="$dir/data" --socket="$socket" --skip-networking \
      --pid-file="$dir/server.pid" --log-error="$dir/server.log" \
      --character-set-server=utf8mb4 --collation-server=utf8mb4_general_ci \
      --innodb-flush-log-at-trx-commit=0 --innodb-buffer-pool-size=64M --sync-binlog=0 \
      </dev/null >/dev/null 2>&1 &
    for _ in $(seq 1 300); do
      mariadb-admin --no-defaults --socket="$socket" --user=root ping >/dev/null 2>&1 && break
      sleep 0.1
    done
    mariadb-admin --no-defaults --socket="$socket" --user=root ping >/dev/null 2>&1 \
      || { echo "MariaDB did not start:" >&2; tail -n 20 "$dir/server.log" >&2; exit 1; }
    client -e "create user gleaner@localhost; grant all on *.* to gleaner@localhost with grant option; create database gleaner_test"
    ;;
  stop)
    if [ -f "$dir/server.pid" ]; then
      pid=$(cat "$dir/server.pid")
      kill "$pid" 2>/dev/null || true
      for _ in $(seq 1 300); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
      done
    fi
    rm -rf "$dir"
    ;;
  *)
    echo "usage: mariadbserver.sh start|stop DIR" >&2
    exit 2
    ;;
esac
