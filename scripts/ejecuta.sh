#!/usr/bin/env bash
# Installs what is missing, builds, and starts Tramiq on its embedded SQLite database.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/instala-dependencias.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target tramiq
exec build/bin/tramiq "$@"
