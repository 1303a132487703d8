#!/usr/bin/env bash
# Starts or stops the throw-away PostgreSQL server of a test run.
#   pgserver.sh start DIR    new cluster in DIR, listening on a Unix socket in DIR only
#   pgserver.sh stop DIR     stops it and removes DIR
# The server listens on no TCP port, so runs on one machine cannot collide. PostgreSQL refuses to
# run as root; as root the server runs as the "postgres" system user.
set -euo pipefail

action=$1
dir=$2
port=55432
bindir=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
[ -x "$bindir/initdb" ] || { echo "PostgreSQL server binaries not found" >&2; exit 1; }

as_server_user() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

case "$action" in
  start)
    if [ -d "$dir" ]; then "$0" stop "$dir" || true; fi
    mkdir -p "$dir"
    [ "$(id -u)" -eq 0 ] && chown postgres: "$dir"
    as_server_user "$bindir/initdb" -D "$dir/data" -U gleaner --auth=trust -E UTF8 --locale=C.UTF-8 >"$dir/initdb.log"
    as_server_user "$bindir/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w \
      -o "-c listen_addresses='' -c unix_socket_directories='$dir' -p $port -c fsync=off" start >/dev/null
    as_server_user "$bindir/createdb" -h "$dir" -p $port -U gleaner gleaner_test
    ;;
  stop)
    if [ -f "$dir/data/postmaster.pid" ]; then
      as_server_user "$bindir/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null || true
    fi
    rm -rf "$dir"
    ;;
  *)
    echo "usage: pgserver.sh start|stop DIR" >&2
    exit 2
    ;;
esac
