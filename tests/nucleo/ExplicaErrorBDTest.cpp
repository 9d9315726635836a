/*
 * Checks the texts that database errors become for the user. explicaErrorBD::explica maps an
 * error, the connection settings and a moment (startup or in session) to an optional text.
 * Generales::TextoErrorAlmacenar, TextoErrorAlmacenarAveriguado and MensajeErrorBD wrap such texts
 * for failed stores and general errors. The fixture pins the environment variables whose values
 * the texts quote, fills one server and one local settings object, and restores the environment
 * afterwards. Every text has the same shape: what happened, then after a \r what to do, then after
 * \r\r a line for the administrator with the engine's words.
 */
#include "nucleo/ExplicaErrorBD.h"
#include "nucleo/Generales.h"
#include "support/PruebaTramiq.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

// Explanations name the workstation's settings file and the server's certificate it keeps: fixed ones here.
class ExplicaErrorBDTest : public PruebaTramiq {
protected:
    // Each variable's value is saved before any change. qgetenv yields a null array for an unset
    // variable, which TearDown uses to unset it again rather than set it empty.
    void SetUp() override
    {
        PruebaTramiq::SetUp();
        for (const char* v : {"TRAMIQ_CONFIG", "HOME", "PGSSLROOTCERT", "PGPASSFILE"})
            anteriores_.push_back({v, qgetenv(v)});
        // Fixed config and home paths. The texts quote the config file and, with PGSSLROOTCERT
        // unset, the root.crt under the home's .postgresql folder, which is libpq's default.
        qputenv("TRAMIQ_CONFIG", "/home/lupita/.config/Tramiq/Tramiq.conf");
        qputenv("HOME", "/home/lupita");
        // Unset so that the test machine's own values cannot change which certificate or password
        // file a text names. Tests that need them set them themselves.
        qunsetenv("PGSSLROOTCERT");
        qunsetenv("PGPASSFILE");
        // The server settings whose host, port, database and user the texts quote.
        servidor.engine = db::Engine::PostgreSQL;
        servidor.host = QStringLiteral("srv-oficina");
        servidor.port = 5432;
        servidor.database = QStringLiteral("tramiq");
        servidor.user = QStringLiteral("tramiq");
        servidor.password = QStringLiteral("Clave1");
        // Only the file matters for the local engine; the read-only text names it.
        local.sqliteFile = QStringLiteral("/datos/tramiq.db");
    }
    void TearDown() override
    {
        // Restores each saved variable before the base TearDown runs.
        for (const auto& [v, valor] : anteriores_)
            if (valor.isNull())
                qunsetenv(v);
            else
                qputenv(v, valor);
        PruebaTramiq::TearDown();
    }

    db::ConnectionSettings servidor;
    db::ConnectionSettings local;

private:
    // Pairs of variable name and prior value, filled in SetUp.
    std::vector<std::pair<const char*, QByteArray>> anteriores_;
};

// enServidor picks the server settings or the local ones for explica.
struct Caso {
    db::Error error;
    bool enServidor;
    QString texto;
};

