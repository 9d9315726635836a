/*
 * Start-up tests against a real PostgreSQL cluster and against fake servers, each checking the one
 * message the clerk reads when the connection or schema preparation fails. The ServidorDeOficina
 * fixture runs the preparation script on a fresh cluster and keeps the settings it prints. Each
 * case copies those settings, changes one thing, and reads the dialog through mensajeDeArranque.
 * Other cases race two start-ups to create the schema and first administrator, or check errors
 * raised inside an open session. The ServidorQueNoContesta and AjusteRechazado fixtures need no
 * cluster.
 */
#include "nucleo/Generales.h"
#include "platform/db/Causa.h"
#include "platform/db/Error.h"
#include "platform/passwords/Contrasenias.h"
#include "server/Esquema.h"
#include "startup/Arranque.h"
#include "startup/PrimerAdministrador.h"
#include "support/ClusterDeDebian.h"
#include "support/Escucha.h"
#include "support/ServidorQueRechazaUnAjuste.h"

#include <QFile>
#include <gtest/gtest.h>
#include <latch>
#include <thread>

namespace {

const QString kContrasenia = QStringLiteral("Clave.de-prueba_1");

// The office's server prepared by the preparation script (its network and
// address 127.0.0.1, password authentication).
class ServidorDeOficina : public ClusterDeDebian {
protected:
    void SetUp() override
    {
        ClusterDeDebian::SetUp();
        // The base fixture may skip when no cluster is available or fail fatally; returning here
        // keeps the script from running against nothing.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Admits only the loopback network with the known password; the script's printed output is
        // parsed into the settings the tests start from.
        const Salida s = prepara({QStringLiteral("--red"), QStringLiteral("127.0.0.1/32")}, kContrasenia);
        ASSERT_EQ(s.codigo, 0) << s.texto.toStdString();
        ajustes_ = ajustesImpresos(s.texto);
    }

    // The one message a failed start-up showed.
    QString mensajeDeArranque(const db::ConnectionSettings& a)
    {
        // Queues the answer the dialog will get, so the modal message returns instead of waiting
        // for a click.
        dialogos->responde(dialogos::Respuesta::Aceptar);
        EXPECT_EQ(arranque::ConectaBaseDeDatos(a), nullptr);
        EXPECT_EQ(dialogos->mensajes.size(), 1u);
        // Guarded because back() on an empty vector is undefined; a missing message yields an
        // empty string and the count check above reports it.
        const QString texto = dialogos->mensajes.empty() ? QString() : dialogos->mensajes.back().texto;
        // Cleared so the next call's count of exactly one message starts from zero.
        dialogos->mensajes.clear();
        return texto;
    }

