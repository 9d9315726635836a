#!/usr/bin/env bash
# Installs the Debian 12 packages Tramiq builds, runs and tests with (as root).
set -euo pipefail
paquetes=(
  cmake g++ make pkg-config
  qt6-base-dev qt6-translations-l10n
  libsqlite3-dev libpq-dev libzip-dev libpugixml-dev libsodium-dev libhunspell-dev hunspell-es
  libgtest-dev libgmock-dev postgresql poppler-utils fonts-dejavu-core xdg-utils file
)
faltan=()
for p in "${paquetes[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || faltan+=("$p")
done
if [ ${#faltan[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${faltan[@]}"
fi