// Every recognized cause explained at startup, for the server settings and, for the two local
// cases, the local ones.
TEST_F(ExplicaErrorBDTest, CadaCausaDiceQuePasoQueHacerYTraeElTextoDelMotor)
{
    // Some causes are recognized from the error kind and the engine's text, one from SQLSTATE
    // 42501, and others only because conCausa marked them: the schema version, the locked and
    // read-only local file, and the abandoned wait. The two local cases carry no host or port, and
    // the read-only one names the local file.
    const std::vector<Caso> casos = {
        {db::Error(
             db::ErrorConexion,
             QStringLiteral(
                 "connection to server at \"srv-oficina\" (192.168.1.10), port 5432 failed: Connection refused\n\tIs the server running on that host and accepting TCP/IP connections?")),
         true,
         QStringLiteral(
             "El servidor de la base de datos («srv-oficina», puerto 5432) no respondió.\rRevise que este equipo esté conectado a la red de la oficina. Si lo está, avise al administrador del servidor: puede estar apagado o detenido. Cuando vuelva a funcionar, abra Tramiq de nuevo.\r\rDetalle para el administrador: connection to server at \"srv-oficina\" (192.168.1.10), port 5432 failed: Connection refused Is the server running on that host and accepting TCP/IP connections?")},
        {db::Error(db::ErrorConexion, QStringLiteral("FATAL:  password authentication failed for user \"tramiq\"")),
         true,
         QStringLiteral(
             "El servidor de la base de datos rechazó el usuario «tramiq» o su contraseña.\rAvise al administrador del sistema: debe corregir las claves Usuario y Contrasenia de la sección [BaseDeDatos] en el archivo de configuración de este equipo (/home/lupita/.config/Tramiq/Tramiq.conf).\r\rDetalle para el administrador: FATAL:  password authentication failed for user \"tramiq\"")},
        {db::Error(db::ErrorConexion, QStringLiteral("FATAL:  database \"tramiq\" does not exist")), true,
         QStringLiteral(
             "La base de datos «tramiq» no existe en el servidor («srv-oficina», puerto 5432).\rAvise al administrador del sistema: debe corregir la clave Nombre de la sección [BaseDeDatos] en el archivo de configuración de este equipo (/home/lupita/.config/Tramiq/Tramiq.conf) o preparar el servidor.\r\rDetalle para el administrador: FATAL:  database \"tramiq\" does not exist")},
        {db::Error(db::ErrorConsulta, QStringLiteral("ERROR:  permission denied for schema public"), QStringLiteral("42501")), true, QStringLiteral("El usuario «tramiq» no tiene en la base de datos «tramiq» un permiso que Tramiq necesita.\rAvise al técnico del servidor: ese usuario debe poder consultar, agregar, cambiar y borrar los datos de las tablas de Tramiq (SELECT, INSERT, UPDATE y DELETE) y crear tablas temporales; el guion de preparación del servidor (prepara-servidor.sh), ejecutado de nuevo en el servidor, se los da. Las tablas mismas las crea y actualiza ese guion, no este usuario.\r\rDetalle para el administrador: ERROR:  permission denied for schema public")},
        {db::Error(db::ErrorConexion, QStringLiteral("connection to server at \"srv-oficina\" (192.168.1.10), port 5432 failed: FATAL:  no pg_hba.conf entry for host \"192.168.7.20\", user \"tramiq\", database \"tramiq\", SSL encryption")), true, QStringLiteral("El servidor de la base de datos («srv-oficina», puerto 5432) no admite a este equipo: su red no está entre las que el servidor atiende para el usuario «tramiq» y la base de datos «tramiq».\rAvise al técnico del servidor: debe agregar la red de este equipo con el guion de preparación del servidor (prepara-servidor.sh --red, con la red y su máscara), o corregir las claves Usuario y Nombre del archivo de configuración de este equipo (/home/lupita/.config/Tramiq/Tramiq.conf) si no son las que el guion imprimió.\r\rDetalle para el administrador: connection to server at \"srv-oficina\" (192.168.1.10), port 5432 failed: FATAL:  no pg_hba.conf entry for host \"192.168.7.20\", user \"tramiq\", database \"tramiq\", SSL encryption")},
        {db::Error(db::ErrorConexion, QStringLiteral("server does not support SSL, but SSL was required")), true,
         QStringLiteral(
             "El servidor de la base de datos («srv-oficina», puerto 5432) no acepta conexiones cifradas, y Tramiq no envía sus datos sin cifrar por la red.\rAvise al técnico del servidor: el guion de preparación del servidor (prepara-servidor.sh) lo deja listo para las conexiones cifradas.\r\rDetalle para el administrador: server does not support SSL, but SSL was required")},
        {db::Error(
             db::ErrorConexion,
             QStringLiteral(
                 "connection to server at \"srv-oficina\" (192.168.1.10), port 5432 failed: SSL error: certificate verify failed")),
         true,
         QStringLiteral(
             "El servidor de la base de datos («srv-oficina», puerto 5432) presentó un certificado que no es el que este equipo guarda para reconocerlo (/home/lupita/.postgresql/root.crt), y Tramiq no se conectó: podría no ser el servidor de la oficina.\rAvise al técnico del servidor. Si el servidor o su certificado cambiaron (un servidor nuevo, o restaurado de un respaldo), debe copiar el certificado nuevo del servidor en ese archivo, en este equipo y en cada equipo que lo tenga. Si no cambiaron, no lo reemplace: otro equipo podría estar haciéndose pasar por el servidor.\r\rDetalle para el administrador: connection to server at \"srv-oficina\" (192.168.1.10), port 5432 failed: SSL error: certificate verify failed")},
        {db::Error(
             db::ErrorEsquema,
             QStringLiteral(
                 "Las tablas de Tramiq en la base de datos son de la versión 10 y este programa necesita la versión 11."))
             .conCausa(db::Causa::EsquemaPorActualizar),
         true,
         QStringLiteral(
             "Las tablas de Tramiq en la base de datos son de la versión 10 y este programa necesita la versión 11.\rEl usuario «tramiq», con el que trabajan los equipos, no puede crear ni cambiar las tablas. Avise al técnico del servidor: debe crearlas o actualizarlas en el servidor con el guion prepara-servidor.sh y el tramiq-esquema de la misma versión que el Tramiq de este equipo.\r\rDetalle para el administrador: Las tablas de Tramiq en la base de datos son de la versión 10 y este programa necesita la versión 11.")},
        {db::Error(db::ErrorConexionPerdida, QStringLiteral("server closed the connection unexpectedly")), true,
         QStringLiteral(
             "Se perdió la conexión con la base de datos.\rTramiq se volverá a conectar en la siguiente operación. Si el problema continúa, revise la red de este equipo o avise al administrador del servidor.\r\rDetalle para el administrador: server closed the connection unexpectedly")},
        {db::Error(db::ErrorTiempoAgotado, QStringLiteral("La llamada excedió 220 segundos.")), true, QStringLiteral("El servidor de la base de datos tardó demasiado en responder y la operación se canceló.\rEspere unos minutos y repita la operación. Si vuelve a suceder, avise al administrador del servidor.\r\rDetalle para el administrador: La llamada excedió 220 segundos.")},
        {db::Error(db::ErrorConsulta, QStringLiteral("database is locked")).conCausa(db::Causa::BaseOcupada), false,
         QStringLiteral(
             "La base de datos estuvo ocupada por otra operación y no atendió a tiempo.\rEspere un momento y repita la operación. Si vuelve a suceder, avise al administrador del sistema.\r\rDetalle para el administrador: database is locked")},
        {db::Error(db::ErrorConsulta, QStringLiteral("attempt to write a readonly database"))
             .conCausa(db::Causa::SoloLectura),
         false,
         QStringLiteral(
             "La base de datos sólo permite consultar: no es posible guardar cambios.\rAvise al administrador del sistema: este equipo no puede escribir en el archivo de la base de datos (/datos/tramiq.db) o en su carpeta.\r\rDetalle para el administrador: attempt to write a readonly database")},
        {db::Error(db::ErrorTiempoAgotado, QStringLiteral("Se dejó de esperar la respuesta del servidor."))
             .conCausa(db::Causa::EsperaAbandonada),
         true,
         QStringLiteral(
             "Se dejó de esperar la respuesta de la base de datos.\rCuando la base de datos vuelva a responder, abra Tramiq de nuevo. Si sigue sin responder, avise al administrador del servidor.\r\rDetalle para el administrador: Se dejó de esperar la respuesta del servidor.")},
    };
    // At startup the advice ends with opening the program again, where in session it says to
    // repeat the operation.
    for (const Caso& c : casos) {
        const auto x =
            explicaErrorBD::explica(c.error, c.enServidor ? servidor : local, explicaErrorBD::Momento::AlIniciar);
        ASSERT_TRUE(x.has_value()) << c.error.description().toStdString();
        // Line breaks and tabs in the engine's text become a single space in the detail line:
        // Connection refused, a newline and a tab, then Is the server running reads as Connection
        // refused Is the server running.
        EXPECT_EQ(x->texto, c.texto);
    }
}