    // The settings the script printed; each check copies them and changes a single field, so one
    // failure never carries into the next.
    db::ConnectionSettings ajustes_;
};

TEST_F(ServidorDeOficina, DosEquiposQueArrancanALaVezCreanUnEsquemaYUnAdministrador)
{
    // Both threads open their connections first and then wait here, so actualiza and Crea really
    // run at the same time rather than one after the other.
    std::latch salida(2);
    struct Resultado {
        bool creo = false;
        QString falla;
    } resultados[2];
    // db::Error is caught inside the thread because an exception leaving a std::thread function
    // calls std::terminate.
    auto equipo = [&](Resultado& r, const QString& contrasenia) {
        try {
            db::Connection c(ajustes_);
            c.open();
            salida.arrive_and_wait();
            servidor::actualiza(c);
            // creo records whether this call made the administrator; the other call is expected to
            // find it already made.
            r.creo = primerAdministrador::Crea(c, contrasenias::hash(contrasenia));
        } catch (const db::Error& e) {
            r.falla = e.description();
        }
    };
    // std::ref makes the thread write into the array element; std::thread otherwise passes its
    // arguments as copies.
    std::thread uno(equipo, std::ref(resultados[0]), QStringLiteral("Uno11"));
    std::thread dos(equipo, std::ref(resultados[1]), QStringLiteral("Dos22"));
    uno.join();
    dos.join();
    EXPECT_EQ(resultados[0].falla, QString());
    EXPECT_EQ(resultados[1].falla, QString());
    // Exactly one of the two must report having created the administrator, and neither may have
    // failed.
    EXPECT_NE(resultados[0].creo, resultados[1].creo);

    db::Connection c(ajustes_);
    c.open();
    EXPECT_EQ(servidor::versionBD(c), servidor::versionPrograma());
    // After the race there is one user. VersionEsquema holds as many rows as the program's version
    // number, so a doubled update would show up as extra rows.
    EXPECT_EQ(c.consulta(QStringLiteral("SELECT COUNT(*) AS n FROM Usuarios")).campo(0).toInt(), 1);
    EXPECT_EQ(c.consulta(QStringLiteral("SELECT COUNT(*) AS n FROM VersionEsquema")).campo(0).toInt(),
              servidor::versionPrograma());
    // The tables are the owner's, in the database's public schema; the login only uses them.
    EXPECT_EQ(c.consulta(QStringLiteral("SELECT tableowner FROM pg_tables WHERE tablename = 'usuarios'"))
                  .texto(QStringLiteral("tableowner")),
              QStringLiteral("tramiq_duenio"));
}

TEST_F(ServidorDeOficina, CadaFallaDeConexionSeExplicaPorSuCausa)
{
    db::ConnectionSettings a = ajustes_;
    a.password = QStringLiteral("equivocada");
    // Lines in these messages are separated by \r; the server's own text follows the "Detalle para
    // el administrador" line.
    QString m = mensajeDeArranque(a);
    EXPECT_TRUE(m.startsWith(QStringLiteral(
        "Error en la conexión a la Base de datos, la aplicación se cerrará.\r\rEl servidor de la base de datos rechazó el usuario «tramiq» o su contraseña.\r")))
        << m.toStdString();
    EXPECT_TRUE(m.contains(QStringLiteral("\r\rDetalle para el administrador: ")));
    EXPECT_TRUE(m.contains(QStringLiteral("password authentication failed for user \"tramiq\"")));

    // The server admits these logins and databases too, so that it answers for each.
    {
        // pg_hba.conf is read top-down and the first matching line decides, so the new line is put
        // before the script's lines.
        QFile hba(archivoHba());
        ASSERT_TRUE(hba.open(QIODevice::ReadOnly));
        const QByteArray lineas = hba.readAll();
        hba.close();
        // Reopened with Truncate so the whole file is rewritten with the added line first.
        ASSERT_TRUE(hba.open(QIODevice::WriteOnly | QIODevice::Truncate));
        hba.write("host tramik,ajena tramiq,capturista 127.0.0.1/32 scram-sha-256\n" + lineas);
    }
    // Makes the server reread pg_hba.conf without a restart.
    administrador()->consulta(QStringLiteral("SELECT pg_reload_conf()"));
    a = ajustes_;
    a.database = QStringLiteral("tramik");
    // A database the server lacks: the message names it along with the host and port.
    m = mensajeDeArranque(a);
    EXPECT_TRUE(
        m.contains(QStringLiteral("\r\rLa base de datos «tramik» no existe en el servidor («127.0.0.1», puerto %1).\r")
                       .arg(puerto_)))
        << m.toStdString();

    // A login that may not create Tramiq's tables, in a database that has none: who makes them.
    {
        auto su = administrador();
        su->ejecuta(QStringLiteral("CREATE ROLE capturista LOGIN PASSWORD 'Otra.clave9'"));
        su->ejecuta(QStringLiteral("CREATE DATABASE ajena"));
    }
    a = ajustes_;
    a.user = QStringLiteral("capturista");
    a.password = QStringLiteral("Otra.clave9");
    a.database = QStringLiteral("ajena");
    // Compared whole: every part of this text, the detail included, comes from Tramiq and not from
    // the server.
    m = mensajeDeArranque(a);
    EXPECT_EQ(
        m,
        QStringLiteral(
            "No fue posible preparar las tablas de Tramiq en la base de datos, la aplicación se cerrará.\r\rLa base de datos todavía no tiene las tablas de Tramiq.\rEl usuario «capturista», con el que trabajan los equipos, no puede crear ni cambiar las tablas. Avise al técnico del servidor: debe crearlas o actualizarlas en el servidor con el guion prepara-servidor.sh y el tramiq-esquema de la misma versión que el Tramiq de este equipo.\r\rDetalle para el administrador: La base de datos todavía no tiene las tablas de Tramiq."));
    {
        // Nothing was made in it.
        auto su = administrador(QStringLiteral("ajena"));
        // Checks that the refused start-up created no table in the foreign database's public
        // schema.
        EXPECT_EQ(
            su->consulta(QStringLiteral("SELECT COUNT(*) FROM pg_tables WHERE schemaname = 'public'")).campo(0).toInt(),
            0);
    }

    // A server name no machine has: which key of which file holds it.
    a = ajustes_;
    // The .invalid top-level domain is reserved and never resolves, so the name lookup fails on
    // any machine.
    a.host = QStringLiteral("servidor-de-tramiq.invalid");
    m = mensajeDeArranque(a);
    EXPECT_TRUE(m.startsWith(
        QStringLiteral(
            "Error en la conexión a la Base de datos, la aplicación se cerrará.\r\rNo se encontró en la red el servidor de la base de datos «servidor-de-tramiq.invalid»: ningún equipo responde a ese nombre.\rAvise al administrador del sistema: debe revisar la clave Servidor de la sección [BaseDeDatos] del archivo de configuración %1.")
            .arg(carpeta_.filePath(QStringLiteral("Tramiq.conf")))))
        << m.toStdString();

    // A network the server no longer admits: its technician adds it.
    const Salida otraRed =
        prepara({QStringLiteral("--red"), QStringLiteral("10.99.0.0/16"), QStringLiteral("--servidor"),
                 QStringLiteral("127.0.0.1"), QStringLiteral("--quita-red"), QStringLiteral("127.0.0.1/32")});
    ASSERT_EQ(otraRed.codigo, 0) << otraRed.texto.toStdString();
    m = mensajeDeArranque(ajustes_);
    EXPECT_TRUE(m.startsWith(
        QStringLiteral(
            "Error en la conexión a la Base de datos, la aplicación se cerrará.\r\rEl servidor de la base de datos («127.0.0.1», puerto %1) no admite a este equipo: su red no está entre las que el servidor atiende para el usuario «tramiq» y la base de datos «tramiq».\rAvise al técnico del servidor: debe agregar la red de este equipo con el guion de preparación del servidor (prepara-servidor.sh --red, con la red y su máscara), o corregir las claves Usuario y Nombre del archivo de configuración de este equipo (%2) si no son las que el guion imprimió.\r\rDetalle para el administrador: ")
            .arg(puerto_)
            .arg(carpeta_.filePath(QStringLiteral("Tramiq.conf")))))
        << m.toStdString();
    // Loopback is admitted again so the steps below can connect.
    const Salida deVuelta = prepara({QStringLiteral("--red"), QStringLiteral("127.0.0.1/32")});
    ASSERT_EQ(deVuelta.codigo, 0) << deVuelta.texto.toStdString();

    // Nothing listening at the port.
    a = ajustes_;
    // A port with no listener: the connection is refused and the message says the server did not
    // answer.
    a.port = puertoLibre();
    m = mensajeDeArranque(a);
    EXPECT_TRUE(m.contains(
        QStringLiteral("\r\rEl servidor de la base de datos («127.0.0.1», puerto %1) no respondió.\r").arg(a.port)))
        << m.toStdString();

    // In a session: a link the server closed during a store, and a call past the command limit.
    auto c = arranque::ConectaBaseDeDatos(ajustes_);
    ASSERT_NE(c, nullptr);
    // Points the session at this connection while the store error is built. It is reset to null
    // afterwards, so the session never keeps a connection this test releases.
    Generales::sesion().Conexion = c.get();
    // The backend's process id lets the administrator end exactly this session.
    const int pid = c->consulta(QStringLiteral("SELECT pg_backend_pid() AS pid")).campo(0).toInt();
    try {
        db::Transaction t(*c);
        c->ejecuta(QStringLiteral("UPDATE Configuracion SET Acceso = 1"));
        // The session is ended between two statements of an open transaction, so the next
        // statement meets a closed link.
        administrador()->consulta(QStringLiteral("SELECT pg_terminate_backend(?)"), {pid});
        c->consulta(QStringLiteral("SELECT COUNT(*) FROM Usuarios"));
        t.commit();
        FAIL() << "la conexión terminada debe fallar";
    } catch (const db::Error& e) {
        // Compared as int so a mismatch prints readable numbers rather than the enum's raw bytes.
        EXPECT_EQ(int(db::causaDe(e)), int(db::Causa::ConexionPerdida)) << e.description().toStdString();
        const QString texto = Generales::TextoErrorAlmacenar(e);
        // One piece of advice, the cause's own.
        EXPECT_TRUE(texto.startsWith(QStringLiteral(
            "La operación de almacenar no se realizó.\r\rSe perdió la conexión con la base de datos.\rTramiq se volverá a conectar en la siguiente operación. Si el problema continúa, revise la red de este equipo o avise al administrador del servidor.\r\rDetalle para el administrador: ")))
            << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("\r\rDetalle para el administrador: ")));
    }
    Generales::sesion().Conexion = nullptr;

    db::ConnectionSettings lento = ajustes_;
    // A one-second command limit against a five-second sleep: the query is cancelled at the limit.
    lento.commandTimeoutSeconds = 1;
    db::Connection l(lento);
    l.open();
    Generales::sesion().Conexion = &l;
    try {
        l.consulta(QStringLiteral("SELECT pg_sleep(5)"));
        FAIL() << "la consulta debe cancelarse al límite";
    } catch (const db::Error& e) {
        dialogos->responde(dialogos::Respuesta::Aceptar);
        // Shows the error through the same dialog path the screens use; exactly one message is
        // expected.
        Generales::MensajeErrorBD(e);
        ASSERT_EQ(dialogos->mensajes.size(), 1u);
        EXPECT_TRUE(dialogos->mensajes[0].texto.startsWith(QStringLiteral(
            "El servidor de la base de datos tardó demasiado en responder y la operación se canceló.\r")))
            << dialogos->mensajes[0].texto.toStdString();
    }
    Generales::sesion().Conexion = nullptr;
}

