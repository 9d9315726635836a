#!/usr/bin/env bash
# Prepara el servidor PostgreSQL de la oficina para Tramiq. Se ejecuta como root
# en el equipo servidor (Debian 12) y puede repetirse sin daño:
#   - instala PostgreSQL de Debian y arranca su cluster;
#   - escucha en las direcciones dadas y admite a la red de los equipos
#     (una línea propia al principio de pg_hba.conf, con contraseña scram-sha-256);
#   - crea el usuario de Tramiq con la contraseña de TRAMIQ_CONTRASENIA, o con una
#     generada si el usuario es nuevo (si ya existía y no se da, la conserva);
#   - crea la base de datos con ese usuario como dueño (así puede crear sus tablas);
#   - imprime las líneas que cada equipo pone en su archivo de configuración.
#
# Uso: prepara-servidor.sh --red 192.168.1.0/24 [--escucha '*'] [--servidor DIRECCION]
#                          [--usuario tramiq] [--base tramiq]
# Con --datos DIR --puerto N trabaja sobre un cluster propio en DIR (lo crea si no
# existe) en lugar del de Debian; así lo prueban las pruebas automáticas.
set -euo pipefail

red=""
escucha="*"
servidor=""
usuario="tramiq"
base="tramiq"
datos=""
puerto=""

falla() { echo "prepara-servidor: $*" >&2; exit 1; }

while [ $# -gt 0 ]; do
  case "$1" in
    --red) red=${2:-}; shift 2 ;;
    --escucha) escucha=${2:-}; shift 2 ;;
    --servidor) servidor=${2:-}; shift 2 ;;
    --usuario) usuario=${2:-}; shift 2 ;;
    --base) base=${2:-}; shift 2 ;;
    --datos) datos=${2:-}; shift 2 ;;
    --puerto) puerto=${2:-}; shift 2 ;;
    -h|--help) sed -n '2,15p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) falla "opción desconocida: $1 (vea --help)" ;;
  esac
done

# Each value ends up in pg_hba.conf or in SQL names: accept only plain forms.
[[ $red =~ ^[0-9A-Fa-f:.]+/[0-9]{1,3}$ ]] || falla "--red debe ser una red con su máscara, por ejemplo 192.168.1.0/24"
[[ $escucha =~ ^[A-Za-z0-9.:*,-]+$ ]] || falla "--escucha debe ser '*' o direcciones separadas por comas"
[[ $usuario =~ ^[a-z_][a-z0-9_]{0,62}$ ]] || falla "--usuario: sólo minúsculas, números y _"
[[ $base =~ ^[a-z_][a-z0-9_]{0,62}$ ]] || falla "--base: sólo minúsculas, números y _"
[ -z "$servidor" ] || [[ $servidor =~ ^[A-Za-z0-9.:-]+$ ]] || falla "--servidor: un nombre o una dirección"
if [ -n "$datos" ] && ! [[ $puerto =~ ^[0-9]+$ ]]; then falla "--datos necesita --puerto"; fi
if [ -z "$datos" ] && [ "$(id -u)" != 0 ]; then falla "ejecútelo como root"; fi