// A host name that cannot be resolved names the Servidor key and the file that actually gives it.
TEST_F(ExplicaErrorBDTest, UnNombreDeServidorQueNoSeEncuentraNombraLaClaveYElArchivoQueLaDa)
{
    // The config file is written into a temporary folder and TRAMIQ_CONFIG points at it, so the
    // test controls whether the Servidor key is present.
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QString propio = carpeta.filePath(QStringLiteral("Tramiq.conf"));
    const db::Error e(
        db::ErrorConexion,
        QStringLiteral("could not translate host name \"srv-oficina\" to address: Name or service not known"));
    // With the Servidor key, the text names the workstation's own file. Without it, the text names
    // the file under TRAMIQ_PROGRAM_DIR, a macro that must expand to a string literal for the
    // concatenation to compile.
    const struct {
        QByteArray contenido;
        QString archivo;
    } casos[] = {
        {"[BaseDeDatos]\nMotor=postgresql\nServidor=srv-oficina\n", propio},
        // Not in the workstation's own file: the defaults file gives it.
        {"[BaseDeDatos]\nMotor=postgresql\n", QStringLiteral(TRAMIQ_PROGRAM_DIR "/Tramiq.conf")},
    };
    for (const auto& caso : casos) {
        QFile f(propio);
        // Truncate makes each pass replace the previous content, so the second pass truly lacks
        // the Servidor key.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(caso.contenido);
        f.close();
        qputenv("TRAMIQ_CONFIG", propio.toUtf8());
        // servidor.host is the same in both passes, so only the file's content decides which file
        // is named.
        const auto x = explicaErrorBD::explica(e, servidor, explicaErrorBD::Momento::AlIniciar);
        ASSERT_TRUE(x.has_value());
        EXPECT_EQ(
            x->texto,
            QStringLiteral(
                "No se encontró en la red el servidor de la base de datos «srv-oficina»: ningún equipo responde a ese nombre.\rAvise al administrador del sistema: debe revisar la clave Servidor de la sección [BaseDeDatos] del archivo de configuración %1. Si el nombre está bien escrito, revise que este equipo esté conectado a la red de la oficina.\r\rDetalle para el administrador: could not translate host name \"srv-oficina\" to address: Name or service not known")
                .arg(caso.archivo));
    }
}