TEST_F(ServidorDeOficina, UnArchivoDeContraseniasQueOtrosLeenSeNombraConSuArreglo)
{
    QFile pgpass(carpeta_.filePath(QStringLiteral("pgpass")));
    ASSERT_TRUE(pgpass.open(QIODevice::WriteOnly));
    // A pgpass line for this host, port, database and user carrying the real password, so only the
    // file's permissions keep it from being used.
    pgpass.write(QStringLiteral("127.0.0.1:%1:tramiq:tramiq:%2\n").arg(puerto_).arg(kContrasenia).toUtf8());
    pgpass.close();
    // Readable by others, the PostgreSQL client ignores it and sends no password.
    pgpass.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    // The previous value is saved and put back after the start-up, so later tests do not see this
    // file.
    const QByteArray anterior = qgetenv("PGPASSFILE");
    qputenv("PGPASSFILE", pgpass.fileName().toUtf8());
    db::ConnectionSettings sinContrasenia = ajustes_;
    sinContrasenia.password.clear();
    const QString m = mensajeDeArranque(sinContrasenia);
    qputenv("PGPASSFILE", anterior);
    EXPECT_TRUE(m.contains(
        QStringLiteral(
            "El archivo de contraseñas de PostgreSQL (%1) puede ser leído por otras personas de este equipo y por eso no se usó.")
            .arg(pgpass.fileName())))
        << m.toStdString();
    EXPECT_TRUE(m.contains(QStringLiteral("(chmod 600 %1)").arg(pgpass.fileName()))) << m.toStdString();
    // The advice must be about the file's permissions, not about editing the credential keys of
    // the configuration.
    EXPECT_FALSE(m.contains(QStringLiteral("Usuario y Contrasenia"))) << m.toStdString();
}

