/*
 * Checks what the server preparation script leaves on a throwaway PostgreSQL cluster. The
 * workstations' login can read and write data, but it cannot change tables, functions, roles or
 * large objects, cannot end other sessions, and gets in only encrypted, only to its own database
 * and only from its listed networks. Each test runs prepara with a network and, at first, a
 * password. It then connects with the settings the run prints (ajustesImpresos) or as the
 * cluster's administrator. Other tests cover handing an earlier version's database over to the
 * owner role, repeat runs that leave live sessions alone, the messages for missing rights or old
 * tables, and role settings the login cannot use to weaken its sessions.
 */
#include "catalogs/CatalogosDeClasificacion.h"
#include "catalogs/DatosCatalogo.h"
#include "followup/AlmacenaSeguimiento.h"
#include "nucleo/ExplicaErrorBD.h"
#include "nucleo/Generales.h"
#include "platform/db/Causa.h"
#include "platform/db/Error.h"
#include "platform/passwords/Contrasenias.h"
#include "reports/TablaDeTrabajo.h"
#include "security/CatalogosDeSeguridad.h"
#include "server/ConexionDelDuenio.h"
#include "server/Esquema.h"
#include "startup/Arranque.h"
#include "startup/PrimerAdministrador.h"
#include "startup/UsuariosDePrueba.h"
#include "support/AsuntosDePrueba.h"
#include "support/ClusterDeDebian.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