como_postgres() {
  if [ "$(id -u)" = 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

if [ -n "$datos" ]; then
  # A cluster of its own: created on first use, reached through a socket in its folder.
  bin=/usr/lib/postgresql/15/bin
  if [ ! -f "$datos/PG_VERSION" ]; then
    mkdir -p "$datos"
    if [ "$(id -u)" = 0 ]; then chown postgres:postgres "$datos"; fi
    como_postgres "$bin/initdb" -D "$datos" -U postgres --auth-local=trust --auth-host=reject -E UTF8 --no-sync \
      --locale=C.UTF-8 >/dev/null
  fi
  arranca() { como_postgres "$bin/pg_ctl" -D "$datos" -l "$datos/servidor.log" -w -t 60 -o "-p $puerto -k $datos" "$1" >/dev/null; }
  if ! como_postgres "$bin/pg_ctl" -D "$datos" status >/dev/null 2>&1; then arranca start; fi
  reinicia() { arranca restart; }
  psql_admin() { como_postgres psql -X -q -v ON_ERROR_STOP=1 -h "$datos" -p "$puerto" -U postgres -d postgres "$@"; }
else
  if ! dpkg -s postgresql >/dev/null 2>&1; then
    echo "Instalando PostgreSQL..."
    apt-get update -q >/dev/null
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends postgresql >/dev/null
  fi
  linea=$(pg_lsclusters --no-header | head -n 1)
  if [ -z "$linea" ]; then
    version=$(ls /usr/lib/postgresql | sort -V | tail -n 1)
    pg_createcluster --start "$version" main >/dev/null
    linea=$(pg_lsclusters --no-header | head -n 1)
  fi
  read -r version cluster puerto estado _ <<<"$linea"
  if [ "$estado" != online ]; then pg_ctlcluster "$version" "$cluster" start; fi
  reinicia() { pg_ctlcluster "$version" "$cluster" restart; }
  psql_admin() { como_postgres psql -X -q -v ON_ERROR_STOP=1 -p "$puerto" -d postgres "$@"; }
fi

consulta() { psql_admin -tA -v usuario="$usuario" -v base="$base" -v escucha="$escucha"; }

# Addresses it listens on: a change needs a restart, the rest only a reload.
actual=$(echo "SHOW listen_addresses" | consulta)
if [ "$actual" != "$escucha" ]; then
  echo "ALTER SYSTEM SET listen_addresses = :'escucha'" | consulta >/dev/null
  reinicia
fi

# The workstations' network, first in pg_hba.conf so no earlier line can refuse it.
hba=$(echo "SHOW hba_file" | consulta)
marca="# tramiq: red de los equipos"
nuevo=$(mktemp)
{
  printf 'host    %s    %s    %s    scram-sha-256    %s\n' "$base" "$usuario" "$red" "$marca"
  grep -vF -- "$marca" "$hba" || true
} >"$nuevo"
cat "$nuevo" >"$hba"
rm -f "$nuevo"
echo "SELECT pg_reload_conf()" | consulta >/dev/null

# The login: a new one gets the given or a generated password; an existing one
# keeps its own unless a new one is given.
existe=$(echo "SELECT count(*) FROM pg_roles WHERE rolname = :'usuario'" | consulta)
contrasenia=${TRAMIQ_CONTRASENIA:-}
if [ -z "$contrasenia" ] && [ "$existe" = 0 ]; then
  contrasenia=$(tr -dc 'A-Za-z0-9' </dev/urandom | head -c 20 || true)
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
ALTER ROLE :"usuario" PASSWORD :'contrasenia';
\endif
SELECT NOT EXISTS (SELECT 1 FROM pg_database WHERE datname = :'base') AS falta_base \gset
\if :falta_base
CREATE DATABASE :"base" OWNER :"usuario" ENCODING 'UTF8' TEMPLATE template0;
\else
ALTER DATABASE :"base" OWNER TO :"usuario";
\endif
SQL

if [ -z "$servidor" ]; then
  servidor=$(hostname -I 2>/dev/null | awk '{print $1}')
  [ -n "$servidor" ] || servidor=$(hostname)
fi

echo "El servidor está listo para Tramiq."
echo "En cada equipo ponga estas líneas en ~/.config/Tramiq/Tramiq.conf y deje el archivo"
echo "legible sólo para su usuario (chmod 600 ~/.config/Tramiq/Tramiq.conf):"
echo
echo "[BaseDeDatos]"
echo "Motor=postgresql"
echo "Servidor=$servidor"
echo "Puerto=$puerto"
echo "Nombre=$base"
echo "Usuario=$usuario"
if [ -n "$contrasenia" ]; then
  echo "Contrasenia=$contrasenia"
else
  echo "; Contrasenia: la misma de antes (no se cambió; dé TRAMIQ_CONTRASENIA para fijar otra)"
fi
