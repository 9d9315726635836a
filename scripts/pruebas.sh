#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (both database engines).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/instala-dependencias.sh
# No optimisation and no debug information: the quickest build to test, in build/
# (the program's own build, scripts/ejecuta.sh, has a folder of its own).
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
cmake -S . -B build -DCMAKE_BUILD_TYPE=None "${launcher[@]}" >/dev/null
cmake --build build -j"$(nproc)"
# A change that breaks the benchmark is caught here: it is compiled, and the
# test banco_piso_de_las_capturas_corre runs the floor of its captures once.
cmake --build build -j"$(nproc)" --target tramiq_bench
cd build
ctest -j"$(nproc)" --output-on-failure --timeout 600
