#include "server/Esquema.h"

#include "platform/db/Error.h"
#include "platform/desktop/Reloj.h"

namespace servidor {

namespace {

void version1(db::Connection& c)
{
    esquemaInicial(c);
    datosIniciales(c);
}

// SQLite only obeys the foreign-keys switch outside a transaction.
class SinLlavesForaneas {
public:
    SinLlavesForaneas(db::Connection& c, bool activo) : c_(c), activo_(activo && c.engine() == db::Engine::SQLite)
    {
        if (activo_)
            c_.ejecuta(QStringLiteral("PRAGMA foreign_keys = OFF"));
    }
    ~SinLlavesForaneas()
    {
        if (activo_)
            c_.ejecuta(QStringLiteral("PRAGMA foreign_keys = ON"));
    }
    SinLlavesForaneas(const SinLlavesForaneas&) = delete;
    SinLlavesForaneas& operator=(const SinLlavesForaneas&) = delete;

    // Inside the upgrade's transaction: a row that breaks a foreign key fails it.
    void revisa()
    {
        if (activo_ && !c_.consulta(QStringLiteral("PRAGMA foreign_key_check")).vacio())
            throw db::Error(
                db::ErrorEsquema,
                QStringLiteral(
                    "La base de datos tiene filas que nombran claves inexistentes; no se pudo actualizar su estructura."));
    }

private:
    db::Connection& c_;
    bool activo_;
};

}  // namespace

const std::vector<Actualizacion>& actualizaciones()
{
    static const std::vector<Actualizacion> lista = {
        {1, "Tablas del sistema y datos iniciales", &version1},
        {2, "Búsqueda sin distinguir mayúsculas ni acentos", &indicesDeBusqueda},
        {3, "Tipo de área y claves de organización en uso", &reglasDeOrganizacion},
        {4, "Claves de los catálogos de clasificación protegidas mientras se usan", &referenciasDeClasificacion},
        {5, "Tabla de trabajo de la plantilla de acuerdo propia de cada conexión", &tablaDeTrabajoPorConexion},
        {6, "Búsqueda de textos contenidos por trigramas", &indicesDeTrigramas},
        {7, "Los asuntos nombran usuarios existentes", &usuariosDeLosAsuntos, true},
        {8, "Las claves recortadas de los asuntos vuelven a ser las de su catálogo", &clavesRecortadas},
        {9, "Los asuntos nombran claves que existen en sus catálogos", &clavesQueExisten},
        {10, "Borrar una clave de catálogo espera a los asuntos que se guardan", &borradoQueEsperaALosAsuntos},
        {11, "Los asuntos se buscan por su fecha de emisión", &indiceDeEmision},
        {12, "Cada cambio de un asunto lleva la cuenta de su versión", &versionDelAsunto},
        {13, "La cuenta de versiones de un asunto no se desborda", &versionSinDesborde},
        {14, "Los textos que un asunto aún no tiene son textos vacíos", &textosVaciosDelAsunto},
        {15, "Cada captura lleva un identificador propio con el que se la reconoce", &identificadorDeCaptura},
        {16, "El identificador de cada captura se reclama una sola vez", &capturasReclamadas},
    };
    return lista;
}

int versionPrograma()
{
    return actualizaciones().back().version;
}

namespace {

bool hayTablaDeVersiones(db::Connection& c)
{
    const QString sql = c.engine() == db::Engine::SQLite
                            ? QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?")
                            : QStringLiteral("SELECT 1 WHERE to_regclass(?) IS NOT NULL");
    return !c.consulta(sql, {QStringLiteral("VersionEsquema")}).vacio();
}

QList<int> versionesAplicadas(db::Connection& c)
{
    QList<int> r;
    const db::Recordset rs = c.consulta(QStringLiteral("SELECT Version FROM VersionEsquema"));
    for (const QVariantList& f : rs.filas())
        r << f.value(0).toInt();
    return r;
}

// The highest version recorded, without making the table: 0 when it is not there.
int versionSinCrear(db::Connection& c)
{
    if (!hayTablaDeVersiones(c))
        return 0;
    const QVariant v = c.consulta(QStringLiteral("SELECT MAX(Version) AS Version FROM VersionEsquema")).campo(0);
    return v.isNull() ? 0 : v.toInt();
}

}  // namespace

bool puedeCambiarElEsquema(db::Connection& c)
{
    if (c.engine() == db::Engine::SQLite)
        return true;
    // The owner of Tramiq's tables (a member of it, or a superuser) may; the
    // workstations' login may not. An empty database: whoever may create in its schema.
    return c
        .consulta(QStringLiteral("SELECT CASE WHEN to_regclass('VersionEsquema') IS NULL "
                                 "THEN has_schema_privilege(current_schema(), 'CREATE') "
                                 "ELSE pg_has_role((SELECT relowner FROM pg_class "
                                 "WHERE oid = to_regclass('VersionEsquema')), 'USAGE') END IS TRUE AS puede"))
        .campo(0)
        .toBool();
}

int versionBD(db::Connection& c)
{
    // Only reads when the table is there: a database that is current starts
    // without taking the write lock that another workstation may hold.
    if (!hayTablaDeVersiones(c)) {
        db::Transaction t(c);
        // Two workstations starting at once on an empty server database would
        // otherwise both create the table, and one of them fail.
        if (c.engine() == db::Engine::PostgreSQL)
            c.consulta(QStringLiteral("SELECT pg_advisory_xact_lock(7239151) IS NULL"));
        c.ejecuta(QStringLiteral("CREATE TABLE IF NOT EXISTS VersionEsquema ("
                                 "Version INTEGER NOT NULL PRIMARY KEY, "
                                 "Descripcion VARCHAR(200) NOT NULL, "
                                 "FechaAplicacion VARCHAR(23) NOT NULL)"));
        t.commit();
    }
    db::Recordset rs = c.consulta(QStringLiteral("SELECT MAX(Version) AS Version FROM VersionEsquema"));
    const QVariant v = rs.campo(0);
    return v.isNull() ? 0 : v.toInt();
}

void actualiza(db::Connection& c, int hasta)
{
    if (hasta <= 0)
        hasta = versionPrograma();
    // Read before anything is made: a login that may not change the tables
    // meets the reason, not a missing right.
    const int hallada = versionSinCrear(c);
    if (hallada > versionPrograma())
        throw db::Error(
            db::ErrorEsquema,
            QStringLiteral(
                "La base de datos es de una versión más reciente (%1) que la de este programa (%2). Instale la versión más reciente de Tramiq antes de continuar.")
                .arg(hallada)
                .arg(versionPrograma()));
    const QList<int> previas = hallada > 0 ? versionesAplicadas(c) : QList<int>();
    bool faltan = false;
    for (const Actualizacion& a : actualizaciones())
        faltan = faltan || (a.version <= hasta && !previas.contains(a.version));
    if (faltan && !puedeCambiarElEsquema(c))
        throw db::Error(
            db::ErrorEsquema,
            hallada == 0
                ? QStringLiteral("La base de datos todavía no tiene las tablas de Tramiq.")
                : QStringLiteral(
                      "Las tablas de Tramiq en la base de datos son de la versión %1 y este programa necesita la versión %2.")
                      .arg(hallada)
                      .arg(hasta))
            .conCausa(db::Causa::EsquemaPorActualizar);
    if (!faltan)
        return;
    versionBD(c);  // makes the table of versions on an empty database
    const QList<int> aplicadas = versionesAplicadas(c);
    for (const Actualizacion& a : actualizaciones()) {
        if (a.version > hasta)
            break;
        if (aplicadas.contains(a.version))
            continue;
        SinLlavesForaneas llaves(c, a.reconstruyeTablas);
        db::Transaction t(c);
        if (c.engine() == db::Engine::PostgreSQL)
            c.ejecuta(QStringLiteral("LOCK TABLE VersionEsquema IN EXCLUSIVE MODE"));
        // Another workstation may have applied it while we waited for the lock.
        db::Recordset hecho =
            c.consulta(QStringLiteral("SELECT Version FROM VersionEsquema WHERE Version = ?"), {a.version});
        if (!hecho.vacio())
            continue;
        a.aplica(c);
        llaves.revisa();
        c.ejecuta(QStringLiteral("INSERT INTO VersionEsquema (Version, Descripcion, FechaAplicacion) VALUES (?, ?, ?)"),
                  {a.version, QString::fromUtf8(a.descripcion), reloj::ahora()});
        t.commit();
    }
}

}  // namespace servidor