// SQLSTATE 23505 has no explanation in session, so explica returns no value.
TEST_F(ExplicaErrorBDTest, UnaCausaDesconocidaNoSeExplica)
{
    const db::Error duplicado(
        db::ErrorConsulta, QStringLiteral("ERROR:  duplicate key value violates unique constraint \"usuarios_pkey\""),
        QStringLiteral("23505"));
    EXPECT_FALSE(explicaErrorBD::explica(duplicado, servidor, explicaErrorBD::Momento::EnSesion).has_value());
}

TEST_F(ExplicaErrorBDTest, UnCertificadoDistintoNombraElArchivoQueElClienteLee)
{
    // When set, PGSSLROOTCERT replaces the default certificate path in the text, as it does for
    // libpq.
    qputenv("PGSSLROOTCERT", "/etc/tramiq/servidor.crt");
    const auto x =
        explicaErrorBD::explica(db::Error(db::ErrorConexion, QStringLiteral("SSL error: certificate verify failed")),
                                servidor, explicaErrorBD::Momento::AlIniciar);
    ASSERT_TRUE(x.has_value());
    EXPECT_TRUE(x->texto.contains(QStringLiteral("guarda para reconocerlo (/etc/tramiq/servidor.crt)")))
        << x->texto.toStdString();
}

// Once the program runs, the next call opens the link again: no need to restart it.
TEST_F(ExplicaErrorBDTest, EnSesionUnServidorQueNoRespondePideRepetirLaOperacion)
{
    // The same refused connection as at startup, but the in-session advice ends with repeating the
    // operation.
    const db::Error rechazada(db::ErrorConexion, QStringLiteral("Connection refused"));
    const auto x = explicaErrorBD::explica(rechazada, servidor, explicaErrorBD::Momento::EnSesion);
    ASSERT_TRUE(x.has_value());
    EXPECT_EQ(
        x->texto,
        QStringLiteral(
            "El servidor de la base de datos («srv-oficina», puerto 5432) no respondió.\rRevise que este equipo esté conectado a la red de la oficina. Si lo está, avise al administrador del servidor: puede estar apagado o detenido. Cuando vuelva a funcionar, repita la operación.\r\rDetalle para el administrador: Connection refused"));
}