// What the workstations' login may do on a server the script prepared: the
// data, encrypted, and nothing else.
namespace {

// The first prepara run of each test gets this password, and psql uses it too. Later runs pass
// none, and the login keeps the password it already has.
const QString kContrasenia = QStringLiteral("Clave.de-prueba_1");
// Only loopback is listed as the workstations' network, so the tests connect from this machine
// just as a workstation on that network would.
const QStringList kRed = {QStringLiteral("--red"), QStringLiteral("127.0.0.1/32")};

// Adds to the cluster fixture a psql runner and a connection string for the workstations' login.
class DerechosDelServidor : public ClusterDeDebian {
protected:
    // psql with a connection string, the password in its environment.
    Salida psql(const QString& conexion, const QString& sql)
    {
        // The password goes into a copy of the environment, so only this psql run sees it.
        QProcessEnvironment e = entorno();
        e.insert(QStringLiteral("PGPASSWORD"), kContrasenia);
        // A refused or stalled connection fails within 10 seconds instead of holding the test.
        e.insert(QStringLiteral("PGCONNECT_TIMEOUT"), QStringLiteral("10"));
        // -X skips any psqlrc file, and -At prints unaligned rows without headers. A single
        // boolean therefore comes back as "t\n".
        return corre(QStringLiteral("psql"),
                     {QStringLiteral("-X"), QStringLiteral("-At"), conexion, QStringLiteral("-c"), sql}, e);
    }
    QString cadena(const QString& cifrado) const
    {
        return QStringLiteral("host=127.0.0.1 port=%1 dbname=tramiq user=tramiq sslmode=%2").arg(puerto_).arg(cifrado);
    }
};

TEST_F(DerechosDelServidor, ElUsuarioDeLosEquiposNoCambiaLasTablasNiLasFuncionesYSoloEntraCifrado)
{
    // prepara returns the script's exit code and output. The output carries the workstation
    // settings that ajustesImpresos reads.
    const Salida s = prepara(kRed, kContrasenia);
    ASSERT_EQ(s.codigo, 0) << s.texto.toStdString();
    const db::ConnectionSettings equipo = ajustesImpresos(s.texto);
    db::Connection c(equipo);
    c.open();
    // Counting users first lets the check after the loop show that no statement changed Usuarios,
    // not even partly (DROP, TRUNCATE).
    const QString usuarios = c.consulta(QStringLiteral("SELECT COUNT(*) FROM Usuarios")).campo(0).toString();
    const char* prohibidas[] = {
        "CREATE TABLE Intrusa (x INTEGER)",
        "CREATE TABLE public.Intrusa (x INTEGER)",
        "DROP TABLE Usuarios",
        "DROP TABLE DetalleDelAsunto CASCADE",
        "ALTER TABLE Usuarios ADD COLUMN Intrusa INTEGER",
        "TRUNCATE Usuarios",
        "CREATE INDEX Intruso ON Usuarios (CveUsuario)",
        "CREATE VIEW Intrusa AS SELECT 1 AS x",
        "CREATE FUNCTION intrusa() RETURNS INTEGER LANGUAGE sql AS 'SELECT 1'",
        "CREATE FUNCTION public.intrusa() RETURNS INTEGER LANGUAGE sql SECURITY DEFINER AS 'SELECT 1'",
        "CREATE OR REPLACE FUNCTION tmq_normaliza(t TEXT) RETURNS TEXT LANGUAGE sql AS 'SELECT t'",
        "DROP FUNCTION tmq_normaliza(TEXT)",
        "DROP EXTENSION pg_trgm CASCADE",
        "CREATE SCHEMA intruso",
        "INSERT INTO VersionEsquema (Version, Descripcion, FechaAplicacion) VALUES (99, 'x', 'x')",
        "DELETE FROM VersionEsquema",
        "SET ROLE tramiq_duenio",
        "ALTER ROLE tramiq SUPERUSER",
        "CREATE ROLE intruso LOGIN",
        // A large object would be the login's own.
        "SELECT lo_creat(-1)",
        "SELECT lo_create(0)",
        "SELECT lo_from_bytea(0, 'x')",
    };
    // Every statement must fail with PostgreSQL's insufficient-privilege state 42501. Any other
    // error, such as a syntax error or a missing object, would mean the refusal came from
    // somewhere other than the rights.
    for (const char* sql : prohibidas) {
        try {
            c.ejecuta(QString::fromLatin1(sql));
            ADD_FAILURE() << "se permitió: " << sql;
        } catch (const db::Error& e) {
            EXPECT_EQ(e.estadoSql(), QStringLiteral("42501")) << sql << ": " << e.description().toStdString();
        }
    }
    EXPECT_EQ(c.consulta(QStringLiteral("SELECT COUNT(*) FROM Usuarios")).campo(0).toString(), usuarios);
    // A grant it may not give is only warned about: none is given.
    c.ejecuta(QStringLiteral("GRANT SELECT ON Usuarios TO PUBLIC"));
    // aclexplode lists each grant on the table. Apart from the owner and the login itself, no
    // grantee may appear, so PUBLIC got nothing. The name is lowercase because unquoted names are
    // folded to lower case.
    EXPECT_EQ(c.consulta(QStringLiteral("SELECT COUNT(*) FROM pg_class c, aclexplode(c.relacl) a "
                                        "WHERE c.relname = 'usuarios' AND a.grantee <> c.relowner AND a.grantee <> "
                                        "'tramiq'::regrole"))
                  .campo(0)
                  .toInt(),
              0);
    EXPECT_EQ(servidor::versionBD(c), servidor::versionPrograma());
}

TEST_F(DerechosDelServidor, ElUsuarioDeLosEquiposSoloEntraCifradoASuBaseYDesdeSusRedes)
{
    // Debian's own lines, which admit any login from the server itself, to any database and in the clear too.
    const QString debian = QString::fromUtf8(lee(archivoHba()));
    // This is the precondition that makes the refusals meaningful. pg_hba.conf is read top to
    // bottom and the first matching line decides, so Debian's loopback line admits the login
    // unless the script's lines come ahead of it.
    ASSERT_TRUE(debian.contains(
        QRegularExpression(QStringLiteral("\nhost\\s+all\\s+all\\s+127\\.0\\.0\\.1/32\\s+scram-sha-256\n"))))
        << debian.toStdString();
    const Salida s = prepara(kRed, kContrasenia);
    ASSERT_EQ(s.codigo, 0) << s.texto.toStdString();
    EXPECT_TRUE(s.texto.contains(QStringLiteral(
        "Rechaza cualquier otra conexión de ese usuario: sin cifrar, a otra base o desde otra dirección, también\ndesde este mismo equipo.\n")))
        << s.texto.toStdString();
    // Another office's run and a network taken away leave the refusals where they were.
    const QStringList otraOficina = {QStringLiteral("--red"),      QStringLiteral("10.99.0.0/16"),
                                     QStringLiteral("--servidor"), QStringLiteral("127.0.0.1"),
                                     QStringLiteral("--base"),     QStringLiteral("otra"),
                                     QStringLiteral("--usuario"),  QStringLiteral("otra")};
    // A second office on the same cluster, with its own database, login and network, must not
    // disturb the first login's lines.
    ASSERT_EQ(prepara(otraOficina, kContrasenia).codigo, 0);
    QStringList otraRed = otraOficina;
    otraRed[1] = QStringLiteral("10.98.0.0/16");
    ASSERT_EQ(prepara(otraRed << QStringLiteral("--quita-red") << QStringLiteral("10.99.0.0/16")).codigo, 0);
    // A repeat run without a password must also keep the lines as they are.
    ASSERT_EQ(prepara(kRed).codigo, 0);

    // A host that is a directory path makes libpq connect through the Unix socket there instead of
    // over TCP.
    const QString socket = carpeta_.filePath(QStringLiteral("sock"));
    const struct {
        QString conexion;
        QString rechazo;
    } rechazadas[] = {
        {cadena(QStringLiteral("disable")),
         QStringLiteral("host \"127.0.0.1\", user \"tramiq\", database \"tramiq\", no encryption")},
        {cadena(QStringLiteral("require")).replace(QStringLiteral("dbname=tramiq"), QStringLiteral("dbname=postgres")),
         QStringLiteral("host \"127.0.0.1\", user \"tramiq\", database \"postgres\", SSL encryption")},
        {cadena(QStringLiteral("require")).replace(QStringLiteral("dbname=tramiq"), QStringLiteral("dbname=template1")),
         QStringLiteral("host \"127.0.0.1\", user \"tramiq\", database \"template1\", SSL encryption")},
        // The server's own socket, which Debian's lines leave to the system's users.
        {QStringLiteral("host=%1 port=%2 dbname=tramiq user=tramiq").arg(socket).arg(puerto_),
         QStringLiteral("host \"[local]\", user \"tramiq\", database \"tramiq\"")},
        // The other office's login, whose network is elsewhere.
        {QStringLiteral("host=127.0.0.1 port=%1 dbname=otra user=otra sslmode=require").arg(puerto_),
         QStringLiteral("host \"127.0.0.1\", user \"otra\", database \"otra\", SSL encryption")},
    };
    // Each attempt must fail with pg_hba.conf's own refusal, naming host, user, database and
    // encryption. That shows a rule turned it away, not a wrong password.
    for (const auto& r : rechazadas) {
        const Salida intento = psql(r.conexion, QStringLiteral("SELECT 1"));
        EXPECT_NE(intento.codigo, 0) << r.conexion.toStdString();
        EXPECT_TRUE(intento.texto.contains(QStringLiteral("pg_hba.conf rejects connection for ") + r.rechazo))
            << intento.texto.toStdString();
    }
    // This is the one way in that is left: loopback, TLS and the login's own database. pg_stat_ssl
    // confirms that this very session is encrypted.
    const Salida cifrado = psql(cadena(QStringLiteral("require")),
                                QStringLiteral("SELECT ssl FROM pg_stat_ssl WHERE pid = pg_backend_pid()"));
    EXPECT_EQ(cifrado.codigo, 0) << cifrado.texto.toStdString();
    EXPECT_EQ(cifrado.texto, QStringLiteral("t\n"));
}

TEST_F(DerechosDelServidor, UnEquipoNoTerminaNiCancelaLasSesionesDeOtrosYElRestoDelClusterNoCambia)
{
    const Salida s = prepara(kRed, kContrasenia);
    ASSERT_EQ(s.codigo, 0) << s.texto.toStdString();
    const db::ConnectionSettings equipo = ajustesImpresos(s.texto);
    // Two sessions of the same login. By default PostgreSQL lets a role signal backends of its own
    // role, so the second trying to end the first shows whether the script took that right away.
    db::Connection otro(equipo);
    otro.open();
    const int pid = otro.consulta(QStringLiteral("SELECT pg_backend_pid()")).campo(0).toInt();
    db::Connection c(equipo);
    c.open();
    // Both calls get the other session's pid. Each must be refused with 42501, not merely return
    // false.
    for (const char* sql : {"SELECT pg_terminate_backend(?)", "SELECT pg_cancel_backend(?)"}) {
        try {
            c.consulta(QString::fromLatin1(sql), {pid});
            ADD_FAILURE() << "se permitió: " << sql;
        } catch (const db::Error& e) {
            EXPECT_EQ(e.estadoSql(), QStringLiteral("42501")) << sql << ": " << e.description().toStdString();
        }
    }
    // The same pid still answers, so the other session was neither ended nor cancelled.
    EXPECT_EQ(otro.consulta(QStringLiteral("SELECT pg_backend_pid()")).campo(0).toInt(), pid);
    // Only in Tramiq's database: in the others, everyone keeps PostgreSQL's defaults.
    for (const QString& base : {QStringLiteral("postgres"), QStringLiteral("template1")})
        EXPECT_EQ(administrador(base)
                      ->consulta(QStringLiteral("SELECT COUNT(*) FROM pg_proc WHERE proname IN "
                                                "('pg_terminate_backend', 'pg_cancel_backend') AND proacl IS NULL"))
                      .campo(0)
                      .toInt(),
                  2)
            << base.toStdString();
}

TEST_F(DerechosDelServidor, LaHerramientaDelServidorSigueComoElDuenioCuandoSuConexionSeReabre)
{
    const Salida s = prepara(kRed, kContrasenia);
    ASSERT_EQ(s.codigo, 0) << s.texto.toStdString();
    // Takes back the last upgrade, so actualiza has work to do.
    tablasDeLaVersionAnterior();
    // Connects with the administrator's settings and works as the owner role, as the SELECT
    // current_user check shows.
    const auto c = servidor::conectaComoDuenio(ajustesDelAdministrador(QStringLiteral("tramiq")));
    EXPECT_EQ(c->consulta(QStringLiteral("SELECT current_user")).campo(0).toString(), QStringLiteral("tramiq_duenio"));
    const int pid = c->consulta(QStringLiteral("SELECT pg_backend_pid()")).campo(0).toInt();
    // The link drops before the upgrade: it reopens silently.
    ASSERT_TRUE(
        administrador()->consulta(QStringLiteral("SELECT pg_terminate_backend(?, 10000)"), {pid}).campo(0).toBool());
    // actualiza must reopen the connection. After it, the pid differs and the session is still the
    // owner role.
    servidor::actualiza(*c);
    EXPECT_NE(c->consulta(QStringLiteral("SELECT pg_backend_pid()")).campo(0).toInt(), pid);
    EXPECT_EQ(c->consulta(QStringLiteral("SELECT current_user")).campo(0).toString(), QStringLiteral("tramiq_duenio"));
    // What the upgrade made is the owner's, and the workstations work on it.
    EXPECT_EQ(c->consulta(QStringLiteral("SELECT pg_get_userbyid(proowner) FROM pg_proc WHERE proname = "
                                         "'tmq_asunto_version'"))
                  .campo(0)
                  .toString(),
              QStringLiteral("tramiq_duenio"));
    // The workstation's own start, as the login, must find the tables at the program's version.
    const auto equipo = arranque::ConectaBaseDeDatos(ajustesImpresos(s.texto));
    ASSERT_NE(equipo, nullptr);
    EXPECT_EQ(servidor::versionBD(*equipo), servidor::versionPrograma());
}

TEST_F(DerechosDelServidor, LasPantallasTrabajanConElUsuarioDeLosEquipos)
{
    const Salida s = prepara(kRed, kContrasenia);
    ASSERT_EQ(s.codigo, 0) << s.texto.toStdString();
    // The program's own start: tables current, nothing to make.
    auto conexion = arranque::ConectaBaseDeDatos(ajustesImpresos(s.texto));
    ASSERT_NE(conexion, nullptr);
    db::Connection& c = *conexion;
    // Screen code reads the session's connection, so it points here while these steps run and is
    // cleared at the end of the test.
    Generales::sesion().Conexion = &c;
    ASSERT_TRUE(
        c.consulta(QStringLiteral("SELECT ssl FROM pg_stat_ssl WHERE pid = pg_backend_pid()")).campo(0).toBool());

    // Users and roles: the first administrator, a role, its grants, a clerk.
    EXPECT_TRUE(primerAdministrador::Crea(c, contrasenias::hash(QStringLiteral("Admin1"))));
    const catalogos::DefinicionCatalogo roles = catalogos::definicionRoles();
    catalogos::DatosCatalogo(c, roles).inserta(
        QStringLiteral("rol09"), {{QStringLiteral("Descripcion"), QStringLiteral("Capturista de prueba")}});
    // The new role gets the capture menus, and the clerk below is created with that role.
    otorga(c, QStringLiteral("rol09"), {QStringLiteral("MnuProcesos"), QStringLiteral("MnuCapturaAsunto")});
    creaUsuario(c, QStringLiteral("captura"), QStringLiteral("c1"), QStringLiteral("rol09"));
    aseguraUsuario(c, QStringLiteral("turna"), QStringLiteral("rol02"));

    // A catalog: add, correct and remove a key.
    const catalogos::DefinicionCatalogo tipoDocto = catalogos::definicionTipoDocto();
    catalogos::DatosCatalogo tipos(c, tipoDocto);
    // inserta returns the row as read back. corrige takes it as the row the user had in front of
    // them, and ahora is handed to corrige to fill.
    const catalogos::Fila leida =
        tipos.inserta(QStringLiteral("77"), {{QStringLiteral("Descripcion"), QStringLiteral("Memorándum")},
                                             {QStringLiteral("GeneroDocto"), QStringLiteral("el")}});
    std::optional<catalogos::Fila> ahora;
    EXPECT_EQ(tipos.corrige(QStringLiteral("77"),
                            {{QStringLiteral("Descripcion"), QStringLiteral("Memorando")},
                             {QStringLiteral("GeneroDocto"), QStringLiteral("el")}},
                            leida, ahora),
              catalogos::ResultadoCorreccion::Corregido);
    EXPECT_EQ(tipos.elimina(QStringLiteral("77")), catalogos::ResultadoEliminar::Eliminado);

    // A matter captured, routed, accepted and answered.
    const seguimiento::Llave llave = prueba::capturaAsunto(c);
    prueba::turnaAsunto(c, llave, false);
    const seguimiento::Sello sello{QStringLiteral("turna"), QDateTime(QDate(2026, 12, 3), QTime(10, 0))};
    // The same stamp serves as both the acceptance date and the record of who stored it.
    seguimiento::almacenaAceptaRechaza(c, prueba::leido(c, llave), true, sello.momento, QStringLiteral("Se atiende"),
                                       QStringLiteral(" "), sello);
    seguimiento::almacenaRespuesta(c, prueba::leido(c, llave), QStringLiteral("OF-12"), sello.momento,
                                   QStringLiteral("Se respondió"), QStringLiteral("Respondido"), sello);
    // Once answered, the matter's follow-up status is CONRESPUESTA and its answer summary is
    // stored.
    EXPECT_EQ(prueba::columna(c, llave, QStringLiteral("CveEstatusSegui")), QStringLiteral("CONRESPUESTA"));
    EXPECT_EQ(prueba::columna(c, llave, QStringLiteral("ResumenRespuesta")), QStringLiteral("Se respondió"));

    // Reading: the text search and a report's own work table.
    EXPECT_EQ(c.consulta(QStringLiteral("SELECT COUNT(*) FROM DetalleDelAsunto WHERE tmq_normaliza(ResumenAsunto) LIKE "
                                        "tmq_normaliza(?)"),
                         {QStringLiteral("%apoyo%")})
                  .campo(0)
                  .toInt(),
              1);
    // Fills the report's work table with the one key, so exactly one row is expected.
    informes::llenaTablaDeTrabajo(c, {{llave.folio, llave.anio}});
    EXPECT_EQ(c.consulta(QStringLiteral("SELECT COUNT(*) FROM TMQSTablaTmp")).campo(0).toInt(), 1);
    Generales::sesion().Conexion = nullptr;
}

TEST_F(DerechosDelServidor, UnaOficinaDeLaVersionAnteriorPasaAlDuenioConSusDatos)
{
    // As an earlier version left it: the login owns the database and the tables
    // it made at its first start, and is admitted in the clear.
    const Salida arranque =
        corre(QStringLiteral("pg_ctlcluster"), {QStringLiteral("15"), cluster_, QStringLiteral("start")}, entorno());
    ASSERT_EQ(arranque.codigo, 0) << arranque.texto.toStdString();
    {
        auto su = administrador();
        su->ejecuta(QStringLiteral("CREATE ROLE tramiq LOGIN PASSWORD '%1'").arg(kContrasenia));
        // In the earlier layout the login owns the database, so the tables it makes below are its
        // own too.
        su->ejecuta(QStringLiteral("CREATE DATABASE tramiq OWNER tramiq"));
    }
    db::ConnectionSettings viejo;
    viejo.engine = db::Engine::PostgreSQL;
    // A socket directory as host: earlier workstations here connected without TLS.
    viejo.host = carpeta_.filePath(QStringLiteral("sock"));
    viejo.port = puerto_;
    viejo.database = QStringLiteral("tramiq");
    viejo.user = QStringLiteral("tramiq");
    {
        db::Connection c(viejo);
        c.open();
        // Run as the login, actualiza creates every table under the login's ownership.
        servidor::actualiza(c);
        // A value set before the handover, checked afterwards to show the data survived.
        c.ejecuta(QStringLiteral("UPDATE Preferencias SET NombreArea = ?"), {QStringLiteral("Área de antes")});
    }
    const QByteArray original = lee(archivoHba());
    {
        QFile hba(archivoHba());
        ASSERT_TRUE(hba.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // This line goes first so it matches first. A host line admits both TLS and clear
        // connections. The trailing comment is how the script later recognizes its own line.
        hba.write("host    tramiq    tramiq    127.0.0.1/32    scram-sha-256    # tramiq: red de los equipos\n" +
                  original);
    }
    // pg_reload_conf makes the server reread pg_hba.conf.
    administrador()->consulta(QStringLiteral("SELECT pg_reload_conf()"));
    // A workstation at work meanwhile, with its report's temporary table.
    db::Connection trabajando(viejo);
    trabajando.open();
    // A temporary table belongs to the login's session. Handing the login's objects to the owner
    // would reach it too, so the script ends that session instead, and the check further down
    // confirms no temporary table ended up with the owner.
    trabajando.ejecuta(QStringLiteral("CREATE TEMPORARY TABLE TMQSTablaTmp (Orden INTEGER)"));

    const Salida s = prepara(kRed, kContrasenia);
    ASSERT_EQ(s.codigo, 0) << s.texto.toStdString();
    // The message reports the handover and counts the one session it ended.
    EXPECT_TRUE(s.texto.contains(QStringLiteral(
        "La base «tramiq» era del usuario «tramiq», como la dejó una versión anterior: pasó al dueño «tramiq_duenio»,\ncon lo que ese usuario tenía en ella, y ese usuario queda sólo con los datos.\nAntes se terminaron las sesiones que ese usuario tenía abiertas en la base: 1 (los equipos que\nlas tenían se conectan de nuevo en la siguiente acción).\n")))
        << s.texto.toStdString();
    // The script's own line becomes hostssl, and two reject lines follow it for every other
    // connection of the login (host and local). Debian's original lines stay below them.
    EXPECT_EQ(
        lee(archivoHba()),
        "hostssl    tramiq    tramiq    127.0.0.1/32    scram-sha-256    # tramiq: red de los equipos\nhost       all    tramiq    all    reject    # tramiq: ninguna otra conexión de este usuario\nlocal      all    tramiq    reject    # tramiq: ninguna otra conexión de este usuario\n" +
            original);
    // A second run has nothing to move, and says nothing of it.
    const Salida otra = prepara(kRed);
    ASSERT_EQ(otra.codigo, 0) << otra.texto.toStdString();
    EXPECT_FALSE(otra.texto.contains(QStringLiteral("era del usuario"))) << otra.texto.toStdString();
    auto su = administrador(QStringLiteral("tramiq"));
    // datdba is now the owner role, and below, the login owns no relation at all.
    EXPECT_EQ(su->consulta(QStringLiteral("SELECT datdba::regrole::text FROM pg_database WHERE datname = 'tramiq'"))
                  .campo(0)
                  .toString(),
              QStringLiteral("tramiq_duenio"));
    EXPECT_EQ(su->consulta(QStringLiteral("SELECT COUNT(*) FROM pg_class WHERE relowner = 'tramiq'::regrole"))
                  .campo(0)
                  .toInt(),
              0);
    // Every table in public belongs to the owner: the two counts must be equal.
    EXPECT_EQ(
        su->consulta(QStringLiteral("SELECT COUNT(*) FROM pg_tables WHERE schemaname = 'public' AND "
                                    "tableowner = 'tramiq_duenio'"))
            .campo(0)
            .toInt(),
        su->consulta(QStringLiteral("SELECT COUNT(*) FROM pg_tables WHERE schemaname = 'public'")).campo(0).toInt());
    // The session at work was ended rather than have its own table taken from it.
    EXPECT_EQ(su->consulta(QStringLiteral("SELECT COUNT(*) FROM pg_class WHERE relpersistence = 't' AND relowner = "
                                          "'tramiq_duenio'::regrole"))
                  .campo(0)
                  .toInt(),
              0);

    // A workstation connecting after the handover sees the old data but can no longer create
    // tables.
    auto equipo = arranque::ConectaBaseDeDatos(ajustesImpresos(s.texto));
    ASSERT_NE(equipo, nullptr);
    EXPECT_EQ(equipo->consulta(QStringLiteral("SELECT NombreArea FROM Preferencias")).campo(0).toString(),
              QStringLiteral("Área de antes"));
    try {
        equipo->ejecuta(QStringLiteral("CREATE TABLE Intrusa (x INTEGER)"));
        ADD_FAILURE() << "el usuario de los equipos creó una tabla";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.estadoSql(), QStringLiteral("42501")) << e.description().toStdString();
    }
}

TEST_F(DerechosDelServidor, UnaCorridaDeRutinaNoTerminaLasSesionesDeLosEquipos)
{
    const Salida s = prepara(kRed, kContrasenia);
    ASSERT_EQ(s.codigo, 0) << s.texto.toStdString();
    const db::ConnectionSettings equipo = ajustesImpresos(s.texto);
    // Two workstation sessions, both opened with the settings the script printed.
    const auto informe = arranque::ConectaBaseDeDatos(equipo);
    const auto guardando = arranque::ConectaBaseDeDatos(equipo);
    ASSERT_NE(informe, nullptr);
    ASSERT_NE(guardando, nullptr);
    const auto pid = [](db::Connection& c) {
        return c.consulta(QStringLiteral("SELECT pg_backend_pid()")).campo(0).toInt();
    };
    // One workstation holds a report's work table, the login's own; another is in the middle of a store.
    const seguimiento::Llave llave = prueba::capturaAsunto(*informe);
    // The work table is created in the report session, so it belongs to the login. A handover that
    // reached it would end that session.
    informes::llenaTablaDeTrabajo(*informe, {{llave.folio, llave.anio}});
    const int pidInforme = pid(*informe);
    const int pidGuardando = pid(*guardando);
    // An open transaction with an uncommitted update. A routine run must neither end it nor block
    // on it.
    db::Transaction t(*guardando);
    guardando->ejecuta(QStringLiteral("UPDATE Preferencias SET NombreArea = ?"), {QStringLiteral("Área en curso")});
    // A large object of the login's, as an earlier version let it make.
    {
        // Made as the administrator in the login's database and then given to the login, the way
        // an earlier version could leave one.
        auto su = administrador(QStringLiteral("tramiq"));
        su->consulta(QStringLiteral("SELECT lo_create(4242)"));
        su->ejecuta(QStringLiteral("ALTER LARGE OBJECT 4242 OWNER TO tramiq"));
    }

    const Salida otra = prepara(kRed);
    ASSERT_EQ(otra.codigo, 0) << otra.texto.toStdString();
    // None of the handover or session messages may appear on a routine run.
    for (const char* nada : {"era del usuario", "versión anterior", "sesiones"})
        EXPECT_FALSE(otra.texto.contains(QString::fromUtf8(nada))) << otra.texto.toStdString();
    // Only the large object is handed over, and the message reports it with its count of 1.
    EXPECT_TRUE(otra.texto.contains(QStringLiteral(
        "Los objetos grandes del usuario «tramiq» en la base «tramiq» (1) pasaron al dueño «tramiq_duenio».\n")))
        << otra.texto.toStdString();
    // Both sessions go on: the store ends, the report still has its table.
    t.commit();
    EXPECT_EQ(pid(*guardando), pidGuardando);
    EXPECT_EQ(pid(*informe), pidInforme);
    // The report session keeps its row, and it sees the committed update.
    EXPECT_EQ(informe->consulta(QStringLiteral("SELECT COUNT(*) FROM TMQSTablaTmp")).campo(0).toInt(), 1);
    EXPECT_EQ(informe->consulta(QStringLiteral("SELECT NombreArea FROM Preferencias")).campo(0).toString(),
              QStringLiteral("Área en curso"));
    // The large object now belongs to the owner role.
    EXPECT_EQ(administrador(QStringLiteral("tramiq"))
                  ->consulta(QStringLiteral("SELECT lomowner::regrole::text FROM pg_largeobject_metadata "
                                            "WHERE oid = 4242"))
                  .campo(0)
                  .toString(),
              QStringLiteral("tramiq_duenio"));

    // Again: nothing to hand over, and nothing said of it.
    const Salida tercera = prepara(kRed);
    ASSERT_EQ(tercera.codigo, 0) << tercera.texto.toStdString();
    // The object was already moved, so the third run has nothing to report about large objects.
    EXPECT_FALSE(tercera.texto.contains(QStringLiteral("objetos grandes"))) << tercera.texto.toStdString();
    EXPECT_EQ(pid(*informe), pidInforme);
}

TEST_F(DerechosDelServidor, SinElDerechoDeEscribirLosDatosSeDicenLosDerechosQueFaltan)
{
    const Salida s = prepara(kRed, kContrasenia);
    ASSERT_EQ(s.codigo, 0) << s.texto.toStdString();
    const db::ConnectionSettings equipo = ajustesImpresos(s.texto);
    // Takes away one right the program needs, as a server set up by hand might lack it.
    administrador(QStringLiteral("tramiq"))->ejecuta(QStringLiteral("REVOKE UPDATE ON Preferencias FROM tramiq"));
    const auto c = arranque::ConectaBaseDeDatos(equipo);
    ASSERT_NE(c, nullptr);
    try {
        c->ejecuta(QStringLiteral("UPDATE Preferencias SET NombreArea = ?"), {QStringLiteral("Otra área")});
        ADD_FAILURE() << "se permitió cambiar Preferencias";
    } catch (const db::Error& e) {
        // explica turns the database error into the user's message for the in-session moment. It
        // returns nothing when it has no explanation.
        const auto x = explicaErrorBD::explica(e, equipo, explicaErrorBD::Momento::EnSesion);
        ASSERT_TRUE(x.has_value()) << e.description().toStdString();
        EXPECT_TRUE(x->texto.startsWith(QStringLiteral(
            "El usuario «tramiq» no tiene en la base de datos «tramiq» un permiso que Tramiq necesita.\rAvise al técnico del servidor: ese usuario debe poder consultar, agregar, cambiar y borrar los datos de las tablas de Tramiq (SELECT, INSERT, UPDATE y DELETE) y crear tablas temporales; el guion de preparación del servidor (prepara-servidor.sh), ejecutado de nuevo en el servidor, se los da.")))
            << x->texto.toStdString();
    }
    // As the message says: the script gives the right back.
    ASSERT_EQ(prepara(kRed).codigo, 0);
    EXPECT_EQ(c->ejecuta(QStringLiteral("UPDATE Preferencias SET NombreArea = ?"), {QStringLiteral("Otra área")}), 1);
}

TEST_F(DerechosDelServidor, UnEquipoConTablasAnterioresDiceQuienLasActualizaYElProgramaDelServidorLoHace)
{
    const Salida s = prepara(kRed, kContrasenia);
    ASSERT_EQ(s.codigo, 0) << s.texto.toStdString();
    // The first run either finds the tables already current or creates them from version 0. Either
    // message is accepted.
    EXPECT_TRUE(s.texto.contains(
                    QStringLiteral("Las tablas de Tramiq en la base de datos «tramiq» ya estaban en la versión %1.\n")
                        .arg(servidor::versionPrograma())) ||
                s.texto.contains(
                    QStringLiteral("quedaron en la versión %1 (eran de la versión 0), del usuario «tramiq_duenio».\n")
                        .arg(servidor::versionPrograma())))
        << s.texto.toStdString();
    // The last upgrade taken back, as a database of the previous version.
    tablasDeLaVersionAnterior();
    const db::ConnectionSettings equipo = ajustesImpresos(s.texto);
    // The single message box is answered with Aceptar.
    dialogos->responde(dialogos::Respuesta::Aceptar);
    // The login cannot create or change tables, so the start gives up with a message instead of
    // upgrading. The old version is one less than the program's because only the last upgrade was
    // taken back.
    EXPECT_EQ(arranque::ConectaBaseDeDatos(equipo), nullptr);
    ASSERT_EQ(dialogos->mensajes.size(), 1u);
    const QString version = QString::number(servidor::versionPrograma());
    EXPECT_EQ(
        dialogos->mensajes[0].texto,
        QStringLiteral(
            "No fue posible preparar las tablas de Tramiq en la base de datos, la aplicación se cerrará.\r\rLas tablas de Tramiq en la base de datos son de la versión %1 y este programa necesita la versión %2.\rEl usuario «tramiq», con el que trabajan los equipos, no puede crear ni cambiar las tablas. Avise al técnico del servidor: debe crearlas o actualizarlas en el servidor con el guion prepara-servidor.sh y el tramiq-esquema de la misma versión que el Tramiq de este equipo.\r\rDetalle para el administrador: Las tablas de Tramiq en la base de datos son de la versión %1 y este programa necesita la versión %2.")
            .arg(servidor::versionPrograma() - 1)
            .arg(version));

    // On the server, as its administrator.
    const Salida herramienta = corraLaHerramienta({QStringLiteral("--base"), QStringLiteral("tramiq")});
    ASSERT_EQ(herramienta.codigo, 0) << herramienta.texto.toStdString();
    EXPECT_EQ(
        herramienta.texto,
        QStringLiteral(
            "Las tablas de Tramiq en la base de datos «tramiq» quedaron en la versión %1 (eran de la versión %2), del usuario «tramiq_duenio».\n")
            .arg(version)
            .arg(servidor::versionPrograma() - 1));
    // Once the tool has run, the workstation starts normally, and what the upgrade made belongs to
    // the owner.
    auto conexion = arranque::ConectaBaseDeDatos(equipo);
    ASSERT_NE(conexion, nullptr);
    EXPECT_EQ(conexion
                  ->consulta(QStringLiteral("SELECT pg_get_userbyid(proowner) FROM pg_proc WHERE proname = "
                                            "'tmq_asunto_version'"))
                  .campo(0)
                  .toString(),
              QStringLiteral("tramiq_duenio"));

    // A database the script has not given this version's access rules: the tool alone says what is missing.
    administrador(QStringLiteral("tramiq"))
        ->ejecuta(QStringLiteral("GRANT EXECUTE ON FUNCTION pg_terminate_backend(integer, bigint) TO PUBLIC"));
    const Salida sinReglas = corraLaHerramienta({QStringLiteral("--base"), QStringLiteral("tramiq")});
    ASSERT_EQ(sinReglas.codigo, 0) << sinReglas.texto.toStdString();
    EXPECT_EQ(
        sinReglas.texto,
        QStringLiteral(
            "Las tablas de Tramiq en la base de datos «tramiq» ya estaban en la versión %1.\nLas reglas de acceso de esta versión no están aplicadas en la base de datos «tramiq»: ejecute\ntambién scripts/prepara-servidor.sh, que las aplica (vea el README, «Upgrading the tables»).\n")
            .arg(version));
}

TEST_F(DerechosDelServidor, LosAjustesQueSeDaElUsuarioNoCambianLasFechasNiLasTablasNiElRelojDeLaOficina)
{
    const Salida s = prepara(kRed, kContrasenia);
    ASSERT_EQ(s.codigo, 0) << s.texto.toStdString();
    const db::ConnectionSettings equipo = ajustesImpresos(s.texto);
    seguimiento::Llave llave;
    {
        auto c = arranque::ConectaBaseDeDatos(equipo);
        ASSERT_NE(c, nullptr);
        llave = prueba::capturaAsunto(*c);
        // Whoever has the password may give the login's sessions other date forms and another zone.
        c->ejecuta(QStringLiteral("ALTER ROLE tramiq SET DateStyle = 'SQL, DMY'"));
        c->ejecuta(QStringLiteral("ALTER ROLE tramiq SET TimeZone = 'Pacific/Kiritimati'"));
        c->ejecuta(QStringLiteral("ALTER ROLE tramiq IN DATABASE tramiq SET IntervalStyle = 'sql_standard'"));
        // Or a search path where no table of Tramiq's is.
        c->ejecuta(QStringLiteral("ALTER ROLE tramiq SET search_path = pg_temp"));
    }
    // The workstations' next sessions read the dates they stored, store others, and the office's clock where it
    // was.
    ASSERT_TRUE(equipo.schema.isEmpty());
    auto c = arranque::ConectaBaseDeDatos(equipo);
    ASSERT_NE(c, nullptr);
    // A new capture and the earlier one both read back the dates they were stored with, so the DMY
    // style and the foreign zone shift nothing.
    EXPECT_EQ(prueba::leeAsunto(*c, prueba::capturaAsunto(*c)).fecha(QStringLiteral("FechaEmision")),
              QDateTime(QDate(2026, 12, 1), QTime(0, 0)));
    const db::Recordset asunto = prueba::leeAsunto(*c, llave);
    EXPECT_EQ(asunto.fecha(QStringLiteral("FechaEmision")), QDateTime(QDate(2026, 12, 1), QTime(0, 0)));
    EXPECT_EQ(asunto.fecha(QStringLiteral("FechaRecepcion")), QDateTime(QDate(2026, 12, 2), QTime(0, 0)));
    EXPECT_EQ(asunto.fecha(QStringLiteral("FechaOperacion")), QDateTime(QDate(2026, 12, 2), QTime(9, 0)));
    // The server's clock, as the session reports it, must fall within a second of the local clock.
    // Applying the role's zone would move it by hours.
    const QDateTime antes = QDateTime::currentDateTime().addSecs(-1);
    const QDateTime reloj = c->GetDate();
    EXPECT_LE(antes, reloj) << reloj.toString(Qt::ISODate).toStdString();
    EXPECT_LE(reloj, QDateTime::currentDateTime().addSecs(1)) << reloj.toString(Qt::ISODate).toStdString();
}

TEST_F(DerechosDelServidor, LosAjustesQueSeDaElUsuarioNoDebilitanLoQueSeGuardaNiLoQueSeLee)
{
    const Salida s = prepara(kRed, kContrasenia);
    ASSERT_EQ(s.codigo, 0) << s.texto.toStdString();
    const db::ConnectionSettings equipo = ajustesImpresos(s.texto);
    // Whoever has the password may set, for every workstation's next session, commits that do not wait for the
    // disk, transactions that fail where another clerk's would wait or that see one moment only, timeouts that
    // end them halfway, an error that ends the session, and searches that return some of the rows they find.
    const struct {
        const char* ajuste;
        const char* suyo;
        const char* enLaSesion;
    } ajustes[] = {
        {"synchronous_commit", "off", "on"}, {"default_transaction_isolation", "serializable", "read committed"},
        {"lock_timeout", "1", "0"},          {"idle_in_transaction_session_timeout", "1", "0"},
        {"exit_on_error", "on", "off"},      {"gin_fuzzy_search_limit", "1", "0"},
    };
    {
        db::Connection c(equipo);
        c.open();
        for (const auto& a : ajustes)
            c.ejecuta(
                QStringLiteral("ALTER ROLE tramiq SET %1 = '%2'").arg(QLatin1String(a.ajuste), QLatin1String(a.suyo)));
    }
    // Each lookup opens a new session, because role settings apply when a session starts. A failed
    // start yields an empty string, which matches no expected value.
    const auto enUnaSesion = [&](const char* ajuste) {
        auto c = arranque::ConectaBaseDeDatos(equipo);
        return c ? c->consulta(QStringLiteral("SELECT current_setting(?)"), {QString::fromLatin1(ajuste)})
                       .campo(0)
                       .toString()
                 : QString();
    };
    for (const auto& a : ajustes)
        EXPECT_EQ(enUnaSesion(a.ajuste), QLatin1String(a.enLaSesion)) << a.ajuste;

    // A server whose commits also wait until its standbys show them: the sessions keep that, stronger than on.
    {
        // The administrator raises the server-wide setting and removes the role's override, then
        // reloads the configuration.
        auto su = administrador();
        su->ejecuta(QStringLiteral("ALTER SYSTEM SET synchronous_commit = remote_apply"));
        su->ejecuta(QStringLiteral("ALTER ROLE tramiq RESET synchronous_commit"));
        su->consulta(QStringLiteral("SELECT pg_reload_conf()"));
    }
    // The reload reaches new sessions only after a moment, so the check polls with qWaitFor. The
    // session must keep remote_apply rather than lower it to on.
    EXPECT_TRUE(QTest::qWaitFor([&] { return enUnaSesion("synchronous_commit") == QLatin1String("remote_apply"); }))
        << enUnaSesion("synchronous_commit").toStdString();
}

TEST_F(DerechosDelServidor, ElProgramaNoSeConectaAUnServidorQueNoCifra)
{
    // A cluster as Debian makes it without a certificate, admitting the login from loopback.
    const QByteArray original = lee(archivoHba());
    {
        QFile hba(archivoHba());
        ASSERT_TRUE(hba.open(QIODevice::WriteOnly | QIODevice::Truncate));
        hba.write("host    tramiq    tramiq    127.0.0.1/32    scram-sha-256\n" + original);
    }
    // The cluster is started as Debian made it, without a certificate and without the script.
    const Salida arranque =
        corre(QStringLiteral("pg_ctlcluster"), {QStringLiteral("15"), cluster_, QStringLiteral("start")}, entorno());
    ASSERT_EQ(arranque.codigo, 0) << arranque.texto.toStdString();
    {
        auto su = administrador();
        su->ejecuta(QStringLiteral("CREATE ROLE tramiq LOGIN PASSWORD '%1'").arg(kContrasenia));
        su->ejecuta(QStringLiteral("CREATE DATABASE tramiq"));
    }
    // Plain TCP settings to loopback, which the hba line above admits.
    db::ConnectionSettings a;
    a.engine = db::Engine::PostgreSQL;
    a.host = QStringLiteral("127.0.0.1");
    a.port = puerto_;
    a.database = QStringLiteral("tramiq");
    a.user = QStringLiteral("tramiq");
    a.password = kContrasenia;
    dialogos->responde(dialogos::Respuesta::Aceptar);
    // The server offers no TLS, and the program will not fall back to a clear connection. It
    // refuses, shows one message and returns null.
    EXPECT_EQ(arranque::ConectaBaseDeDatos(a), nullptr);
    ASSERT_EQ(dialogos->mensajes.size(), 1u);
    EXPECT_TRUE(dialogos->mensajes[0].texto.startsWith(
        QStringLiteral(
            "Error en la conexión a la Base de datos, la aplicación se cerrará.\r\rEl servidor de la base de datos («127.0.0.1», puerto %1) no acepta conexiones cifradas, y Tramiq no envía sus datos sin cifrar por la red.\r")
            .arg(puerto_)))
        << dialogos->mensajes[0].texto.toStdString();
}

}  // namespace
