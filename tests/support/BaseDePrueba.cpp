#include "support/BaseDePrueba.h"

#include "nucleo/Generales.h"
#include "platform/db/Error.h"
#include "server/Esquema.h"
#include "support/AsuntosDePrueba.h"

#include <QAtomicInt>
#include <QCoreApplication>

namespace {

QAtomicInt contador;

// The workstations' login of the test cluster (scripts/pg_cluster.sh makes it).
const QString kLoginDeLosEquipos = QStringLiteral("tramiq_equipo");

db::ConnectionSettings ajustesPostgres()
{
    db::ConnectionSettings a;
    a.engine = db::Engine::PostgreSQL;
    a.host = qEnvironmentVariable("TRAMIQ_PG_HOST");
    a.port = qEnvironmentVariableIntValue("TRAMIQ_PG_PORT") ? qEnvironmentVariableIntValue("TRAMIQ_PG_PORT") : 5432;
    a.database = QStringLiteral("tramiq");
    a.user = QStringLiteral("postgres");
    return a;
}

// The rights the server script gives the workstations' login: the data of
// the tables there are, and only reading the record of the schema's versions.
void otorgaALosEquipos(db::Connection& admin, const QString& esquema)
{
    for (const QString& sql : {QStringLiteral("GRANT USAGE ON SCHEMA %1 TO %2"),
                               QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA %1 TO %2"),
                               QStringLiteral("REVOKE INSERT, UPDATE, DELETE ON %1.VersionEsquema FROM %2")})
        admin.ejecuta(sql.arg(esquema, kLoginDeLosEquipos));
}

}  // namespace

std::string nombreMotor(const ::testing::TestParamInfo<db::Engine>& info)
{
    return info.param == db::Engine::SQLite ? "SQLite" : "PostgreSQL";
}

void PruebaConBase::SetUp()
{
    iniciaPrueba();
    if (GetParam() == db::Engine::SQLite) {
        ASSERT_TRUE(carpeta_.isValid());
        ajustes_.engine = db::Engine::SQLite;
        ajustes_.sqliteFile = carpeta_.filePath(QStringLiteral("tramiq.db"));
    } else {
        // Never skipped: a missing server fails the test.
        ASSERT_FALSE(qEnvironmentVariable("TRAMIQ_PG_HOST").isEmpty())
            << "TRAMIQ_PG_HOST no está definido: las pruebas de PostgreSQL corren con ctest";
        ajustes_ = ajustesPostgres();
        ajustes_.schema =
            QStringLiteral("p%1_%2").arg(QCoreApplication::applicationPid()).arg(contador.fetchAndAddRelaxed(1));
        db::Connection admin(ajustesPostgres());
        admin.open();
        admin.ejecuta(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(ajustes_.schema));
        admin.ejecuta(QStringLiteral("CREATE SCHEMA %1").arg(ajustes_.schema));
        if (!sinEsquema && !comoDuenio) {
            // Made by the owner; the login gets the rights the server script gives it.
            db::Connection duenio(ajustes_);
            duenio.open();
            servidor::actualiza(duenio);
            otorgaALosEquipos(admin, ajustes_.schema);
            ajustes_.user = kLoginDeLosEquipos;
        }
    }
    conexion_ = std::make_unique<db::Connection>(ajustes_);
    conexion_->open();
    if (!sinEsquema)
        servidor::actualiza(*conexion_);
    Generales::sesion().Conexion = conexion_.get();
}

void PruebaConBase::TearDown()
{
    // First, while the test's database is still there for what it left posted.
    terminaPrueba();
    conexion_.reset();
    if (ajustes_.engine == db::Engine::PostgreSQL && !ajustes_.schema.isEmpty()) {
        db::Connection admin(ajustesPostgres());
        admin.open();
        admin.ejecuta(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(ajustes_.schema));
    }
}

std::unique_ptr<db::Connection> PruebaConBase::otraConexion()
{
    auto c = std::make_unique<db::Connection>(ajustes_);
    c->open();
    return c;
}

void PruebaConBase::comoDuenioDelEsquema(const std::function<void(db::Connection&)>& cambia)
{
    if (ajustes_.user != kLoginDeLosEquipos) {
        cambia(*conexion_);
        return;
    }
    db::ConnectionSettings a = ajustesPostgres();
    a.schema = ajustes_.schema;
    db::Connection duenio(a);
    duenio.open();
    cambia(duenio);
    otorgaALosEquipos(duenio, ajustes_.schema);
}

void PruebaConBase::iniciaSesion(const QString& usuario, const QString& area, const QString& rol)
{
    Generales::sesion().CveUsuarioSesion = usuario;
    Generales::sesion().NombreUsuarioSesion = usuario;
    Generales::sesion().Saludo = usuario + Generales::DosEnter;
    Generales::sesion().CveAreaSesion = area;
    Generales::sesion().ClaveRolSesion = rol;
    // A logged-in user has a row: the matters it stores name it.
    aseguraUsuario(*conexion_, usuario, rol);
}