// A missing password names the password file, and what to do depends on that file's permissions.
TEST_F(ExplicaErrorBDTest, SinContraseniaNombraElArchivoDeContraseniasYSusPermisos)
{
    // A real file is needed because its mode is read back; PGPASSFILE points at it.
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QString pgpass = carpeta.filePath(QStringLiteral("pgpass"));
    QFile f(pgpass);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("srv-oficina:5432:tramiq:tramiq:Clave1\n");
    f.close();
    qputenv("PGPASSFILE", pgpass.toUtf8());
    const db::Error sinClave(
        db::ErrorConexion,
        QStringLiteral(
            "connection to server at \"srv-oficina\" (192.168.1.10), port 5432 failed: fe_sendauth: no password supplied\n"));
    const QString pide = QStringLiteral(
        "El servidor de la base de datos pidió la contraseña del usuario «tramiq» y Tramiq no tiene una.\r");
    // When group or others can read the file, the text says it was not used and advises chmod 600,
    // which matches libpq ignoring such a file. With owner-only access, the advice is to put the
    // password in the config key or in that file.
    const struct {
        QFile::Permissions permisos;
        QString queHacer;
    } casos[] = {
        {QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther,
         QStringLiteral(
             "El archivo de contraseñas de PostgreSQL (%1) puede ser leído por otras personas de este equipo y por eso no se usó. Avise al administrador del sistema: debe dejarlo legible sólo para su usuario (chmod 600 %1).")
             .arg(pgpass)},
        {QFile::ReadOwner | QFile::WriteOwner,
         QStringLiteral(
             "Avise al administrador del sistema: debe escribirla en la clave Contrasenia de la sección [BaseDeDatos] del archivo de configuración de este equipo (/home/lupita/.config/Tramiq/Tramiq.conf) o en el archivo de contraseñas de PostgreSQL (%1).")
             .arg(pgpass)},
    };
    for (const auto& caso : casos) {
        // The same file's mode is changed between passes. The engine text's trailing newline is
        // gone from the detail line in both expected texts.
        f.setPermissions(caso.permisos);
        const auto x = explicaErrorBD::explica(sinClave, servidor, explicaErrorBD::Momento::AlIniciar);
        ASSERT_TRUE(x.has_value());
        EXPECT_EQ(
            x->texto,
            pide + caso.queHacer +
                QStringLiteral(
                    "\r\rDetalle para el administrador: connection to server at \"srv-oficina\" (192.168.1.10), port 5432 failed: fe_sendauth: no password supplied"));
    }
}

TEST_F(ExplicaErrorBDTest, UnaContraseniaRechazadaSinClaveContraseniaNombraElArchivoDeContrasenias)
{
    // With the config password emptied, a rejected password is traced to the file PGPASSFILE
    // names. The advice points at that file's line for the user, or at the Usuario key.
    qputenv("PGPASSFILE", "/home/lupita/claves/pgpass");
    servidor.password.clear();
    const auto x = explicaErrorBD::explica(
        db::Error(db::ErrorConexion, QStringLiteral("FATAL:  password authentication failed for user \"tramiq\"")),
        servidor, explicaErrorBD::Momento::AlIniciar);
    ASSERT_TRUE(x.has_value());
    EXPECT_EQ(
        x->texto,
        QStringLiteral(
            "El servidor de la base de datos rechazó el usuario «tramiq» o su contraseña.\rAvise al administrador del sistema: la contraseña se tomó del archivo de contraseñas de PostgreSQL de este equipo (/home/lupita/claves/pgpass), porque la clave Contrasenia del archivo de configuración está vacía; debe corregir en ese archivo la línea del usuario «tramiq», o la clave Usuario de la sección [BaseDeDatos] en el archivo de configuración de este equipo (/home/lupita/.config/Tramiq/Tramiq.conf).\r\rDetalle para el administrador: FATAL:  password authentication failed for user \"tramiq\""));
}

