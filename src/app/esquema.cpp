// tramiq-esquema: creates Tramiq's tables in the office's database, or brings
// them to this version, as the database's owner. The workstations' login may
// not change them. Run on the server by the PostgreSQL administrator:
//
//   runuser -u postgres -- tramiq-esquema [--servidor /var/run/postgresql] [--puerto 5432] [--base tramiq]
//                                         [--esquema public]
//
// It connects through the server's socket as the user who runs it (the
// superuser postgres) and acts as the role that owns the database, so that
// what it makes belongs to that owner. The access rules are the server
// script's, which runs this tool: an office is upgraded with the script.
#include "server/Esquema.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "server/ConexionDelDuenio.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

namespace {

int falla(const QString& texto)
{
    std::fprintf(stderr, "tramiq-esquema: %s\n", qPrintable(texto));
    return 1;
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    db::ConnectionSettings a;
    a.engine = db::Engine::PostgreSQL;
    a.host = QStringLiteral("/var/run/postgresql");
    a.database = QStringLiteral("tramiq");
    // An upgrade that rebuilds an index may take minutes on a large database.
    a.commandTimeoutSeconds = 6 * 3600;
    const QStringList args = app.arguments().mid(1);
    const QStringList opciones = {QStringLiteral("--servidor"), QStringLiteral("--puerto"), QStringLiteral("--base"),
                                  QStringLiteral("--esquema")};
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& opcion = args[i];
        if (opcion == QLatin1String("-h") || opcion == QLatin1String("--help")) {
            std::printf(
                "Uso: tramiq-esquema [--servidor CARPETA_DEL_SOCKET] [--puerto 5432] [--base tramiq]\n                    [--esquema public]\nCrea las tablas de Tramiq en la base de datos, o las lleva a la versión de este programa,\ncomo el dueño de la base. Se ejecuta en el servidor como postgres:\n  runuser -u postgres -- tramiq-esquema --puerto 5432 --base tramiq\n--esquema es el de la clave Esquema de los equipos, si la tienen.\nLas reglas de acceso las aplica scripts/prepara-servidor.sh, que ejecuta este programa:\nuna oficina se actualiza con él (vea el README, «Upgrading the tables»).\n");
            return 0;
        }
        if (!opciones.contains(opcion))
            return falla(QStringLiteral("opción desconocida: %1 (vea --help)").arg(opcion));
        if (i + 1 >= args.size())
            return falla(QStringLiteral("falta el valor de %1").arg(opcion));
        const QString valor = args[++i];
        if (opcion == QLatin1String("--servidor")) {
            a.host = valor;
        } else if (opcion == QLatin1String("--base")) {
            a.database = valor;
        } else if (opcion == QLatin1String("--esquema")) {
            a.schema = valor;
        } else {
            bool ok = false;
            a.port = valor.toInt(&ok);
            if (!ok || a.port < 1 || a.port > 65535)
                return falla(QStringLiteral("--puerto %1: dé un número de 1 a 65535").arg(valor));
        }
    }
    try {
        const auto c = servidor::conectaComoDuenio(a);
        if (a.schema.isEmpty()) {
            // Tables the server script put in a schema of their own are upgraded there, never made again beside them.
            const QString otros =
                c->consulta(
                     QStringLiteral("SELECT string_agg(n.nspname, ', ' ORDER BY n.nspname) FROM pg_class t JOIN "
                                    "pg_namespace n ON n.oid = t.relnamespace WHERE t.relname = 'versionesquema' "
                                    "AND t.relkind = 'r' AND to_regclass('versionesquema') IS NULL"))
                    .campo(0)
                    .toString();
            if (!otros.isEmpty())
                return falla(
                    QStringLiteral(
                        "las tablas de Tramiq de la base de datos «%1» no están en el esquema public sino en «%2»: dé --esquema con ese esquema, el que se dio a prepara-servidor.sh (el de la clave Esquema de los equipos)")
                        .arg(a.database, otros));
        }
        if (!a.schema.isEmpty() &&
            c->consulta(QStringLiteral("SELECT COUNT(*) FROM pg_namespace WHERE nspname = ?"), {a.schema})
                    .campo(0)
                    .toInt() == 0)
            return falla(QStringLiteral(
                             "la base de datos «%1» no tiene el esquema «%2»: prepara-servidor.sh --esquema %2 lo crea")
                             .arg(a.database, a.schema));
        const QString dueno =
            c->consulta(QStringLiteral("SELECT current_user AS dueno")).texto(QStringLiteral("dueno"));
        const int antes = servidor::versionBD(*c);
        servidor::actualiza(*c);
        const int despues = servidor::versionBD(*c);
        if (antes == despues)
            std::printf("Las tablas de Tramiq en la base de datos «%s» ya estaban en la versión %d.\n",
                        qPrintable(a.database), despues);
        else
            std::printf(
                "Las tablas de Tramiq en la base de datos «%s» quedaron en la versión %d (eran de la versión %d), del usuario «%s».\n",
                qPrintable(a.database), despues, antes, qPrintable(dueno));
        // The access rules are the server script's: an office upgraded with this tool alone lacks this version's.
        if (c->consulta(
                 QStringLiteral("SELECT has_function_privilege('public', 'pg_catalog.pg_terminate_backend(integer, "
                                "bigint)', 'EXECUTE') OR has_function_privilege('public', "
                                "'pg_catalog.lo_creat(integer)', 'EXECUTE')"))
                .campo(0)
                .toBool())
            std::printf(
                "Las reglas de acceso de esta versión no están aplicadas en la base de datos «%s»: ejecute\ntambién scripts/prepara-servidor.sh, que las aplica (vea el README, «Upgrading the tables»).\n",
                qPrintable(a.database));
        return 0;
    } catch (const db::Error& e) {
        return falla(e.description());
    }
}