// Needs no cluster; the fake server listens on its own.
class ServidorQueNoContesta : public PruebaTramiq {};

TEST_F(ServidorQueNoContesta, SeReportaAlVencerLaEsperaDeConexion)
{
    // Accepts the connection (the kernel does) and never says a word.
    Escucha mudo;
    // A positive port means the listener is bound.
    ASSERT_GT(mudo.puerto(), 0);
    db::ConnectionSettings a;
    a.engine = db::Engine::PostgreSQL;
    a.host = QStringLiteral("127.0.0.1");
    a.database = QStringLiteral("tramiq");
    a.user = QStringLiteral("tramiq");
    a.password = QStringLiteral("x");
    a.port = mudo.puerto();
    // Two seconds bounds the test; without a connect limit the start-up would wait on the silent
    // socket indefinitely.
    a.connectTimeoutSeconds = 2;
    // Returns at all only because the wait for the connection ran out.
    dialogos->responde(dialogos::Respuesta::Aceptar);
    EXPECT_EQ(arranque::ConectaBaseDeDatos(a), nullptr);
    ASSERT_EQ(dialogos->mensajes.size(), 1u);
    const QString m = dialogos->mensajes[0].texto;
    EXPECT_TRUE(m.contains(
        QStringLiteral("\r\rEl servidor de la base de datos («127.0.0.1», puerto %1) no respondió.\r").arg(a.port)))
        << m.toStdString();
}