// An unknown outcome says that nobody knows whether the store was made, and gives each cause its
// own reason.
TEST_F(ExplicaErrorBDTest, UnGuardadoSinRespuestaDiceQueNoSeSabeSiSeRealizo)
{
    // The session's connection points at one built on the server settings, since these Generales
    // calls are given no settings of their own.
    db::Connection conexion(servidor);
    Generales::sesion().Conexion = &conexion;
    const struct {
        db::Causa causa;
        const char* porQue;
    } casos[] = {
        {db::Causa::TiempoAgotado, "la base de datos no contestó a tiempo y se dejó de esperar su respuesta."},
        {db::Causa::EsperaAbandonada, "se dejó de esperar la respuesta de la base de datos antes de que contestara."},
        {db::Causa::ConexionPerdida, "la conexión con la base de datos se perdió antes de que contestara."},
    };
    // The greeting, with its two \r, is added only by MensajeErrorBD and not by
    // TextoErrorAlmacenar, as the two checks below show.
    Generales::sesion().Saludo = QStringLiteral("Lupita\r\r");
    for (const auto& caso : casos) {
        db::Error e(db::ErrorTiempoAgotado, QStringLiteral("Sin respuesta."));
        // The error kind is the same in every case. conDesenlaceIncierto together with the cause
        // picks the text, and the reason clause differs by cause.
        e.conCausa(caso.causa).conDesenlaceIncierto();
        const QString texto =
            QStringLiteral("No se sabe si la operación se realizó: ") + QString::fromUtf8(caso.porQue) +
            QStringLiteral(
                "\rAntes de repetirla, revise si los cambios ya quedaron guardados.\r\rDetalle para el administrador: Sin respuesta.");
        EXPECT_EQ(Generales::TextoErrorAlmacenar(e), texto);
        // A catalog's store meets it through the general message: never "se canceló" there either.
        dialogos->responde(dialogos::Respuesta::Aceptar);
        // One queued Aceptar answers the one message, and the list is cleared so the next cause
        // counts from zero.
        Generales::MensajeErrorBD(e);
        ASSERT_EQ(dialogos->mensajes.size(), 1u);
        EXPECT_EQ(dialogos->mensajes[0].texto, QStringLiteral("Lupita\r\r") + texto);
        dialogos->mensajes.clear();
    }
}

