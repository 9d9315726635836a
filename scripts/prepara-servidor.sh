#!/usr/bin/env bash
# Prepara el servidor PostgreSQL de la oficina para Tramiq. Se ejecuta como root
# en el equipo servidor (Debian 12) y puede repetirse sin daño:
#   - instala PostgreSQL de Debian y arranca su cluster;
#   - admite a la red de los equipos en la base y el usuario dados (una línea
#     propia por base y usuario al principio de pg_hba.conf, con contraseña
#     scram-sha-256), y escucha en la dirección con que los equipos le llegan;
#   - crea el usuario de Tramiq con la contraseña de TRAMIQ_CONTRASENIA, o con una
#     generada si el usuario es nuevo o se pide --contrasenia-nueva (si ya existía
#     y no se da, la conserva);
#   - crea la base de datos con ese usuario como dueño (así puede crear sus tablas);
#   - imprime las líneas que cada equipo pone en su archivo de configuración.
# Si algo falla, deja pg_hba.conf y las direcciones de escucha como estaban.
#
# Uso: prepara-servidor.sh --red 192.168.1.0/24 [--servidor DIRECCION] [--escucha DIRECCIONES]
#                          [--usuario tramiq] [--base tramiq] [--contrasenia-nueva]
#   --red         la red de los equipos, con su máscara (IPv4 o IPv6)
#   --servidor    la dirección o el nombre con que los equipos llegan al servidor;
#                 sin ella, la dirección de este equipo que está en --red
#   --escucha     las direcciones en que escucha el servidor ('*': todas);
#                 sin ella, las que ya tenía más la de --servidor
#   --contrasenia-nueva  fija una contraseña nueva generada (los equipos que ya
#                 funcionan necesitan entonces la nueva)
# La contraseña sólo puede tener letras sin acento, números, espacios y los signos
# ! " # $ % & ' ( ) * + , - . / : ; < = > ? @ [ \ ] ^ _ ` { | } ~
# (de 1 a 128 caracteres, sin espacios al principio ni al final).
set -euo pipefail
umask 077
programa=$(readlink -f "$0")
# The postgres user runs psql from here: it may not enter root's folders.
cd /

red=""
servidor=""
escucha=""
usuario="tramiq"
base="tramiq"
nueva=no

falla() {
  echo "prepara-servidor: $*" >&2
  exit 1
}

while [ $# -gt 0 ]; do
  case "$1" in
    --red | --servidor | --escucha | --usuario | --base)
      [ $# -ge 2 ] || falla "falta el valor de $1"
      declare "${1#--}=$2"
      shift 2
      ;;
    --contrasenia-nueva) nueva=si; shift ;;
    -h | --help) sed -n '2,/^set /p' "$programa" | sed '$d; s/^# \{0,1\}//'; exit 0 ;;
    *) falla "opción desconocida: $1 (vea --help)" ;;
  esac
done

# --- Addresses --------------------------------------------------------------

# An IPv4 address as its 32 bits ('0' and '1'); fails on anything else.
bits_ipv4() {
  local -a partes
  local o i bits=""
  [[ $1 =~ ^[0-9]{1,3}(\.[0-9]{1,3}){3}$ ]] || return 1
  IFS=. read -ra partes <<<"$1"
  for o in "${partes[@]}"; do
    # A leading zero reads as octal to some programs: refused.
    [[ $o =~ ^(0|[1-9][0-9]*)$ ]] && ((o <= 255)) || return 1
    for ((i = 7; i >= 0; i--)); do bits+=$(((o >> i) & 1)); done
  done
  printf '%s' "$bits"
}

# Splits a part of an IPv6 address (no "::" in it) into GRUPOS; fails on a bad group.
parte_ipv6() {
  local g
  GRUPOS=()
  [ -n "$1" ] || return 0
  [[ $1 != :* && $1 != *: ]] || return 1
  IFS=: read -ra GRUPOS <<<"$1"
  for g in "${GRUPOS[@]}"; do [[ $g =~ ^[0-9A-Fa-f]{1,4}$ ]] || return 1; done
}

