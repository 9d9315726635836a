#!/usr/bin/env bash
# Runs the benchmarks on both engines and prints one table at the end: each case
# with its floor beneath it, the median of its rounds and their spread, the ratio
# between them round by round, the machine's load and the time PostgreSQL waited
# for each flush of its log during the case. A round runs each case and right
# after it its floor, so both meet the machine as it is then. PostgreSQL runs in
# a cluster of its own with the server's default durability (every commit flushed
# to disk); the floor of its captures is pgbench running the statements the
# program sent for one capture (taken from the server's log) in one pipeline,
# as the program sends them, and pgbench's tpcb-like on that cluster is shown
# beneath as a reference.
#
#   scripts/banco.sh [--rapido] [--disco-ocupado] [Google Benchmark's options]
#
#   --rapido          every case on one data set of 100 000 matters, and shorter; no data set of
#                     10 000 or 1 000 000 matters is made (the run says what it leaves out; the
#                     README says what a first run and a later one cost)
#   --disco-ocupado   another process writes and flushes to the same disk during the whole run
#   e.g. --benchmark_filter=Capturas runs only the cases whose title matches, with their floors;
#   --benchmark_repetitions=n makes n rounds (3 by default).
#
# TRAMIQ_HILOS=n compiles with n jobs (all cores by default).
# TRAMIQ_BANCO_DATOS=folder keeps the cluster and the generated data sets there for
# the next run; without it they are made afresh in /tmp and removed.
set -euo pipefail
cd "$(dirname "$0")/.."

rapido=0
ocupado=0
argumentos=()
for a in "$@"; do
  case "$a" in
    --rapido) rapido=1 ;;
    --disco-ocupado) ocupado=1 ;;
    *) argumentos+=("$a") ;;
  esac
done

mkdir -p build-bench
bitacora=$PWD/build-bench/compilacion.log
echo "Compilando el banco de pruebas (bitácora: $bitacora)..."
if ! {
  bash scripts/instala-dependencias.sh
  dpkg-query -W libbenchmark-dev >/dev/null 2>&1 || apt-get install -y -qq --no-install-recommends libbenchmark-dev
  cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release
  cmake --build build-bench -j"${TRAMIQ_HILOS:-$(nproc)}" --target tramiq_bench
} >"$bitacora" 2>&1; then
  tail -n 40 "$bitacora"
  echo "La compilación falló; la bitácora completa está en $bitacora." >&2
  exit 1
fi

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
    -o "-c listen_addresses='' -c unix_socket_directories=$pg/sock -c max_connections=100 -c shared_buffers=1GB" \
    start >/dev/null
  propio=1
fi
escritor=
para() {
  if [ -n "$escritor" ]; then
    rm -f "$pg/disco-ocupado.sigue"
    wait "$escritor" 2>/dev/null || true
  fi
  rm -f "$pg/disco-ocupado"
  if [ "$propio" = 1 ]; then as_pg "$bin/pg_ctl" -D "$pg/data" -m fast stop >/dev/null; fi
  if [ -z "$datos" ]; then rm -rf "$pg"; fi
}
trap para EXIT
as_pg "$bin/psql" -h "$pg/sock" -U postgres -Atc "SELECT 1 FROM pg_database WHERE datname = 'tramiq'" postgres | grep -q 1 \
  || as_pg "$bin/createdb" -h "$pg/sock" -U postgres tramiq
# The flush times the table shows, and the session and transaction of each
# logged statement, which the captures' floor is taken from.
as_pg "$bin/psql" -h "$pg/sock" -U postgres -qc "ALTER SYSTEM SET track_wal_io_timing = on" \
  -c "ALTER SYSTEM SET log_line_prefix = '%m [%p] %v '" -c "SELECT pg_reload_conf()" tramiq >/dev/null

if [ "$ocupado" = 1 ]; then
  # Megabyte after megabyte written and flushed beside the cluster's files,
  # until the run ends and takes the flag away.
  touch "$pg/disco-ocupado.sigue"
  ( while [ -f "$pg/disco-ocupado.sigue" ]; do
      dd if=/dev/zero of="$pg/disco-ocupado" bs=1M count=32 oflag=dsync status=none
    done ) &
  escritor=$!
fi
if [ "$rapido" = 1 ]; then export TRAMIQ_BANCO_RAPIDO=1; fi
TRAMIQ_PG_HOST=$pg/sock TRAMIQ_PG_BITACORA=$pg/server.log build-bench/bin/tramiq_bench ${argumentos[@]+"${argumentos[@]}"}
