#!/usr/bin/env bash
# Installs the Debian 12 packages Tramiq builds, runs and tests with (as root).
# With --solo-programa, only what configuring, building and running the program
# need: a workstation of the office needs no database server of its own.
#
# Fonts: the reports are drawn in DejaVu Sans (fonts-dejavu-core); the windows and
# the document templates ask for Arial, Times New Roman and Courier New, which
# Liberation Sans, Serif and Mono stand in for with the same widths
# (fonts-liberation2), and for Arial Narrow (Liberation Sans Narrow,
# fonts-liberation). Without them a listing's heading breaks in two.
# The time zones the program and the tests name come from tzdata; no locale but
# C.UTF-8 (built into Debian's C library) is needed.
# The program allocates through jemalloc (libjemalloc-dev, which brings libjemalloc2).
# The spelling dictionary (es_MX) comes from hunspell-es, xdg-mime and xdg-open
# from xdg-utils. Only the tests need PostgreSQL 15 here (initdb, pg_createcluster,
# psql, pg_dump; openssl comes with it through ssl-cert, as on the office's server,
# where scripts/prepara-servidor.sh installs it), pdftotext (poppler-utils),
# clang-format 14, the benchmark library (the tests' run compiles the benchmark),
# LibreOffice's Writer without its windows (libreoffice-writer-nogui: the tests lay the
# letters out with it; about 85 MB, two minutes on a fresh machine) and, for the tests
# of the window system's own input, an X server in memory, a window manager and the X
# input maker (xvfb, openbox, xdotool).
set -euo pipefail
paquetes=(
  cmake g++ make pkg-config
  qt6-base-dev qt6-translations-l10n
  libsqlite3-dev libpq-dev libzip-dev libpugixml-dev libsodium-dev libhunspell-dev hunspell-es libjemalloc-dev
  libgtest-dev libgmock-dev fonts-dejavu-core fonts-liberation2 fonts-liberation tzdata xdg-utils file sqlite3
)
case "${1:-}" in
  --solo-programa) ;;
  "") paquetes+=(postgresql poppler-utils clang-format libbenchmark-dev libreoffice-writer-nogui xvfb openbox xdotool) ;;
  *) echo "instala-dependencias: opción desconocida: $1 (sólo --solo-programa)" >&2; exit 2 ;;
esac
faltan=()
for p in "${paquetes[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || faltan+=("$p")
done
if [ ${#faltan[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${faltan[@]}"
fi
