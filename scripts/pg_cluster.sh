#!/usr/bin/env bash
# Starts or stops a throwaway PostgreSQL cluster for the tests: unix socket only,
# trust authentication, one database "tramiq" in which each test makes its own schema,
# and the workstations' login "tramiq_equipo", which may only use the data it is given.
# Its log names each line's session and transaction, as the benchmark's cluster does,
# so that the benchmark's floor for the captures also runs on it.
set -euo pipefail
action=$1
dir=$2
bin=/usr/lib/postgresql/15/bin
sock=$dir/sock

as_pg() {
  if [ "$(id -u)" = 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

case "$action" in
  start)
    if [ -f "$dir/data/postmaster.pid" ]; then
      as_pg "$bin/pg_ctl" -D "$dir/data" -m immediate stop >/dev/null 2>&1 || true
    fi
    rm -rf "$dir"
    mkdir -p "$dir/sock"
    chmod 755 "$dir"
    if [ "$(id -u)" = 0 ]; then chown -R postgres:postgres "$dir"; fi
    as_pg "$bin/initdb" -D "$dir/data" -U postgres -A trust -E UTF8 --locale=C.UTF-8 >"$dir/initdb.log" 2>&1 \
      || { cat "$dir/initdb.log"; exit 1; }
    as_pg "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
      -o "-c listen_addresses='' -c unix_socket_directories=$sock -c max_connections=300 -c timezone=Asia/Tokyo -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c log_line_prefix='%m [%p] %v '" start \
      || { cat "$dir/server.log"; exit 1; }
    as_pg "$bin/createdb" -h "$sock" -U postgres tramiq
    as_pg "$bin/psql" -h "$sock" -U postgres -d tramiq -X -q -v ON_ERROR_STOP=1 \
      -c "CREATE ROLE tramiq_equipo LOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE" \
      -c "REVOKE CREATE ON SCHEMA public FROM PUBLIC"
    echo "PostgreSQL ready at $sock"
    ;;
  stop)
    if [ -f "$dir/data/postmaster.pid" ]; then
      as_pg "$bin/pg_ctl" -D "$dir/data" -m fast stop
    fi
    rm -rf "$dir"
    ;;
  *) echo "usage: $0 start|stop DIR" >&2; exit 2 ;;
esac