// A failed store says it was not made and gives one piece of advice: the
// cause's own, when it is known, never "Inténtelo nuevamente" besides.
TEST_F(ExplicaErrorBDTest, UnGuardadoQueFallaDaUnSoloConsejo)
{
    db::Connection conexion(servidor);
    Generales::sesion().Conexion = &conexion;
    // Failures with a known cause: the fixed opening, then the cause's explanation with in-session
    // advice, and no Inténtelo nuevamente. SQLSTATE 57P01 is told as a lost connection, and 42501
    // as a missing permission.
    const struct {
        db::Error error;
        QString texto;
    } casos[] = {
        {db::Error(db::ErrorConsulta, QStringLiteral("FATAL:  terminating connection due to administrator command"),
                   QStringLiteral("57P01")),
         QStringLiteral(
             "La operación de almacenar no se realizó.\r\rSe perdió la conexión con la base de datos.\rTramiq se volverá a conectar en la siguiente operación. Si el problema continúa, revise la red de este equipo o avise al administrador del servidor.\r\rDetalle para el administrador: FATAL:  terminating connection due to administrator command")},
        {db::Error(db::ErrorTiempoAgotado, QStringLiteral("La llamada excedió 220 segundos.")),
         QStringLiteral(
             "La operación de almacenar no se realizó.\r\rEl servidor de la base de datos tardó demasiado en responder y la operación se canceló.\rEspere unos minutos y repita la operación. Si vuelve a suceder, avise al administrador del servidor.\r\rDetalle para el administrador: La llamada excedió 220 segundos.")},
        {db::Error(db::ErrorConexion, QStringLiteral("Connection refused")),
         QStringLiteral(
             "La operación de almacenar no se realizó.\r\rEl servidor de la base de datos («srv-oficina», puerto 5432) no respondió.\rRevise que este equipo esté conectado a la red de la oficina. Si lo está, avise al administrador del servidor: puede estar apagado o detenido. Cuando vuelva a funcionar, repita la operación.\r\rDetalle para el administrador: Connection refused")},
        {db::Error(db::ErrorTiempoAgotado, QStringLiteral("Se dejó de esperar la respuesta del servidor."))
             .conCausa(db::Causa::EsperaAbandonada),
         QStringLiteral(
             "La operación de almacenar no se realizó.\r\rSe dejó de esperar la respuesta de la base de datos.\rCuando la base de datos vuelva a responder, repita la operación. Si sigue sin responder, avise al administrador del servidor.\r\rDetalle para el administrador: Se dejó de esperar la respuesta del servidor.")},
        {db::Error(db::ErrorConsulta, QStringLiteral("database is locked")).conCausa(db::Causa::BaseOcupada), QStringLiteral(
                                                                                                                  "La operación de almacenar no se realizó.\r\rLa base de datos estuvo ocupada por otra operación y no atendió a tiempo.\rEspere un momento y repita la operación. Si vuelve a suceder, avise al administrador del sistema.\r\rDetalle para el administrador: database is locked")},
        {db::Error(db::ErrorConsulta, QStringLiteral("ERROR:  permission denied for table asuntos"),
                   QStringLiteral("42501")),
         QStringLiteral(
             "La operación de almacenar no se realizó.\r\rEl usuario «tramiq» no tiene en la base de datos «tramiq» un permiso que Tramiq necesita.\rAvise al técnico del servidor: ese usuario debe poder consultar, agregar, cambiar y borrar los datos de las tablas de Tramiq (SELECT, INSERT, UPDATE y DELETE) y crear tablas temporales; el guion de preparación del servidor (prepara-servidor.sh), ejecutado de nuevo en el servidor, se los da. Las tablas mismas las crea y actualiza ese guion, no este usuario.\r\rDetalle para el administrador: ERROR:  permission denied for table asuntos")},
        // A lost session the server still holds: its one advice is to wait and repeat it.
        {db::Error(db::ErrorTiempoAgotado, QStringLiteral("La sesión 4242 del servidor sigue abierta."))
             .conCausa(db::Causa::SesionSinTerminar),
         QStringLiteral(
             "La operación de almacenar no se realizó.\r\rEl servidor de la base de datos todavía no termina la conexión de este equipo que se perdió: lo que se le envió aún podría guardarse, y hasta que termine no se puede saber si se guardó.\rEspere unos minutos y repita la operación: Tramiq volverá a revisarlo antes de guardar. Si vuelve a suceder, avise al administrador del servidor: puede terminar esa conexión (su número está en el detalle).\r\rDetalle para el administrador: La sesión 4242 del servidor sigue abierta.")},
    };
    // Each known cause must give identical text through TextoErrorAlmacenarAveriguado too,
    // whatever description and button are passed. After the loop, an unknown cause and a refusal
    // are checked: only the unknown one says Inténtelo nuevamente, and each puts its code in the
    // detail line alone.
    for (const auto& caso : casos) {
        EXPECT_EQ(Generales::TextoErrorAlmacenar(caso.error), caso.texto);
        // Nor does a store that looks first add its own advice to a failure whose outcome is known.
        EXPECT_EQ(Generales::TextoErrorAlmacenarAveriguado(caso.error, QStringLiteral("el asunto se guardó"),
                                                           QStringLiteral("Guardar")),
                  caso.texto);
    }

    // No known cause: told as the reads tell it, the engine's words only in the detail line.
    EXPECT_EQ(
        Generales::TextoErrorAlmacenar(db::Error(
            db::ErrorConsulta, QStringLiteral("relation \"tipodocto\" does not exist"), QStringLiteral("42P01"))),
        QStringLiteral(
            "La operación de almacenar no se realizó. Inténtelo nuevamente.\r\rLa base de datos respondió con un error que Tramiq no esperaba.\rSi vuelve a suceder, avise al administrador del sistema.\r\rDetalle para el administrador: error 1002: relation \"tipodocto\" does not exist"));

    // A refusal says what to do instead of trying again; its codes only in the detail line.
    EXPECT_EQ(
        Generales::TextoErrorAlmacenar(
            db::Error(db::ErrorDatoInvalido, QStringLiteral("El valor del parámetro @Folio excede 5 caracteres."))),
        QStringLiteral(
            "La operación de almacenar no se realizó.\r\rEl valor del parámetro @Folio excede 5 caracteres.\r\rDetalle para el administrador: error 1005."));
    // The optional second argument goes on its own line after the error's text and before the
    // detail.
    EXPECT_EQ(
        Generales::TextoErrorAlmacenar(
            db::Error(db::ErrorSinCambio,
                      QStringLiteral("Otro usuario cambió el asunto mientras usted lo corregía; vuelva a cargarlo.")),
            QStringLiteral("Lo tecleado se conserva.")),
        QStringLiteral(
            "La operación de almacenar no se realizó.\r\rOtro usuario cambió el asunto mientras usted lo corregía; vuelva a cargarlo.\rLo tecleado se conserva.\r\rDetalle para el administrador: error 1004."));
}

