#!/usr/bin/env bash
# Builds and runs the benchmarks on both engines. PostgreSQL runs in a cluster of
# its own with the server's default durability (every commit flushed to disk).
# TRAMIQ_BANCO_DATOS=folder keeps the cluster and the generated data sets there
# for the next run; without it they are made afresh in /tmp and removed.
# Arguments go to the benchmark program (e.g. --benchmark_filter=capturas).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/instala-dependencias.sh
dpkg-query -W libbenchmark-dev >/dev/null 2>&1 || apt-get install -y -qq --no-install-recommends libbenchmark-dev
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-bench -j"$(nproc)" --target tramiq_bench

bin=/usr/lib/postgresql/15/bin
as_pg() {
  if [ "$(id -u)" = 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}
datos=${TRAMIQ_BANCO_DATOS:-}
if [ -n "$datos" ]; then
  mkdir -p "$datos"
  datos=$(cd "$datos" && pwd)
  pg=$datos/pg
else
  pg=$(mktemp -d /tmp/tmqpg-banco.XXXXXX)
fi
if [ ! -f "$pg/data/PG_VERSION" ]; then
  mkdir -p "$pg/sock"
  chmod 755 "$pg"
  if [ "$(id -u)" = 0 ]; then chown -R postgres:postgres "$pg"; fi
  as_pg "$bin/initdb" -D "$pg/data" -U postgres -A trust -E UTF8 --locale=C.UTF-8 >"$pg/initdb.log"
fi
# A cluster already running from the kept folder is used as it is, and left running.
propio=0
if ! as_pg "$bin/pg_ctl" -D "$pg/data" status >/dev/null 2>&1; then
  as_pg "$bin/pg_ctl" -D "$pg/data" -l "$pg/server.log" -w -t 120 \
    -o "-c listen_addresses='' -c unix_socket_directories=$pg/sock -c max_connections=100 -c shared_buffers=1GB" start >/dev/null
  propio=1
fi
para() {
  if [ "$propio" = 1 ]; then as_pg "$bin/pg_ctl" -D "$pg/data" -m fast stop >/dev/null; fi
  if [ -z "$datos" ]; then rm -rf "$pg"; fi
}
trap para EXIT
as_pg "$bin/psql" -h "$pg/sock" -U postgres -Atc "SELECT 1 FROM pg_database WHERE datname = 'tramiq'" postgres | grep -q 1 \
  || as_pg "$bin/createdb" -h "$pg/sock" -U postgres tramiq
echo "PostgreSQL: fsync $(as_pg "$bin/psql" -h "$pg/sock" -U postgres -Atc 'SHOW fsync' tramiq)," \
  "synchronous_commit $(as_pg "$bin/psql" -h "$pg/sock" -U postgres -Atc 'SHOW synchronous_commit' tramiq)," \
  "shared_buffers $(as_pg "$bin/psql" -h "$pg/sock" -U postgres -Atc 'SHOW shared_buffers' tramiq)"
TRAMIQ_PG_HOST=$pg/sock build-bench/bin/tramiq_bench "$@"
