#!/usr/bin/env bash
# Installs what is missing, builds, and starts Tramiq on its embedded SQLite database.
# Its build folder is its own (build-programa), so that the tests' quicker build
# in build/ and this one never rebuild each other.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/instala-dependencias.sh
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
cmake -S . -B build-programa -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" >/dev/null
cmake --build build-programa -j"$(nproc)" --target tramiq
exec build-programa/bin/tramiq "$@"