// A server that refuses a setting every session opens with: the clerk reads
// its version, the setting and the server's answer, and only a server older
// than 14 is called too old.
class AjusteRechazado : public PruebaTramiq {};

TEST_F(AjusteRechazado, SeNombraElAjusteYLaRespuestaDelServidor)
{
    // Each case fakes a server of the given version that refuses the setting with a SQLSTATE code,
    // a message and an optional detail.
    const struct {
        const char* version;
        ServidorQueRechazaUnAjuste::Rechazo rechazo;
        const char* mensaje;
    } casos[] = {
        {"13.16",
         {"42704", "unrecognized configuration parameter \"client_connection_check_interval\"", {}},
         "Error en la conexión a la Base de datos, la aplicación se cerrará.\r\rEl servidor de la base de datos tiene PostgreSQL 13.16 y no aceptó el ajuste client_connection_check_interval con que Tramiq abre cada sesión; respondió: «unrecognized configuration parameter \"client_connection_check_interval\"».\rAvise al técnico del servidor: Tramiq necesita PostgreSQL 14 o posterior.\r\rDetalle para el administrador: "},
        // A server of a system that cannot tell a closed link (no POLLRDHUP) refuses it too.
        {"16.4",
         {"22023", "invalid value for parameter \"client_connection_check_interval\": 1000",
          "client_connection_check_interval must be set to 0 on this platform."},
         "Error en la conexión a la Base de datos, la aplicación se cerrará.\r\rEl servidor de la base de datos tiene PostgreSQL 16.4 y no aceptó el ajuste client_connection_check_interval con que Tramiq abre cada sesión; respondió: «invalid value for parameter \"client_connection_check_interval\": 1000. client_connection_check_interval must be set to 0 on this platform».\rAvise al técnico del servidor: Tramiq abre cada sesión con ese ajuste y no trabaja sin él; la respuesta del servidor dice por qué no lo aceptó.\r\rDetalle para el administrador: "},
    };
    // In the second case the message and detail are joined with ". " and the detail's final period
    // is dropped, as the expected text shows.
    for (const auto& caso : casos) {
        ServidorQueRechazaUnAjuste servidor(caso.version, caso.rechazo);
        // An empty falla means the fake server started; otherwise its reason is printed.
        ASSERT_EQ(servidor.falla(), QString());
        dialogos->responde(dialogos::Respuesta::Aceptar);
        EXPECT_EQ(arranque::ConectaBaseDeDatos(servidor.ajustes()), nullptr) << caso.version;
        ASSERT_EQ(dialogos->mensajes.size(), 1u) << caso.version;
        const QString m = dialogos->mensajes[0].texto;
        EXPECT_TRUE(m.startsWith(QString::fromUtf8(caso.mensaje))) << m.toStdString();
        // Cleared so the next case again expects a single message.
        dialogos->mensajes.clear();
    }
}

}  // namespace
