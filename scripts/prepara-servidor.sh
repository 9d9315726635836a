#!/usr/bin/env bash
# Prepara el servidor PostgreSQL de la oficina para Tramiq. Se ejecuta como root
# en el equipo servidor (Debian 12) y puede repetirse sin daño:
#   - instala PostgreSQL de Debian y arranca el cluster elegido;
#   - le da un certificado para las conexiones cifradas si no tenía uno;
#   - admite a las redes de los equipos en la base y el usuario dados, sólo con
#     conexiones cifradas (una línea hostssl propia por base, usuario y red en
#     pg_hba.conf, con contraseña scram-sha-256); otra corrida con otra red la
#     agrega y conserva las anteriores; --quita-red quita una;
#   - rechaza cualquier otra conexión de ese usuario (sin cifrar, a otra base,
#     desde otra red o desde este mismo equipo), con sus propias líneas reject
#     debajo de las de las redes; decide con las reglas como las lee
#     PostgreSQL (pg_hba_file_rules), no con su propia lectura del archivo.
#     Sus líneas van juntas y las demás se quedan donde estaban (una escrita
#     entre ellas pasa debajo de ellas, y lo dice): van antes de la primera
#     regla que admitiría al usuario de otra manera (sin su contraseña, a otra
#     base, sin cifrar o desde otra red), y sólo quedan antes de ellas las que
#     lo rechazan o le piden, sólo en esta base, un certificado o la contraseña
#     desde una de las redes; si una regla del técnico que va después quedaría
#     sin efecto (rechaza o pide más que la contraseña a conexiones que una
#     línea de las redes admite), se detiene y la nombra, y también ante una
#     de un método que no sabe juzgar (pam, ldap...), que deja donde está;
#   - escucha en la dirección con que los equipos le llegan (si para eso
#     reinicia el servidor, antes dice que termina todas sus sesiones);
#   - crea el dueño de la base (BASE_duenio, sin acceso por la red), que tiene las
#     tablas y las cambia, y el usuario de los equipos, con la contraseña de
#     TRAMIQ_CONTRASENIA, o con una generada si el usuario es nuevo o se pide
#     --contrasenia-nueva (si ya existía y no se da, la conserva); ese usuario sólo
#     consulta, agrega, cambia y borra datos, no puede terminar ni cancelar
#     sesiones (las de todos los equipos son suyas) ni crear objetos grandes;
#   - crea la base de datos, o pasa al dueño una base que era del usuario de los
#     equipos, con sus tablas (y lo dice; sólo entonces termina las sesiones de
#     ese usuario en la base); los objetos grandes de ese usuario pasan al dueño
#     sin terminar sesiones;
#   - crea las tablas de Tramiq, o las actualiza, con tramiq-esquema (así se
#     actualiza una oficina: con el tramiq-esquema nuevo, este programa aplica
#     también las reglas de acceso de esta versión);
#   - fija la contraseña, al final, e imprime las líneas que cada equipo pone en
#     su archivo de configuración.
# Si algo falla, deja pg_hba.conf y el certificado como estaban (quita el que
# hizo) y la contraseña sin cambiar; las direcciones de escucha ya cambiadas, y
# el dueño, el usuario, la base y sus permisos ya hechos, se quedan. Al terminar,
# como sea una vez hallado el cluster (también si se detiene por un valor que
# falta), el servidor vuelve a leer su configuración: las reglas en vigor son
# las del archivo, con lo que el técnico haya cambiado en él.
#
# Uso: prepara-servidor.sh [--red 192.168.1.0/24] [--red OTRA_RED] [--quita-red RED]
#                          [--cluster 15/main | --puerto 5432] [--servidor DIRECCION]
#                          [--escucha DIRECCIONES] [--usuario tramiq] [--base tramiq]
#                          [--esquema public] [--contrasenia-nueva]
#   --red         una red de los equipos, con su máscara (IPv4 o IPv6); puede
#                 repetirse; las redes que ya tenía la base se conservan. Hace
#                 falta la primera vez (después, sólo para agregar otra)
#   --quita-red   deja de admitir esa red (puede repetirse)
#   --cluster     el cluster de PostgreSQL, versión/nombre como lo lista
#                 pg_lsclusters; o --puerto, el puerto del cluster. Hace falta
#                 cuando el servidor tiene más de uno
#   --servidor    la dirección o el nombre con que los equipos llegan al servidor;
#                 sin ella, la dirección de este equipo que está en una de las --red
#                 (o, sin --red, de las redes que ya admite); si no tiene ninguna
#                 en esas redes, hace falta
#   --escucha     las direcciones en que escucha el servidor ('*': todas);
#                 sin ella, las que ya tenía más la de --servidor
#   --esquema     el esquema de la base donde van las tablas (public si no se da);
#                 otro se imprime como Esquema= para los equipos
#   --contrasenia-nueva  fija una contraseña nueva generada (los equipos que ya
#                 funcionan necesitan entonces la nueva)
# tramiq-esquema debe estar en el PATH (por ejemplo en /usr/local/bin).
# La contraseña sólo puede tener letras sin acento, números, espacios y los signos
# ! " # $ % & ' ( ) * + , - . / : ; < = > ? @ [ \ ] ^ _ ` { | } ~
# (de 1 a 128 caracteres, sin espacios al principio ni al final).
set -euo pipefail
umask 077
programa=$(readlink -f "$0")
# The postgres user runs psql from here: it may not enter root's folders.
cd /

redes=()
quitar=()
elegido=""
puerto_elegido=""
servidor=""
escucha=""
usuario="tramiq"
base="tramiq"
esquema="public"
nueva=no

falla() {
  echo "prepara-servidor: $*" >&2
  exit 1
}

while [ $# -gt 0 ]; do
  case "$1" in
    --red | --quita-red | --cluster | --puerto | --servidor | --escucha | --usuario | --base | --esquema)
      # Another option in its place is a value forgotten, not a value.
      [ $# -ge 2 ] && [[ $2 != --* ]] || falla "falta el valor de $1"
      case "$1" in
        --red) redes+=("$2") ;;
        --quita-red) quitar+=("$2") ;;
        --cluster) elegido=$2 ;;
        --puerto) puerto_elegido=$2 ;;
        *) declare "${1#--}=$2" ;;
      esac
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

