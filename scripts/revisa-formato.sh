#!/usr/bin/env bash
# Fails when a C++ file differs from the layout .clang-format describes, naming the
# files and the command that lays them out. Without arguments it reads every .cpp
# and .h of src/, tests/ and bench/ (the deliberately misformatted fixture aside).
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
cd "$raiz"
# Each major version lays code out a little differently: the layout is clang-format 14's (Debian 12).
formateador=$(command -v clang-format-14 || command -v clang-format || true)
if [ -z "$formateador" ] || ! "$formateador" --version | grep -q 'version 14\.'; then
  echo "revisa-formato: clang-format 14 is needed (Debian 12: apt-get install clang-format)" >&2
  exit 2
fi
if [ $# -gt 0 ]; then
  archivos=("$@")
else
  mapfile -t archivos < <(find src tests bench \( -name '*.cpp' -o -name '*.h' \) -not -path 'tests/fixtures/formato/*' | sort)
fi
# One run for every file: --dry-run names each place that would change, each
# followed by its line and a caret.
estado=0
salida=$("$formateador" --style=file --dry-run "${archivos[@]}" 2>&1) || estado=$?
aviso=': warning: code should be clang-formatted \[-Wclang-format-violations\]$'
# Anything else it says is its own failure: a style it cannot read, a file it cannot open.
quejas=$(printf '%s\n' "$salida" | awk -v aviso="$aviso" '$0 ~ aviso { salta = 2; next } salta > 0 { salta--; next } NF')
if [ "$estado" -ne 0 ] || [ -n "$quejas" ]; then
  echo "revisa-formato: clang-format failed (exit status $estado):"
  printf '%s\n' "$quejas" | sed 's/^/  /'
  exit 2
fi
mapfile -t difieren < <(printf '%s\n' "$salida" \
  | sed -n 's/^\(.*\):[0-9]*:[0-9]*: warning: code should be clang-formatted.*/\1/p' | sort -u)
if [ ${#difieren[@]} -gt 0 ]; then
  echo "These files differ from .clang-format:"
  printf '  %s\n' "${difieren[@]}"
  echo "Lay them out with:"
  echo "  $(basename "$formateador") -i ${difieren[*]}"
  exit 1
fi
echo "${#archivos[@]} files follow .clang-format"