# An IPv6 address as its 128 bits; fails on anything else (zones included).
bits_ipv6() {
  local dir=$1 cola a1 a2 a3 a4 g i bits=""
  local -a izq todos
  [[ $dir =~ ^[0-9A-Fa-f:.]+$ && $dir == *:* && $dir != *:::* ]] || return 1
  # An IPv4 tail stands for the last two groups.
  if [[ $dir == *.* ]]; then
    cola=${dir##*:}
    bits_ipv4 "$cola" >/dev/null || return 1
    IFS=. read -r a1 a2 a3 a4 <<<"$cola"
    dir=${dir%"$cola"}$(printf '%x:%x' $((a1 * 256 + a2)) $((a3 * 256 + a4)))
  fi
  if [[ $dir == *::* ]]; then
    [[ ${dir#*::} != *::* ]] || return 1
    parte_ipv6 "${dir%%::*}" || return 1
    izq=("${GRUPOS[@]}")
    parte_ipv6 "${dir#*::}" || return 1
    ((${#izq[@]} + ${#GRUPOS[@]} <= 7)) || return 1
    todos=("${izq[@]}")
    for ((i = ${#izq[@]} + ${#GRUPOS[@]}; i < 8; i++)); do todos+=(0); done
    todos+=("${GRUPOS[@]}")
  else
    parte_ipv6 "$dir" && ((${#GRUPOS[@]} == 8)) || return 1
    todos=("${GRUPOS[@]}")
  fi
  for g in "${todos[@]}"; do
    for ((i = 15; i >= 0; i--)); do bits+=$(((16#$g >> i) & 1)); done
  done
  printf '%s' "$bits"
}

bits_de() { bits_ipv4 "$1" 2>/dev/null || bits_ipv6 "$1"; }

# Whether the address lies in the network (already checked): same family, same leading bits.
en_red() {
  local bits bits_red mascara=${2##*/}
  bits=$(bits_de "$1") || return 1
  bits_red=$(bits_de "${2%/*}")
  [ ${#bits} = ${#bits_red} ] && [ "${bits:0:mascara}" = "${bits_red:0:mascara}" ]
}

misma_direccion() {
  local x y
  x=$(bits_de "$1") && y=$(bits_de "$2") && [ "$x" = "$y" ]
}

# This machine's addresses: its interfaces' (as hostname -I gives them) and its loopback.
read -ra direcciones <<<"$(hostname -I 2>/dev/null || true)"
direcciones+=(127.0.0.1)
if grep -q '^0\{31\}1 ' /proc/net/if_inet6 2>/dev/null; then direcciones+=(::1); fi

es_del_equipo() {
  local d
  en_red "$1" 127.0.0.0/8 && return 0
  for d in "${direcciones[@]}"; do misma_direccion "$1" "$d" && return 0; done
  return 1
}

# --- Values: all checked before anything changes -----------------------------

[ -n "$red" ] || falla "falta --red: la red de los equipos con su máscara, por ejemplo --red 192.168.1.0/24"
if ! [[ $red =~ ^[^/]+/(0|[1-9][0-9]{0,2})$ ]] || ! bits=$(bits_de "${red%/*}"); then
  falla "--red $red no es una red: dé una dirección IPv4 o IPv6 y su máscara, por ejemplo 192.168.1.0/24"
fi
mascara=${red##*/}
((mascara <= ${#bits})) || falla "--red $red: en una red de ${#bits} bits la máscara va de 0 a ${#bits}"
if [[ ${bits:mascara} == *1* ]]; then
  sugerencia="dé la primera dirección de la red"
  if ((${#bits} == 32)); then
    b=${bits:0:mascara}$(printf '%0*d' $((32 - mascara)) 0)
    sugerencia="¿quiso decir $((2#${b:0:8})).$((2#${b:8:8})).$((2#${b:16:8})).$((2#${b:24:8}))/$mascara?"
  fi
  falla "--red $red no es una red: la dirección tiene bits encendidos después de la máscara /$mascara ($sugerencia)"
fi

reservados=" all sameuser samerole samegroup replication public postgres template0 template1 pg_database_owner "
[[ $usuario =~ ^[a-z_][a-z0-9_]{0,62}$ && $reservados != *" $usuario "* ]] ||
  falla "--usuario $usuario: sólo minúsculas, números y _ (y no un nombre que PostgreSQL reserva)"
[[ $base =~ ^[a-z_][a-z0-9_]{0,62}$ && $reservados != *" $base "* ]] ||
  falla "--base $base: sólo minúsculas, números y _ (y no un nombre que PostgreSQL reserva)"

if [ -z "$servidor" ]; then
  for d in "${direcciones[@]}"; do
    if en_red "$d" "$red"; then servidor=$d; break; fi
  done
  [ -n "$servidor" ] || falla "ninguna dirección de este equipo (${direcciones[*]}) está en la red $red. Si los equipos llegan a este servidor por otra dirección o por su nombre, dela con --servidor; si no, revise --red."
elif ! bits_de "$servidor" >/dev/null && ! [[ $servidor =~ ^[A-Za-z0-9]([A-Za-z0-9.-]{0,251}[A-Za-z0-9])?$ ]]; then
  falla "--servidor $servidor: dé una dirección IPv4 o IPv6 o un nombre de equipo"
fi

if [ -n "$escucha" ] && [ "$escucha" != "*" ]; then
  IFS=, read -ra lista <<<"$escucha"
  for d in "${lista[@]}"; do
    [ "$d" = localhost ] || { bits_de "$d" >/dev/null && es_del_equipo "$d"; } ||
      falla "--escucha $escucha: «$d» no es una dirección de este equipo (las suyas: ${direcciones[*]}); dé '*', localhost o sus direcciones separadas por comas"
  done
fi

contrasenia=${TRAMIQ_CONTRASENIA:-}
seguros="letras sin acento, números, espacios y los signos ! \" # \$ % & ' ( ) * + , - . / : ; < = > ? @ [ \\ ] ^ _ \` { | } ~"
if [ -n "$contrasenia" ]; then
  [ "$nueva" = no ] || falla "dé TRAMIQ_CONTRASENIA o --contrasenia-nueva, no las dos"
  [ "$(printf '%s' "$contrasenia" | LC_ALL=C tr -d ' -~' | wc -c)" = 0 ] ||
    falla "la contraseña de TRAMIQ_CONTRASENIA sólo puede tener $seguros"
  [[ $contrasenia != " "* && $contrasenia != *" " ]] ||
    falla "la contraseña de TRAMIQ_CONTRASENIA no puede empezar ni terminar con un espacio"
  ((${#contrasenia} <= 128)) || falla "la contraseña de TRAMIQ_CONTRASENIA tiene más de 128 caracteres"
fi

[ "$(id -u)" = 0 ] || falla "ejecútelo como root"

# --- The cluster ---------------------------------------------------------------

if ! dpkg -s postgresql >/dev/null 2>&1; then
  echo "Instalando PostgreSQL..."
  apt-get update -q >/dev/null
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends postgresql >/dev/null
fi
linea=$(pg_lsclusters --no-header | head -n 1)
if [ -z "$linea" ]; then
  version=$(ls /usr/lib/postgresql | sort -V | tail -n 1)
  pg_createcluster "$version" main >/dev/null
  linea=$(pg_lsclusters --no-header | head -n 1)
fi
read -r version cluster puerto estado _ datos _ <<<"$linea"
hba=$(pg_conftool -s "$version" "$cluster" show hba_file)
[ -f "$hba" ] || falla "no se encontró pg_hba.conf del cluster $version/$cluster ($hba)"

psql_admin() { runuser -u postgres -- psql --cluster "$version/$cluster" -X -q -v ON_ERROR_STOP=1 -d postgres "$@"; }
consulta() { psql_admin -tA "$@"; }

# What it changes is kept here and put back if the run stops before the end.
copias=$(mktemp -d)
devuelve=()
termina() {
  local archivo
  for archivo in "${devuelve[@]}"; do cat "$copias/${archivo//\//_}" >"$archivo"; done
  rm -rf "$copias"
}
trap termina EXIT
guarda_copia() {
  cat "$1" >"$copias/${1//\//_}"
  devuelve+=("$1")
}
confirma() { devuelve=(); }

# The workstations' network, one marked line per database and login, first in
# pg_hba.conf so that no earlier line can refuse it. Written before the cluster
# starts: a line of an earlier run that keeps it from starting is replaced too.
marca="# tramiq: red de los equipos"
nuevo=$(mktemp)
awk -v base="$base" -v usuario="$usuario" -v marca="$marca" \
  -v linea="$(printf 'host    %s    %s    %s    scram-sha-256    %s' "$base" "$usuario" "$red" "$marca")" '
  BEGIN { print linea }
  index($0, marca) && $2 == base && $3 == usuario { next }
  { print }' "$hba" >"$nuevo"
cambia_hba=no
if ! cmp -s "$nuevo" "$hba"; then
  cambia_hba=si
  guarda_copia "$hba"
  cat "$nuevo" >"$hba"
fi
rm -f "$nuevo"

errores_hba() {
  consulta -c "SELECT 'línea ' || line_number || ': ' || error FROM pg_hba_file_rules WHERE error IS NOT NULL"
}

if [ "$estado" != online ]; then
  pg_ctlcluster "$version" "$cluster" start ||
    falla "el cluster $version/$cluster no arrancó (vea arriba o en su registro); pg_hba.conf queda como estaba"
elif [ "$cambia_hba" = si ]; then
  errores=$(errores_hba)
  [ -z "$errores" ] || falla "pg_hba.conf ($hba) tiene errores y se dejó como estaba:"$'\n'"$errores"
  consulta -c "SELECT pg_reload_conf()" >/dev/null
fi
errores=$(errores_hba)
[ -z "$errores" ] || falla "pg_hba.conf ($hba) tiene errores:"$'\n'"$errores"
confirma

# Where it listens: the addresses given, or the ones it had plus the one the
# workstations are given, so that no other database's workstations lose theirs.
actual=$(consulta -c "SHOW listen_addresses")
aviso_escucha=""
if [ -z "$escucha" ]; then
  escucha=$actual
  IFS=, read -ra lista <<<"${actual// /}"
  cubierta=no
  for d in "${lista[@]}"; do
    if [ "$d" = "*" ] || misma_direccion "$d" "$servidor" ||
      { [ "$d" = localhost ] && { misma_direccion "$servidor" 127.0.0.1 || misma_direccion "$servidor" ::1; }; }; then
      cubierta=si
    fi
  done
  if [ "$cubierta" = no ]; then
    if bits_de "$servidor" >/dev/null && es_del_equipo "$servidor"; then
      escucha=${actual:+$actual,}$servidor
    else
      escucha="*"
      aviso_escucha="el servidor escucha en todas sus direcciones ('*') porque «$servidor» no es una dirección de este equipo; con --escucha puede limitarlas."
    fi
  fi
fi
if [ "$escucha" != "$actual" ]; then
  auto="$datos/postgresql.auto.conf"
  guarda_copia "$auto"
  consulta -v escucha="$escucha" <<<"ALTER SYSTEM SET listen_addresses = :'escucha'" >/dev/null
  if ! pg_ctlcluster "$version" "$cluster" restart; then
    termina
    trap - EXIT
    pg_ctlcluster "$version" "$cluster" start || true
    falla "el cluster no arrancó con listen_addresses = '$escucha'; se dejaron las direcciones de antes"
  fi
  confirma
fi

# The login: a new one gets the given or a generated password; an existing one
# keeps its own unless a new one is given or asked for.
existe=$(consulta -v usuario="$usuario" <<<"SELECT count(*) FROM pg_roles WHERE rolname = :'usuario'")
if [ -z "$contrasenia" ] && { [ "$existe" = 0 ] || [ "$nueva" = si ]; }; then
  contrasenia=$(tr -dc 'A-Za-z0-9' </dev/urandom | head -c 24 || true)
fi
# The password reaches psql through its environment, never on a command line.
TRAMIQ_CONTRASENIA_SQL="$contrasenia" psql_admin -v usuario="$usuario" -v base="$base" <<'SQL'
SELECT NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = :'usuario') AS falta_usuario \gset
\if :falta_usuario
CREATE ROLE :"usuario" LOGIN;
\endif
ALTER ROLE :"usuario" LOGIN;
\getenv contrasenia TRAMIQ_CONTRASENIA_SQL
SELECT length(:'contrasenia') > 0 AS cambia \gset
\if :cambia
SET password_encryption = 'scram-sha-256';
ALTER ROLE :"usuario" PASSWORD :'contrasenia';
\endif
SELECT NOT EXISTS (SELECT 1 FROM pg_database WHERE datname = :'base') AS falta_base \gset
\if :falta_base
CREATE DATABASE :"base" OWNER :"usuario" ENCODING 'UTF8' TEMPLATE template0;
\else
ALTER DATABASE :"base" OWNER TO :"usuario";
\endif
SQL

# --- What the workstations need ----------------------------------------------

# As Qt's settings reader reads it back: quoted, \ and " escaped, a leading @ doubled.
valor_ini() {
  local v=$1
  [[ $v != @* ]] || v="@$v"
  v=${v//\\/\\\\}
  printf '"%s"' "${v//\"/\\\"}"
}
# As the PostgreSQL client reads a field of ~/.pgpass: \ and : escaped.
campo_pgpass() {
  local v=${1//\\/\\\\}
  printf '%s' "${v//:/\\:}"
}

echo "El servidor está listo para Tramiq."
echo
if [ -n "$contrasenia" ]; then
  echo "En cada equipo, cada usuario de Tramiq pone estas líneas, tal como están (con las"
  echo "comillas), en su archivo ~/.config/Tramiq/Tramiq.conf y lo deja legible sólo para"
  echo "él (chmod 600 ~/.config/Tramiq/Tramiq.conf):"
  echo
  echo "[BaseDeDatos]"
  echo "Motor=postgresql"
  echo "Servidor=$servidor"
  echo "Puerto=$puerto"
  echo "Nombre=$base"
  echo "Usuario=$usuario"
  echo "Contrasenia=$(valor_ini "$contrasenia")"
  echo
  echo "O deje vacía la línea Contrasenia= y ponga en ~/.pgpass (chmod 600 ~/.pgpass) esta:"
  echo
  echo "$(campo_pgpass "$servidor"):$puerto:$base:$usuario:$(campo_pgpass "$contrasenia")"
  echo
  if [ "$existe" != 0 ]; then
    echo "La contraseña del usuario «$usuario» cambió: los equipos que ya usaban Tramiq necesitan estas líneas."
  fi
else
  echo "El usuario «$usuario» ya existía y conserva su contraseña, que este programa no guarda,"
  echo "así que no imprime líneas para los equipos: los equipos ya preparados siguen con las"
  echo "suyas. Para preparar otro equipo, copie las líneas de uno que ya funciona, o ejecute"
  echo "de nuevo este programa con --contrasenia-nueva: fija una contraseña nueva e imprime las"
  echo "líneas completas, que entonces van en todos los equipos."
fi
if bits_de "$servidor" >/dev/null && ! en_red "$servidor" "$red"; then
  echo "Nota: «$servidor» no está en la red $red; los equipos deben poder llegar a ella."
fi
[ -z "$aviso_escucha" ] || echo "Nota: $aviso_escucha"
