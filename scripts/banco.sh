#!/usr/bin/env bash
# Builds and runs the benchmarks on both engines (a throwaway PostgreSQL cluster included).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/instala-dependencias.sh
dpkg-query -W libbenchmark-dev >/dev/null 2>&1 || apt-get install -y -qq --no-install-recommends libbenchmark-dev
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-bench -j"$(nproc)" --target tramiq_bench
pg=/tmp/tmqpg-banco
bash scripts/pg_cluster.sh start "$pg" >/dev/null
trap 'bash scripts/pg_cluster.sh stop "$pg" >/dev/null' EXIT
TRAMIQ_PG_HOST=$pg/sock build-bench/bin/tramiq_bench "$@"