# What is wrong with a network, after the option and the network; nothing when it is one.
error_de_red() {
  local red=$1 bits mascara b
  if ! [[ $red =~ ^[^/]+/(0|[1-9][0-9]{0,2})$ ]] || ! bits=$(bits_de "${red%/*}"); then
    echo " no es una red: dé una dirección IPv4 o IPv6 y su máscara, por ejemplo 192.168.1.0/24"
    return
  fi
  mascara=${red##*/}
  if ((mascara > ${#bits})); then
    echo ": en una red de ${#bits} bits la máscara va de 0 a ${#bits}"
  elif [[ ${bits:mascara} == *1* ]]; then
    if ((${#bits} == 32)); then
      b=${bits:0:mascara}$(printf '%0*d' $((32 - mascara)) 0)
      echo " no es una red: la dirección tiene bits encendidos después de la máscara /$mascara (¿quiso decir $((2#${b:0:8})).$((2#${b:8:8})).$((2#${b:16:8})).$((2#${b:24:8}))/$mascara?)"
    else
      echo " no es una red: la dirección tiene bits encendidos después de la máscara /$mascara (dé la primera dirección de la red)"
    fi
  fi
}
revisa_red() {
  local error
  error=$(error_de_red "$2")
  [ -z "$error" ] || falla "$1 $2$error"
}
for r in "${redes[@]}"; do revisa_red --red "$r"; done
for r in "${quitar[@]}"; do
  revisa_red --quita-red "$r"
  for q in "${redes[@]}"; do
    [ "$q" != "$r" ] || falla "--red $r y --quita-red $r: dé la red en una sola de las dos"
  done
done

if [ -n "$elegido" ] && ! [[ $elegido =~ ^[0-9]+(\.[0-9]+)?/[A-Za-z0-9_.-]+$ ]]; then
  falla "--cluster $elegido: dé la versión y el nombre del cluster como los lista pg_lsclusters, por ejemplo 15/main"
fi
if [ -n "$puerto_elegido" ] && ! { [[ $puerto_elegido =~ ^[1-9][0-9]{0,4}$ ]] && ((puerto_elegido <= 65535)); }; then
  falla "--puerto $puerto_elegido: dé el puerto del cluster, un número de 1 a 65535"
fi

reservados=" all sameuser samerole samegroup replication public postgres template0 template1 pg_database_owner "
[[ $usuario =~ ^[a-z_][a-z0-9_]{0,62}$ && $reservados != *" $usuario "* ]] ||
  falla "--usuario $usuario: sólo minúsculas, números y _ (y no un nombre que PostgreSQL reserva)"
[[ $base =~ ^[a-z_][a-z0-9_]{0,62}$ && $reservados != *" $base "* ]] ||
  falla "--base $base: sólo minúsculas, números y _ (y no un nombre que PostgreSQL reserva)"
[[ $esquema =~ ^[a-z_][a-z0-9_]{0,62}$ && $esquema != pg_* && $esquema != information_schema ]] ||
  falla "--esquema $esquema: sólo minúsculas, números y _ (y no un nombre que PostgreSQL reserva)"
((${#base} <= 56)) || falla "--base $base: hasta 56 caracteres (el dueño de la base se llama como ella, más _duenio)"
# The owner of the database and its tables: no login, no password.
duenio="${base}_duenio"
[ "$usuario" != "$duenio" ] || falla "--usuario $usuario: ese nombre es el del dueño de la base «$base»; elija otro"

if [ -n "$servidor" ] && ! bits_de "$servidor" >/dev/null &&
  ! [[ $servidor =~ ^[A-Za-z0-9]([A-Za-z0-9.-]{0,251}[A-Za-z0-9])?$ ]]; then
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

herramienta=$(command -v tramiq-esquema || true)
[ -n "$herramienta" ] || falla "no se encontró tramiq-esquema, el programa que crea y actualiza las tablas de Tramiq: compílelo e instálelo en /usr/local/bin como dice el README (El servidor de la oficina)"

# --- The cluster ---------------------------------------------------------------

if ! dpkg -s postgresql >/dev/null 2>&1; then
  echo "Instalando PostgreSQL..."
  apt-get update -q >/dev/null
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends postgresql >/dev/null
fi
# Tramiq opens every session with settings PostgreSQL 14 brought.
refusa_version() {
  ((${1%%.*} >= 14)) ||
    falla "el cluster $2 es de PostgreSQL $1, y Tramiq necesita PostgreSQL 14 o posterior: actualícelo (pg_upgradecluster) o elija otro; no se cambió nada."
}
todos=$(pg_lsclusters --no-header)
if [ -z "$todos" ]; then
  # A server without clusters: the one chosen, or Debian's usual one.
  if [ -n "$elegido" ]; then
    refusa_version "${elegido%%/*}" "$elegido"
    pg_createcluster "${elegido%%/*}" "${elegido#*/}" ${puerto_elegido:+-p "$puerto_elegido"} >/dev/null
  else
    instalada=$(ls /usr/lib/postgresql | sort -V | tail -n 1)
    refusa_version "$instalada" "$instalada/main"
    pg_createcluster "$instalada" main ${puerto_elegido:+-p "$puerto_elegido"} >/dev/null
  fi
  todos=$(pg_lsclusters --no-header)
fi
lista_de_clusters() { awk '{ printf "%s%s/%s (puerto %s)", (NR > 1 ? ", " : ""), $1, $2, $3 }' <<<"$todos"; }
linea=$(awk -v c="$elegido" -v p="$puerto_elegido" '(c == "" || $1 "/" $2 == c) && (p == "" || $3 == p)' <<<"$todos")
if [ -z "$linea" ]; then
  falla "no hay un cluster ${elegido:+$elegido }${puerto_elegido:+en el puerto $puerto_elegido }en este servidor; los suyos: $(lista_de_clusters)"
elif [ "$(wc -l <<<"$linea")" -gt 1 ]; then
  falla "este servidor tiene varios clusters de PostgreSQL: $(lista_de_clusters). Elija uno con --cluster (versión/nombre) o --puerto."
fi
read -r version cluster puerto estado _ datos _ <<<"$linea"
refusa_version "$version" "$version/$cluster"
hba=$(pg_conftool -s "$version" "$cluster" show hba_file)
[ -f "$hba" ] || falla "no se encontró pg_hba.conf del cluster $version/$cluster ($hba)"
# The cluster's own folder, where Debian keeps its postgresql.conf.
configuracion="${PG_CLUSTER_CONF_ROOT:-/etc/postgresql}/$version/$cluster"
socket=$(pg_conftool -s "$version" "$cluster" show unix_socket_directories 2>/dev/null || echo /var/run/postgresql)
socket=${socket%%,*}

psql_admin() { runuser -u postgres -- psql --cluster "$version/$cluster" -X -q -v ON_ERROR_STOP=1 -d postgres "$@"; }
consulta() { psql_admin -tA "$@"; }
en_marcha() { runuser -u postgres -- "/usr/lib/postgresql/$version/bin/pg_ctl" status -D "$datos" >/dev/null 2>&1; }

# The server reads its configuration files again; this returns once a new
# session sees that done, so that the rules in force are the file's.
recarga() {
  local antes
  antes=$(consulta -c "SELECT pg_conf_load_time() FROM pg_reload_conf()") || return 1
  for _ in $(seq 100); do
    [ "$(consulta -v antes="$antes" <<<"SELECT pg_conf_load_time() > :'antes'")" = t ] && return 0
    sleep 0.1
  done
  return 1
}

# What it changes is kept here and put back if the run stops before the end;
# the files it makes (a certificate) are taken away then.
copias=$(mktemp -d)
devuelve=()
nuevos=()
conserva_copias=no
devuelve_copias() {
  local archivo copia resultado=0
  for archivo in "${devuelve[@]}"; do
    copia="$copias/${archivo//\//_}"
    if ! cat "$copia" >"$archivo"; then
      conserva_copias=si
      resultado=1
      echo "prepara-servidor: no se pudo devolver $archivo a como estaba; lo que tenía quedó en $copia" >&2
    fi
  done
  devuelve=()
  return $resultado
}
# The password is set last: a run that stops before says what became of it.
aviso_contrasenia=""
if [ -n "$contrasenia" ] || [ "$nueva" = si ]; then
  aviso_contrasenia="la contraseña del usuario «$usuario» no cambió."
fi
termina() {
  local codigo=$?
  devuelve_copias || true
  if [ "$codigo" != 0 ]; then rm -f "${nuevos[@]}"; fi
  # However the run ends once it has found the cluster, a stop for a value
  # included, a running server reads its files again: the rules in force are
  # those of the file, the technician's own changes included.
  if en_marcha && ! recarga; then
    echo "prepara-servidor: el cluster $version/$cluster no volvió a leer su configuración; hágalo con pg_ctlcluster $version $cluster reload" >&2
  fi
  [ "$conserva_copias" = si ] || rm -rf "$copias"
  if [ "$codigo" != 0 ] && [ -n "$aviso_contrasenia" ]; then echo "prepara-servidor: $aviso_contrasenia" >&2; fi
}
trap termina EXIT
guarda_copia() {
  cat "$1" >"$copias/${1//\//_}"
  devuelve+=("$1")
}
# Writes the first file's text over the second (which keeps its owner and
# mode); when the disk does not take it (a full one), everything changed so far
# is put back and the run stops.
escribe() {
  local error
  error=$(cat "$1" 2>&1 >"$2") && return 0
  devuelve_copias || falla "no se pudo escribir $2 ($error), y tampoco devolverlo a como estaba (vea arriba)"
  falla "no se pudo escribir $2 ($error); se dejó como estaba"
}
# What is kept from here on: the file given, or everything.
confirma() {
  local archivo quedan=()
  if [ $# -gt 0 ]; then
    for archivo in "${devuelve[@]}"; do
      if [ "$archivo" != "$1" ]; then quedan+=("$archivo"); fi
    done
  else
    nuevos=()
  fi
  devuelve=("${quedan[@]}")
}

# The marked lines, in one block: one per database, login and network; then,
# for each login, the lines that refuse it anything else, ahead of the lines
# that would admit it otherwise (Debian's own admit any login from the server
# itself, in the clear too, to any database). The refusals stay on every run:
# nothing here removes them. Every other line is the technician's and keeps
# its place, but one written among them, which goes below them (and is named).
marca="# tramiq: red de los equipos"
marca_rechazo="# tramiq: ninguna otra conexión de este usuario"
# The text of the rule that starts at this line of the file, with the lines
# after it while one ends in \ (PostgreSQL reads them as one).
texto_de() { awk -v n="$2" 'NR >= n { print; if (!/\\\r?$/) exit }' "$1"; }
# This login's networks in this database, and the lines that name them.
tenia=()
lineas_de_tenia=()
while read -r n r; do
  tenia+=("$r")
  lineas_de_tenia+=("$n")
done < <(awk -v base="$base" -v usuario="$usuario" -v marca="$marca" \
  'index($0, marca) && $2 == base && $3 == usuario { print NR, $4 }' "$hba")
[ ${#redes[@]} -gt 0 ] || [ ${#tenia[@]} -gt 0 ] || [ ${#quitar[@]} -gt 0 ] ||
  falla "falta --red: la red de los equipos con su máscara, por ejemplo --red 192.168.1.0/24"
for r in "${quitar[@]}"; do
  [[ " ${tenia[*]} " == *" $r "* ]] ||
    falla "--quita-red $r: la base «$base» y el usuario «$usuario» no tienen una línea para esa red (las suyas: ${tenia[*]:-ninguna})"
done
# A line of an earlier run whose network is none (which may keep the server
# from starting) goes, and the run names it at its end.
admitidas=()
invalidas=()
for ((k = 0; k < ${#tenia[@]}; k++)); do
  error=$(error_de_red "${tenia[k]}")
  [ -z "$error" ] ||
    invalidas+=("la línea ${lineas_de_tenia[k]}, «$(texto_de "$hba" "${lineas_de_tenia[k]}")», porque su red no vale: «${tenia[k]}»$error")
done
for r in "${tenia[@]}" "${redes[@]}"; do
  if [[ " ${quitar[*]} " != *" $r "* && " ${admitidas[*]} " != *" $r "* ]] && [ -z "$(error_de_red "$r")" ]; then
    admitidas+=("$r")
  fi
done

# The networks the workstations' address is looked for in: the ones given, or
# those it admits (or admitted, when the last one is taken away).
if [ ${#redes[@]} -gt 0 ]; then
  candidatas=("${redes[@]}")
elif [ ${#admitidas[@]} -gt 0 ]; then
  candidatas=("${admitidas[@]}")
else
  candidatas=("${tenia[@]}")
fi
en_alguna_red() {
  local r
  for r in "${candidatas[@]}"; do en_red "$1" "$r" && return 0; done
  return 1
}
falta_servidor() {
  falla "ninguna dirección de este equipo (${direcciones[*]}) está en la red ${candidatas[*]}. Si los equipos llegan a este servidor por otra dirección o por su nombre, dela con --servidor; si no, revise --red."
}
if [ -z "$servidor" ]; then
  for d in "${direcciones[@]}"; do
    if en_alguna_red "$d"; then servidor=$d; break; fi
  done
  # Without a network given, only a certificate to make or lines to print need it (below).
  [ -n "$servidor" ] || [ ${#redes[@]} -eq 0 ] || falta_servidor
fi

# --- pg_hba.conf, as PostgreSQL reads it ------------------------------------------

# Every rule of pg_hba.conf (and of the files it includes) as the server parses
# the files on disk (pg_hba_file_rules), in the order it tries them, one a line:
# its order, file ("-" for pg_hba.conf itself before PostgreSQL 16, which names
# no file), line, connection type; whether it names the login, as the server
# matches one (a name, all, a group it is a member of, a regular expression, the
# names of an @file), this database, another database (all, a name, same*);
# what it asks of the login: rechaza (reject), clave (its password), mas (the
# password and a client certificate, or the certificate), sin (trust, ident,
# peer: not its password) or otro (a method this script does not judge); the
# method as it is written, its address and mask, its error, and a fingerprint of
# all it says. The last line is "fin".
sql_reglas=$(
  cat <<'SQL'
WITH RECURSIVE miembro (oid) AS (
    SELECT oid FROM pg_roles WHERE rolname = current_setting('prepara.usuario')
  UNION
    SELECT m.roleid FROM pg_auth_members m JOIN miembro ON m.member = miembro.oid),
roles (rol) AS (
    SELECT rolname::text FROM pg_roles WHERE oid IN (SELECT oid FROM miembro)
  UNION
    SELECT current_setting('prepara.usuario')),
v AS (SELECT current_setting('prepara.usuario') AS u, current_setting('prepara.base') AS b,
        current_setting('server_version_num')::integer >= 160000 AS expresiones),
r AS (SELECT row_number() OVER () AS orden, to_jsonb(h) ->> 'file_name' AS archivo, h.* FROM pg_hba_file_rules h)
SELECT regla FROM (
  SELECT orden, concat_ws(E'\t', orden, coalesce(translate(archivo, E'\t\n\r', '   '), '-'), line_number,
    coalesce(type, '-'),
    EXISTS (SELECT 1 FROM unnest(user_name) e WHERE e IN ('all', u)
      OR (e LIKE '+%' AND substr(e, 2) IN (SELECT rol FROM roles))
      OR (expresiones AND e LIKE '/%' AND u ~ substr(e, 2))),
    EXISTS (SELECT 1 FROM unnest(database) e WHERE e IN ('all', b) OR (e = 'sameuser' AND u = b)
      OR (e IN ('samerole', 'samegroup') AND b IN (SELECT rol FROM roles))
      OR (expresiones AND e LIKE '/%' AND b ~ substr(e, 2))),
    EXISTS (SELECT 1 FROM unnest(database) e WHERE e NOT IN ('sameuser', 'samerole', 'samegroup', 'replication', b)
      OR (e = 'sameuser' AND u <> b)
      OR (e IN ('samerole', 'samegroup') AND EXISTS (SELECT 1 FROM roles WHERE rol <> b))),
    CASE WHEN auth_method = 'reject' THEN 'rechaza'
      WHEN auth_method = 'cert' OR (auth_method IN ('scram-sha-256', 'md5', 'password')
        AND options && ARRAY['clientcert=verify-ca', 'clientcert=verify-full']) THEN 'mas'
      WHEN auth_method IN ('scram-sha-256', 'md5', 'password') THEN 'clave'
      WHEN auth_method IN ('trust', 'ident', 'peer') THEN 'sin'
      ELSE 'otro' END,
    CASE WHEN auth_method = 'cert' THEN 'cert'
      ELSE coalesce(nullif(translate(concat_ws(' ', auth_method, array_to_string(options, ' ')), E'\t\n\r', '   '), ''),
        '-') END,
    coalesce(address, '-'), coalesce(netmask, '-'), coalesce(translate(error, E'\t\n\r', '   '), '-'),
    md5(concat_ws(E'\n', archivo, type, database::text, user_name::text, address, netmask, auth_method,
      options::text))) AS regla
  FROM r, v
  UNION ALL SELECT 9223372036854775807, 'fin') AS t
ORDER BY orden
SQL
)
# The rules of the files on disk now. A running cluster answers through psql;
# a stopped one through a server of its own for this one query (single-user
# mode), which reads them as the cluster's start would.
reglas_del_archivo() {
  if en_marcha; then
    PGOPTIONS="-c prepara.usuario=$usuario -c prepara.base=$base" consulta <<<"$sql_reglas"
  else
    tr '\n' ' ' <<<"$sql_reglas" |
      runuser -u postgres -- "/usr/lib/postgresql/$version/bin/postgres" --single -D "$datos" \
        -c config_file="$configuracion/postgresql.conf" -c prepara.usuario="$usuario" -c prepara.base="$base" \
        postgres 2>"$copias/postgres.log" | sed -n 's/^\t 1: regla = "\(.*\)"\t(typeid = .*$/\1/p'
  fi
}
# The rules into R_* arrays, indexed from 1 in the server's order (R_n of
# them); R_propia tells those on a marked line of pg_hba.conf, this script's own.
lee_reglas() {
  local salida orden archivo linea tipo u b o clase exige direccion mascara error firma
  mapfile -t lineas <"$hba"
  salida=$(reglas_del_archivo) && [ "${salida##*$'\n'}" = fin ] ||
    falla "PostgreSQL no leyó pg_hba.conf ($hba) del cluster $version/$cluster: $(tail -n 3 "$copias/postgres.log" 2>/dev/null)"
  R_n=0
  R_archivo=() R_linea=() R_tipo=() R_usuario=() R_base=() R_otra=() R_clase=() R_exige=() R_dir=() R_masc=()
  R_error=() R_firma=() R_propia=()
  while IFS=$'\t' read -r orden archivo linea tipo u b o clase exige direccion mascara error firma; do
    [ "$orden" != fin ] || break
    R_n=$((R_n + 1))
    R_archivo[R_n]=$archivo R_linea[R_n]=$linea R_tipo[R_n]=$tipo R_usuario[R_n]=$u R_base[R_n]=$b R_otra[R_n]=$o
    R_clase[R_n]=$clase R_exige[R_n]=$exige R_dir[R_n]=$direccion R_masc[R_n]=$mascara R_error[R_n]=$error
    R_firma[R_n]=$firma R_propia[R_n]=no
    if en_el_archivo "$R_n" && marcada "${lineas[linea - 1]:-}"; then R_propia[R_n]=si; fi
  done <<<"$salida"
}
marcada() { [[ $1 == *"$marca"* || $1 == *"$marca_rechazo"* ]]; }
# Whether the rule is in pg_hba.conf itself, not in a file it includes.
en_el_archivo() { [ "${R_archivo[$1]}" = - ] || [ "${R_archivo[$1]}" -ef "$hba" ]; }
# Where a rule is, as the technician finds it.
donde() {
  if en_el_archivo "$1"; then echo "línea ${R_linea[$1]}"; else echo "${R_archivo[$1]}, línea ${R_linea[$1]}"; fi
}
# Its place and the text of its line, to name it in a message.
nombre_de() {
  local archivo=$hba
  en_el_archivo "$1" || archivo=${R_archivo[$1]}
  if [ "$archivo" = "$hba" ]; then printf 'pg_hba.conf (%s)' "$hba"; else printf '%s' "$archivo"; fi
  printf ', línea %s: «%s»' "${R_linea[$1]}" "$(texto_de "$archivo" "${R_linea[$1]}")"
}

# Whether every address a rule takes (its address and mask as the server gives
# them) lies in one of the admitted networks.
dentro() {
  local bits_mascara largo r
  bits_de "$1" >/dev/null && bits_mascara=$(bits_de "$2") || return 1
  largo=${bits_mascara%%0*}
  for r in "${admitidas[@]}"; do
    if en_red "$1" "$r" && ((${#largo} >= ${r##*/})); then return 0; fi
  done
  return 1
}
# Whether a rule's addresses (or "-") and a network share any address: a name, all, samehost or samenet may be anywhere.
alcanza() {
  local direccion=$1 mascara=$2 red=$3 bits bits_red largo largo_red corto
  bits=$(bits_de "$direccion") || return 0
  if [ "$mascara" != - ]; then
    largo=$(bits_de "$mascara") || return 0
    largo=${largo%%0*}
    largo=${#largo}
  else
    largo=${#bits}
  fi
  bits_red=$(bits_de "${red%/*}")
  largo_red=${red##*/}
  [ ${#bits} = ${#bits_red} ] || return 1
  corto=$((largo < largo_red ? largo : largo_red))
  [ "${bits:0:corto}" = "${bits_red:0:corto}" ]
}
# Whether the rule may let the login in, to this database or to another one.
nombra_al_usuario() { [ "${R_usuario[$1]}" = t ] && { [ "${R_base[$1]}" = t ] || [ "${R_otra[$1]}" = t ]; }; }
# Whether it may stay above the script's lines, matched before them: it refuses
# the login, or admits it to this database alone, encrypted, asking for its
# password and a client certificate, or for its password from an admitted
# network (so it admits nothing those lines would not).
puede_ir_antes() {
  [ "${R_clase[$1]}" = rechaza ] && return 0
  [ "${R_tipo[$1]}" = hostssl ] && [ "${R_base[$1]}" = t ] && [ "${R_otra[$1]}" = f ] || return 1
  [ "${R_clase[$1]}" = mas ] || { [ "${R_clase[$1]}" = clave ] && dentro "${R_dir[$1]}" "${R_masc[$1]}"; }
}
# How a rule that may not stay above them would admit the login.
como_admite() {
  case ${R_clase[$1]} in sin | otro)
    echo "sin su contraseña («${R_exige[$1]}»)"
    return
    ;;
  esac
  if [ "${R_otra[$1]}" = t ]; then
    echo "en otra base"
  elif [ "${R_tipo[$1]}" = local ]; then
    echo "por el socket del servidor"
  elif [ "${R_tipo[$1]}" != hostssl ]; then
    echo "sin cifrar"
  else
    echo "desde direcciones fuera de las redes de Tramiq"
  fi
}

# PostgreSQL's reading of pg_hba.conf as it is: a line of the technician's that
# it cannot read stops the run (the file could not be loaded); one of an earlier
# run's is replaced below.
lee_reglas
errores=""
for ((i = 1; i <= R_n; i++)); do
  if [ "${R_tipo[i]}" = - ] && [ "${R_propia[i]}" = no ]; then errores+=$'\n'"$(donde "$i"): ${R_error[i]}"; fi
done
[ -z "$errores" ] || falla "pg_hba.conf ($hba) tiene errores y se dejó como estaba:$errores"

# Where the block goes. It stays where its first line is, unless a rule above
# it may let the login in otherwise (one the technician added since): then it
# goes right above the first such rule, as on the first run, which puts it
# right above the first rule that may, Debian's own included. Whatever is
# above it, bans and stricter rules for this database, and the rules of other
# logins, stays above it.
bloque=0
ultima_marcada=0
for ((l = 1; l <= ${#lineas[@]}; l++)); do
  if marcada "${lineas[l - 1]}"; then
    ((bloque)) || bloque=$l
    ultima_marcada=$l
  fi
done
primera_marcada=$bloque
# The first of the script's rules as the server tries them: a rule before it
# is above the block (none there: no block yet).
primera_propia=0
for ((i = 1; i <= R_n; i++)); do
  if [ "${R_propia[i]}" = si ]; then
    primera_propia=$i
    break
  fi
done
debajo=$((R_n + 1))
for ((i = 1; i <= R_n && bloque; i++)); do
  if en_el_archivo "$i" && ((R_linea[i] >= bloque)); then
    debajo=$i
    break
  fi
done
# A marked line of another login's stays in the block, above this login's refusals.
for ((i = 1; i <= R_n; i++)); do
  [ "${R_propia[i]}" = si ] && nombra_al_usuario "$i" && ! puede_ir_antes "$i" || continue
  read -r _ b u _ <<<"${lineas[R_linea[i] - 1]}"
  [ "$b $u" = "$base $usuario" ] ||
    falla "$(nombre_de "$i") lleva la marca de Tramiq pero no es una línea suya: admitiría al usuario «$usuario» $(como_admite "$i"). Quítele la marca (o quítela) y ejecute de nuevo este programa; no se cambió nada."
done
for ((i = 1; i < debajo; i++)); do
  [ "${R_propia[i]}" = no ] && nombra_al_usuario "$i" && ! puede_ir_antes "$i" || continue
  en_el_archivo "$i" ||
    falla "$(nombre_de "$i") admitiría al usuario «$usuario» $(como_admite "$i"), así que las líneas de Tramiq tendrían que ir antes de ella, y este programa no cambia los archivos que pg_hba.conf incluye. Haga que no nombre al usuario «$usuario» (o quítela) y ejecute de nuevo este programa; no se cambió nada."
  debajo=$i
  bloque=${R_linea[i]}
  break
done
lugar=$((bloque ? bloque : ${#lineas[@]} + 1))

# A rule of the technician's below the block that one of its network lines
# would override, one that refuses the login or asks it more than the
# password, or one whose method this script cannot judge, would stop applying:
# the run stops and names it. Below the block, a rule that asks less (trust,
# ident, peer) gives way to the password. One whose method it cannot judge may
# stay neither above nor below: it stays where it was, saying so.
for ((i = debajo; i <= R_n; i++)); do
  [ "${R_propia[i]}" = no ] && [ "${R_usuario[i]}" = t ] && [ "${R_base[i]}" = t ] || continue
  [[ ${R_tipo[i]} =~ ^(host|hostssl|hostnogssenc)$ && ${R_clase[i]} =~ ^(rechaza|mas|otro)$ ]] || continue
  for r in "${admitidas[@]}"; do
    alcanza "${R_dir[i]}" "${R_masc[i]}" "$r" || continue
    if [ "${R_clase[i]}" = rechaza ]; then que="rechaza conexiones"; else que="pide «${R_exige[i]}» a conexiones"; fi
    inicio="$(nombre_de "$i") $que que la línea de Tramiq para la red $r (base «$base», usuario «$usuario») admitiría antes, así que dejaría de aplicarse"
    aqui="la línea $lugar («$(texto_de "$hba" "$lugar")»)"
    if [ "${R_clase[i]}" = otro ]; then
      if ((primera_propia == 0)); then
        donde_sigue="donde está y en vigor; las líneas de Tramiq no se escribieron"
      elif ((i < primera_propia)); then
        donde_sigue="donde está, antes de las líneas de Tramiq, y en vigor"
      else
        donde_sigue="donde está, después de las líneas de Tramiq"
      fi
      falla "$(nombre_de "$i") pide «${R_exige[i]}» a conexiones que también admite la línea de Tramiq para la red $r (base «$base», usuario «$usuario»), y este programa no sabe si «${R_exige[i]}» pide más o menos que la contraseña: antes de las líneas de Tramiq podría admitir al usuario «$usuario» sin ella, y después dejaría de aplicarse a esas conexiones. La regla sigue $donde_sigue: no se cambió nada. Quítela, o haga que no alcance al usuario «$usuario» en la base «$base» desde esa red, y ejecute de nuevo este programa."
    elif puede_ir_antes "$i"; then
      falla "$inicio: esa línea de Tramiq va en el lugar de $aqui. Ponga la suya antes de la línea $lugar, o quítela, y ejecute de nuevo este programa; no se cambió nada."
    fi
    falla "$inicio; y no puede ir antes de las líneas de Tramiq, que van en el lugar de $aqui, porque admitiría al usuario «$usuario» también en otra base. Haga que no nombre al usuario «$usuario» (o quítela); si esas conexiones deben seguir así en la base «$base», escriba antes de la línea $lugar una línea sólo para esa base. Luego ejecute de nuevo este programa; no se cambió nada."
  done
done

# What the run promises at its end: a rule above the block that asks for a
# client certificate admits the login from its own addresses.
con_certificado=()
for ((i = 1; i < debajo; i++)); do
  if [ "${R_propia[i]}" = no ] && nombra_al_usuario "$i" && [ "${R_clase[i]}" = mas ] &&
    ! dentro "${R_dir[i]}" "${R_masc[i]}"; then
    con_certificado+=("$(donde "$i")")
  fi
done
# The technician's rules as they are, in their order: the new file must keep them.
tecnicas=()
for ((i = 1; i <= R_n; i++)); do
  if [ "${R_propia[i]}" = no ]; then tecnicas+=("${R_firma[i]} ${R_linea[i]}"); fi
done
antes_del_bloque=0
for ((i = 1; i < debajo; i++)); do
  if [ "${R_propia[i]}" = no ]; then antes_del_bloque=$((antes_del_bloque + 1)); fi
done

# pg_hba.conf as this run leaves it: the block at its place, the technician's
# lines as they were. A line of an earlier version that took connections in
# the clear becomes an encrypted one.
nuevo="$copias/pg_hba.conf"
propias=$(for r in "${admitidas[@]}"; do
  printf 'hostssl    %s    %s    %s    scram-sha-256    %s\n' "$base" "$usuario" "$r" "$marca"
done)
rechazos=$(printf 'host       all    %s    all    reject    %s\nlocal      all    %s    reject    %s' \
  "$usuario" "$marca_rechazo" "$usuario" "$marca_rechazo")
awk -v base="$base" -v usuario="$usuario" -v marca="$marca" -v marca_rechazo="$marca_rechazo" \
  -v propias="$propias" -v propios="$rechazos" -v lugar="$lugar" -v lugares="$copias/lugares" '
  # Whether a marked line is a rule (of this script: its fields split as written).
  function regla(texto) { return split(texto, f) >= 4 && f[1] ~ /^(local|host|hostssl|hostnossl|hostgssenc|hostnogssenc)$/ }
  function marcada(texto) { return index(texto, marca) || index(texto, marca_rechazo) }
  { linea[NR] = $0 }
  END {
    printf "" >lugares
    redes = propias == "" ? "" : propias "\n"
    for (i = 1; i <= NR; i++) {
      if (index(linea[i], marca)) {
        if (regla(linea[i]) && (f[2] != base || f[3] != usuario)) redes = redes linea[i] "\n"
      } else if (index(linea[i], marca_rechazo) && regla(linea[i]) && !((f[1] " " f[3]) in hay)) {
        hay[f[1] " " f[3]] = 1
        rechazos = rechazos linea[i] "\n"
      }
    }
    n = split(propios, propio, "\n")
    for (i = 1; i <= n; i++)
      if (regla(propio[i]) && !((f[1] " " f[3]) in hay)) rechazos = rechazos propio[i] "\n"
    for (i = 1; i < lugar; i++) if (!marcada(linea[i])) print linea[i]
    printf "%s%s", redes, rechazos
    # Where each line after the block goes, for what the run says of it.
    m = lugar - 1 + gsub(/\n/, "&", redes) + gsub(/\n/, "&", rechazos)
    for (i = lugar; i <= NR; i++) if (!marcada(linea[i])) { print linea[i]; print i, ++m >lugares }
  }' "$hba" >"$nuevo"
declare -A ahora=()
while read -r antes_en despues_en; do ahora[$antes_en]=$despues_en; done <"$copias/lugares"
# What the run says it moved: its block, right above a rule of the technician's
# (an earlier run had it below), and his rules that were among its own.
subio=""
if ((primera_marcada && lugar < primera_marcada)); then
  subio="la línea $lugar, ahora la ${ahora[$lugar]}: «$(texto_de "$hba" "$lugar")», que admitiría al usuario «$usuario» $(como_admite "$debajo")"
fi
movidas=()
for ((i = 1; i <= R_n; i++)); do
  if [ "${R_propia[i]}" = no ] && en_el_archivo "$i" && ((R_linea[i] > primera_marcada && R_linea[i] < ultima_marcada)); then
    movidas+=("la línea ${R_linea[i]}, ahora la ${ahora[${R_linea[i]}]}: «$(texto_de "$hba" "${R_linea[i]}")»")
  fi
done

# Encrypted connections: the certificate Debian's cluster got when it was made
# (ssl = on), or one made here, for ten years, in the cluster's folder. A
# running cluster takes it now: until then it could not read a hostssl line.
cambia_ssl=no
if ! [[ $(pg_conftool -s "$version" "$cluster" show ssl 2>/dev/null || true) =~ ^([Oo][Nn]|[Tt]rue|[Yy]es|1)$ ]]; then
  cambia_ssl=si
  [ -n "$servidor" ] || falta_servidor
  certificado="$configuracion/tramiq-servidor.crt"
  llave="$configuracion/tramiq-servidor.key"
  if bits_de "$servidor" >/dev/null; then alterno="IP:$servidor"; else alterno="DNS:$servidor"; fi
  nuevos+=("$certificado" "$llave")
  openssl req -x509 -newkey rsa:3072 -sha256 -days 3650 -nodes -subj "/CN=$servidor" \
    -addext "subjectAltName=$alterno" -keyout "$llave" -out "$certificado" 2>/dev/null ||
    falla "no se pudo hacer el certificado del servidor con openssl"
  chown postgres:postgres "$certificado" "$llave"
  chmod 600 "$llave"
  chmod 644 "$certificado"
  guarda_copia "$configuracion/postgresql.conf"
  pg_conftool "$version" "$cluster" set ssl_cert_file "$certificado"
  pg_conftool "$version" "$cluster" set ssl_key_file "$llave"
  pg_conftool "$version" "$cluster" set ssl on
  if en_marcha; then
    recarga && [ "$(consulta -c "SHOW ssl")" = on ] ||
      falla "el cluster $version/$cluster no tomó el certificado nuevo; se dejó como estaba"
  fi
fi

# Written before the cluster starts: a line of an earlier run that keeps it
# from starting is replaced too. PostgreSQL reads the new file before it is
# loaded: it must read every line, and the technician's rules as they were,
# with the block where it was meant to go.
cambia_hba=no
if ! cmp -s "$nuevo" "$hba"; then
  cambia_hba=si
  guarda_copia "$hba"
  escribe "$nuevo" "$hba"
fi
lee_reglas
errores=""
j=0
en_su_lugar=0
for ((i = 1; i <= R_n; i++)); do
  if [ "${R_error[i]}" != - ]; then
    errores+=$'\n'"$(donde "$i"): ${R_error[i]}"
  elif [ "${R_propia[i]}" = si ]; then
    if ((j == antes_del_bloque)); then en_su_lugar=$((en_su_lugar + 1)); fi
  elif [ "${R_firma[i]}" = "${tecnicas[j]%% *}" ]; then
    j=$((j + 1))
  else
    break
  fi
done
[ -z "$errores" ] || falla "pg_hba.conf ($hba) tiene errores y se dejó como estaba:$errores"
# (A line that ends in \ goes on in the next one, a comment's too.)
if ((j < ${#tecnicas[@]})); then
  falla "con las líneas de Tramiq en el lugar de la línea $lugar, PostgreSQL no leería igual la regla de la línea ${tecnicas[j]#* } de pg_hba.conf ($hba) como estaba (¿termina en \\ la línea de antes de ellas, o la de antes de esa regla?); se dejó como estaba. Revise esas líneas y ejecute de nuevo este programa."
elif ((en_su_lugar != $(grep -cF -e "$marca" -e "$marca_rechazo" "$nuevo"))); then
  falla "con las líneas de Tramiq en el lugar de la línea $lugar de pg_hba.conf ($hba), PostgreSQL no las leería todas en su lugar (¿termina en \\ la línea de antes de ellas?); se dejó como estaba. Revise esa línea y ejecute de nuevo este programa."
fi

if ! en_marcha; then
  pg_ctlcluster "$version" "$cluster" start ||
    falla "el cluster $version/$cluster no arrancó (vea arriba o en su registro); pg_hba.conf queda como estaba"
elif [ "$cambia_hba" = si ]; then
  recarga || falla "el cluster $version/$cluster no volvió a leer pg_hba.conf; se dejó como estaba"
fi

# Where it listens: the addresses given, or the ones it had plus the one the
# workstations are given, so that no other database's workstations lose theirs.
actual=$(consulta -c "SHOW listen_addresses")
aviso_escucha=""
if [ -z "$escucha" ] && [ -z "$servidor" ]; then
  escucha=$actual
elif [ -z "$escucha" ]; then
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
  # Said before it happens: the restart ends every session of the cluster.
  echo "El cluster $version/$cluster pasa a escuchar en '$escucha' (antes, en '$actual'): se reinicia ahora, lo que termina todas sus sesiones abiertas; los equipos de Tramiq conectados se conectan de nuevo en su siguiente acción."
  arranque=$(consulta -c "SELECT pg_postmaster_start_time()")
  if ! pg_ctlcluster "$version" "$cluster" restart; then
    # Put back, and started again when it stopped; the run says what runs.
    devuelve_copias || true
    if en_marcha && [ "$(consulta -c "SELECT pg_postmaster_start_time()")" = "$arranque" ]; then
      falla "el cluster $version/$cluster no se reinició (vea arriba): sigue en marcha como estaba, escuchando en '$actual' y sin terminar ninguna sesión; pg_hba.conf quedó como estaba"
    elif en_marcha || pg_ctlcluster "$version" "$cluster" start; then
      falla "el cluster $version/$cluster no arrancó con listen_addresses = '$escucha' (vea arriba); arrancó de nuevo y está en marcha, escuchando en '$(consulta -c "SHOW listen_addresses")', con pg_hba.conf como estaba"
    fi
    falla "el cluster $version/$cluster no arrancó con listen_addresses = '$escucha', ni de nuevo con las direcciones de antes ('$actual'): está detenido (vea arriba o en su registro); pg_hba.conf quedó como estaba"
  fi
  # Undone only by another restart, which would end every session: it stays.
  confirma "$auto"
fi

# The login: a new one (or one an earlier run left without a password) gets
# the given or a generated password; an existing one keeps its own unless a
# new one is given or asked for. It is set last, once nothing else can fail.
tenia_contrasenia=$(consulta -v usuario="$usuario" \
  <<<"SELECT count(*) FROM pg_authid WHERE rolname = :'usuario' AND rolpassword IS NOT NULL")
if [ -z "$contrasenia" ] && { [ "$tenia_contrasenia" = 0 ] || [ "$nueva" = si ]; }; then
  contrasenia=$(tr -dc 'A-Za-z0-9' </dev/urandom | head -c 24 || true)
fi
if [ "$tenia_contrasenia" = 0 ]; then
  aviso_contrasenia="el usuario «$usuario» todavía no tiene contraseña: cuando se corrija lo que se dice arriba, ejecute de nuevo este programa, que le dará una e imprimirá las líneas para los equipos."
elif [ -n "$contrasenia" ]; then
  aviso_contrasenia="la contraseña del usuario «$usuario» no cambió: los equipos que ya funcionan siguen con la suya."
fi
# Printed: whether the database was the login's, as an earlier version left it.
base_del_usuario=$(psql_admin -v usuario="$usuario" -v base="$base" -v duenio="$duenio" <<'SQL'
SELECT EXISTS (SELECT 1 FROM pg_database WHERE datname = :'base' AND pg_get_userbyid(datdba) = :'usuario')
  AS base_del_usuario \gset
SELECT NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = :'duenio') AS falta_duenio \gset
\if :falta_duenio
CREATE ROLE :"duenio" NOLOGIN;
\endif
ALTER ROLE :"duenio" NOLOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE NOREPLICATION NOBYPASSRLS;
SELECT NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = :'usuario') AS falta_usuario \gset
\if :falta_usuario
CREATE ROLE :"usuario" LOGIN;
\endif
ALTER ROLE :"usuario" LOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE NOREPLICATION NOBYPASSRLS;
-- The login never acts as the owner.
SELECT EXISTS (SELECT 1 FROM pg_auth_members WHERE roleid = :'duenio'::regrole AND member = :'usuario'::regrole)
  AS es_duenio \gset
\if :es_duenio
REVOKE :"duenio" FROM :"usuario";
\endif
SELECT NOT EXISTS (SELECT 1 FROM pg_database WHERE datname = :'base') AS falta_base \gset
\if :falta_base
CREATE DATABASE :"base" OWNER :"duenio" ENCODING 'UTF8' TEMPLATE template0;
\else
ALTER DATABASE :"base" OWNER TO :"duenio";
\endif
-- Only its own login reaches the database (besides the administrator).
REVOKE ALL ON DATABASE :"base" FROM PUBLIC;
GRANT CONNECT, TEMPORARY ON DATABASE :"base" TO :"usuario";
\if :base_del_usuario
\echo si
\endif
SQL
)

psql_base() { runuser -u postgres -- psql --cluster "$version/$cluster" -X -q -v ON_ERROR_STOP=1 -d "$base" "$@"; }

# Inside the database: what the login owned (an office of an earlier version,
# whose login owned the database and its tables) goes to the owner; the login
# keeps the rights on the data alone, on the tables there are and on those the
# owner makes later. A workstation's temporary tables, the login's own in every
# session, tell nothing of that. Printed: "sesiones N", the login's sessions
# ended for a move, and "grandes N", its large objects given to the owner.
mudanza=$(psql_base -v usuario="$usuario" -v duenio="$duenio" -v esquema="$esquema" \
  -v era_suya="${base_del_usuario:-no}" <<'SQL'
BEGIN;
SELECT :'era_suya' = 'si' OR EXISTS (
    SELECT relnamespace FROM pg_class WHERE relowner = :'usuario'::regrole
    UNION ALL SELECT pronamespace FROM pg_proc WHERE proowner = :'usuario'::regrole
    UNION ALL SELECT oid FROM pg_namespace WHERE nspowner = :'usuario'::regrole
    EXCEPT SELECT oid FROM pg_namespace WHERE pg_is_other_temp_schema(oid)) AS mudar \gset
\if :mudar
-- Its sessions end first: their temporary tables would go to the owner too.
SELECT count(*) FILTER (WHERE pg_terminate_backend(pid, 10000)) AS terminadas FROM pg_stat_activity
  WHERE usename = :'usuario' AND datname = current_database() \gset
-- REASSIGN also moves the databases the login owns: those of others stay its own.
CREATE TEMPORARY TABLE otras_bases AS
  SELECT datname FROM pg_database WHERE datdba = :'usuario'::regrole AND datname <> current_database();
REASSIGN OWNED BY :"usuario" TO :"duenio";
SELECT format('ALTER DATABASE %I OWNER TO %I', datname, :'usuario') FROM otras_bases \gexec
\endif
-- Large objects an earlier version let it make: they need no session ended.
SELECT count(*) AS grandes FROM pg_largeobject_metadata WHERE lomowner = :'usuario'::regrole \gset
SELECT format('ALTER LARGE OBJECT %s OWNER TO %I', oid, :'duenio') FROM pg_largeobject_metadata
  WHERE lomowner = :'usuario'::regrole \gexec
REVOKE CREATE ON SCHEMA public FROM PUBLIC;
SELECT :'esquema' <> 'public' AS esquema_propio \gset
\if :esquema_propio
SELECT NOT EXISTS (SELECT 1 FROM pg_namespace WHERE nspname = :'esquema') AS falta_esquema \gset
\if :falta_esquema
CREATE SCHEMA :"esquema" AUTHORIZATION :"duenio";
\endif
ALTER SCHEMA :"esquema" OWNER TO :"duenio";
REVOKE ALL ON SCHEMA :"esquema" FROM PUBLIC;
\endif
GRANT USAGE ON SCHEMA :"esquema" TO :"usuario";
REVOKE ALL ON ALL TABLES IN SCHEMA :"esquema" FROM :"usuario";
GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA :"esquema" TO :"usuario";
-- The versions of the tables are the owner's to record: taken back in the same
-- transaction, so that no moment, and no copy of the database, has them writable.
SELECT format('REVOKE INSERT, UPDATE, DELETE ON %I.versionesquema FROM %I', :'esquema', :'usuario')
  WHERE to_regclass(format('%I.versionesquema', :'esquema')) IS NOT NULL \gexec
ALTER DEFAULT PRIVILEGES FOR ROLE :"duenio" IN SCHEMA :"esquema"
  GRANT SELECT, INSERT, UPDATE, DELETE ON TABLES TO :"usuario";
-- Every workstation shares one login, and a role may end or cancel its own
-- sessions: in this database nobody but the administrator may.
REVOKE EXECUTE ON FUNCTION pg_catalog.pg_cancel_backend(integer) FROM PUBLIC;
REVOKE EXECUTE ON FUNCTION pg_catalog.pg_terminate_backend(integer, bigint) FROM PUBLIC;
-- Nor may anyone but the administrator make large objects, which would be the login's own.
REVOKE EXECUTE ON FUNCTION pg_catalog.lo_creat(integer) FROM PUBLIC;
REVOKE EXECUTE ON FUNCTION pg_catalog.lo_create(oid) FROM PUBLIC;
REVOKE EXECUTE ON FUNCTION pg_catalog.lo_from_bytea(oid, bytea) FROM PUBLIC;
COMMIT;
\if :mudar
\echo sesiones :terminadas
\endif
\echo grandes :grandes
SQL
)
terminadas=$(awk '$1 == "sesiones" { print $2 }' <<<"$mudanza")
grandes=$(awk '$1 == "grandes" { print $2 }' <<<"$mudanza")
if [ -n "$terminadas" ]; then
  echo "La base «$base» era del usuario «$usuario», como la dejó una versión anterior: pasó al dueño «$duenio»,"
  echo "con lo que ese usuario tenía en ella, y ese usuario queda sólo con los datos."
  if [ "$terminadas" != 0 ]; then
    echo "Antes se terminaron las sesiones que ese usuario tenía abiertas en la base: $terminadas (los equipos que"
    echo "las tenían se conectan de nuevo en la siguiente acción)."
  fi
elif [ "$grandes" != 0 ]; then
  echo "Los objetos grandes del usuario «$usuario» en la base «$base» ($grandes) pasaron al dueño «$duenio»."
fi

# Tramiq's tables, made or brought to this version by their owner.
opcion_esquema=()
[ "$esquema" = public ] || opcion_esquema=(--esquema "$esquema")
tablas=si
runuser -u postgres -- "$herramienta" --servidor "$socket" --puerto "$puerto" --base "$base" "${opcion_esquema[@]}" ||
  tablas=no
# The versions of the tables are the owner's to record, a table the tool made
# included (the login gets its rights on every new table): also when it failed.
psql_base -v usuario="$usuario" -v esquema="$esquema" <<'SQL'
SELECT format('REVOKE INSERT, UPDATE, DELETE ON %I.versionesquema FROM %I', :'esquema', :'usuario')
  WHERE to_regclass(format('%I.versionesquema', :'esquema')) IS NOT NULL \gexec
SQL
[ "$tablas" = si ] || falla "las tablas de Tramiq no se crearon o actualizaron (vea arriba); pg_hba.conf quedó como estaba"

# Last, once nothing else can fail: a run that stopped before left the password as it was.
if [ -n "$contrasenia" ]; then
  # The lines printed with it name the server.
  [ -n "$servidor" ] || falta_servidor
  # It reaches psql through its environment, never on a command line, and never the server's log.
  TRAMIQ_CONTRASENIA_SQL="$contrasenia" psql_admin -v usuario="$usuario" <<'SQL'
\getenv contrasenia TRAMIQ_CONTRASENIA_SQL
SET log_statement = 'none';
SET log_min_error_statement = 'panic';
SET password_encryption = 'scram-sha-256';
ALTER ROLE :"usuario" PASSWORD :'contrasenia';
SQL
fi
aviso_contrasenia=""
confirma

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
  [ "$esquema" = public ] || echo "Esquema=$esquema"
  echo
  echo "O deje vacía la línea Contrasenia= y ponga en ~/.pgpass (chmod 600 ~/.pgpass) esta:"
  echo
  echo "$(campo_pgpass "$servidor"):$puerto:$base:$usuario:$(campo_pgpass "$contrasenia")"
  echo
  if [ "$tenia_contrasenia" != 0 ]; then
    echo "La contraseña del usuario «$usuario» cambió: los equipos que ya usaban Tramiq necesitan estas líneas."
  fi
else
  echo "El usuario «$usuario» ya existía y conserva su contraseña, que este programa no guarda,"
  echo "así que no imprime líneas para los equipos: los equipos ya preparados siguen con las"
  echo "suyas. Para preparar otro equipo, copie las líneas de uno que ya funciona, o ejecute"
  echo "de nuevo este programa con --contrasenia-nueva: fija una contraseña nueva e imprime las"
  echo "líneas completas, que entonces van en todos los equipos."
fi
if [ ${#admitidas[@]} -gt 0 ]; then
  echo "El cluster $version/$cluster (puerto $puerto) admite, sólo con conexiones cifradas, a la base «$base»"
  echo "con el usuario «$usuario» desde las redes: ${admitidas[*]}."
else
  echo "Nota: el cluster $version/$cluster ya no admite ninguna red para la base «$base» y el usuario «$usuario»."
fi
if [ ${#con_certificado[@]} -eq 0 ]; then
  echo "Rechaza cualquier otra conexión de ese usuario: sin cifrar, a otra base o desde otra dirección, también"
  echo "desde este mismo equipo."
else
  printf -v lista '%s, ' "${con_certificado[@]}"
  echo "Rechaza cualquier otra conexión de ese usuario (sin cifrar, a otra base o desde otra dirección, también"
  echo "desde este mismo equipo), salvo las que admiten antes en la base «$base», desde sus direcciones y con un"
  echo "certificado del cliente, estas reglas de pg_hba.conf ($hba): ${lista%, }."
fi
for quitada in "${invalidas[@]}"; do
  echo "Nota: se quitó de pg_hba.conf ($hba) $quitada. Si los equipos de esa red deben entrar, ejecute de nuevo este programa con --red y la red bien escrita."
done
[ -z "$subio" ] || echo "Nota: las líneas de Tramiq en pg_hba.conf ($hba) pasaron antes de esta regla suya, $subio."
if [ ${#movidas[@]} -gt 0 ]; then
  echo "Nota: estas reglas suyas de pg_hba.conf ($hba) estaban entre las líneas de Tramiq, que van juntas, y"
  echo "pasaron debajo de ellas, donde no pueden admitir al usuario «$usuario» de otra manera:"
  printf '  %s\n' "${movidas[@]}"
fi
if bits_de "$servidor" >/dev/null && ! en_alguna_red "$servidor"; then
  echo "Nota: «$servidor» no está en la red ${candidatas[*]}; los equipos deben poder llegar a ella."
fi
[ -z "$aviso_escucha" ] || echo "Nota: $aviso_escucha"