// A key another user deleted meanwhile: the database's own words, English or
// not, go to the detail line only; a refusal of our own tables' checks is
// told in its own words on both engines.
TEST_F(ExplicaErrorBDTest, UnaClaveBorradaEntretantoSeExplicaSinElTextoDelMotor)
{
    // Foreign-key wording from SQLite and from PostgreSQL, both with SQLSTATE 23503.
    db::Connection conexion(servidor);
    Generales::sesion().Conexion = &conexion;
    for (const char* motor :
         {"FOREIGN KEY constraint failed",
          "insert or update on table \"rol_opcion\" violates foreign key constraint \"rol_opcion_menu_fkey\""}) {
        // The user's part is everything before the detail heading. It must open with the fixed
        // sentence and hold neither constraint nor the numeric code. The whole text must end with
        // the code, the SQLSTATE in parentheses and the engine's words.
        const QString texto = Generales::TextoErrorAlmacenar(
            db::Error(db::ErrorConsulta, QString::fromUtf8(motor), QStringLiteral("23503")));
        const QString paraElUsuario = texto.section(QStringLiteral("Detalle para el administrador"), 0, 0);
        EXPECT_TRUE(paraElUsuario.startsWith(QStringLiteral(
            "La operación de almacenar no se realizó.\r\rUn dato que esta operación usa ya no existe o cambió")))
            << texto.toStdString();
        EXPECT_FALSE(paraElUsuario.contains(QStringLiteral("constraint"))) << texto.toStdString();
        EXPECT_FALSE(paraElUsuario.contains(QStringLiteral("1002"))) << texto.toStdString();
        EXPECT_TRUE(texto.endsWith(QStringLiteral("error 1002 (23503): ") + QString::fromUtf8(motor)));
    }
    // A message written by the tables' own checks is shown as it is, with only the code and
    // SQLSTATE in the detail line.
    EXPECT_EQ(
        Generales::TextoErrorAlmacenar(db::Error(
            db::ErrorConsulta,
            QStringLiteral("Instrucción ya no existe en el catálogo: vuelva a cargar la lista y elija otra opción."),
            QStringLiteral("23503"))),
        QStringLiteral(
            "La operación de almacenar no se realizó.\r\rInstrucción ya no existe en el catálogo: vuelva a cargar la lista y elija otra opción.\r\rDetalle para el administrador: error 1002 (23503)."));
}

// General error messages from MensajeErrorBD carry the session's greeting and the explanation.
TEST_F(ExplicaErrorBDTest, ElErrorInesperadoLlevaElSaludoYLaExplicacion)
{
    // Two queued Aceptar answer the two messages. The first is the timeout explanation. The second
    // is the generic text, with the engine's words only in the detail line.
    db::Connection conexion(servidor);
    Generales::sesion().Conexion = &conexion;
    Generales::sesion().Saludo = QStringLiteral("Lupita\r\r");
    dialogos->responde(dialogos::Respuesta::Aceptar);
    dialogos->responde(dialogos::Respuesta::Aceptar);
    Generales::MensajeErrorBD(db::Error(db::ErrorTiempoAgotado, QStringLiteral("La llamada excedió 220 segundos.")));
    Generales::MensajeErrorBD(db::Error(db::ErrorConsulta, QStringLiteral("no such table: Foo")));
    ASSERT_EQ(dialogos->mensajes.size(), 2u);
    EXPECT_TRUE(dialogos->mensajes[0].texto.startsWith(
        QStringLiteral("Lupita\r\rEl servidor de la base de datos tardó demasiado en responder")));
    EXPECT_EQ(
        dialogos->mensajes[1].texto,
        QStringLiteral(
            "Lupita\r\rLa base de datos respondió con un error que Tramiq no esperaba.\rSi vuelve a suceder, avise al administrador del sistema.\r\rDetalle para el administrador: error 1002: no such table: Foo"));
}

}  // namespace
