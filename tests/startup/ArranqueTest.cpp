/*
 * Covers start-up's database steps: arranque::ConectaBaseDeDatos opening or creating a database
 * and explaining each failure in one message box, and primerAdministrador creating the first user.
 * ConexionInicialTest works on SQLite files in a temporary folder; PrimerAdministradorTest runs on
 * the engines INSTANCIA_EN_MOTORES instantiates, and AdministradorSinRespuesta only on PostgreSQL,
 * through a session whose link can lose a statement's answer. The dialogos stub must be given its
 * entries and acknowledgements in the exact order the prompts come. The concurrency tests run a
 * second connection on another thread and use an ObservadorDeEspera to learn when it waits on a
 * lock before the first commits.
 */
#include "startup/Arranque.h"
#include "platform/db/Error.h"
#include "platform/passwords/Contrasenias.h"
#include "server/Esquema.h"
#include "startup/PrimerAdministrador.h"
#include "support/BaseDePrueba.h"
#include "support/DiscoConFallas.h"
#include "support/MientrasTrabaja.h"
#include "support/SesionPorElPaso.h"

#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <gtest/gtest.h>
#include <mutex>
#include <optional>
#include <sqlite3.h>
#include <thread>

namespace {

using dialogos::Respuesta;

class ConexionInicialTest : public PruebaTramiq {
protected:
    QTemporaryDir carpeta;
    // Settings for a SQLite file inside this test's temporary folder.
    db::ConnectionSettings sqlite(const QString& archivo)
    {
        db::ConnectionSettings a;
        a.sqliteFile = carpeta.filePath(archivo);
        return a;
    }
};

TEST_F(ConexionInicialTest, UnArchivoNuevoRecibeEsquemaYDatosIniciales)
{
    // Neither folder exists yet; the call creates them together with the file.
    auto c = arranque::ConectaBaseDeDatos(sqlite(QStringLiteral("nueva/sub/tramiq.db")));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(servidor::versionBD(*c), servidor::versionPrograma());
    EXPECT_FALSE(c->consulta(QStringLiteral("SELECT Id FROM Configuracion")).vacio());
    // The initial data includes a configuration row but no user, so the first-administrator step
    // would still run.
    EXPECT_TRUE(c->consulta(QStringLiteral("SELECT CveUsuario FROM Usuarios")).vacio());
}

TEST_F(ConexionInicialTest, UnaBaseMasNuevaSeRechazaConSuMensaje)
{
    {
        auto c = arranque::ConectaBaseDeDatos(sqlite(QStringLiteral("t.db")));
        ASSERT_NE(c, nullptr);
        // A version one above the program's marks the file as written by a newer program.
        c->ejecuta(QStringLiteral("INSERT INTO VersionEsquema (Version, Descripcion, FechaAplicacion) "
                                  "VALUES (?, ?, ?)"),
                   {servidor::versionPrograma() + 1, QStringLiteral("futura"), QStringLiteral("2030-01-01")});
    }
    dialogos->responde(Respuesta::Aceptar);
    EXPECT_EQ(arranque::ConectaBaseDeDatos(sqlite(QStringLiteral("t.db"))), nullptr);
    ASSERT_EQ(dialogos->mensajes.size(), 1u);
    EXPECT_TRUE(dialogos->mensajes[0].texto.contains(QStringLiteral("más reciente")));
    EXPECT_EQ(dialogos->mensajes[0].titulo, QStringLiteral("TramiqNV"));
}

TEST_F(ConexionInicialTest, UnArchivoActualArrancaAunqueOtroEquipoEsteGuardando)
{
    ASSERT_NE(arranque::ConectaBaseDeDatos(sqlite(QStringLiteral("t.db"))), nullptr);
    db::Connection otro(sqlite(QStringLiteral("t.db")));
    otro.open();
    // The other connection holds an open write transaction on the same file for the rest of the
    // test.
    db::Transaction escribiendo(otro);
    // Its schema is current: start-up only reads, and never meets the other's lock.
    db::ConnectionSettings a = sqlite(QStringLiteral("t.db"));
    // With a one-second timeout, a start-up that did wait on that lock would fail quickly instead
    // of hanging, and the test would catch it.
    a.commandTimeoutSeconds = 1;
    EXPECT_NE(arranque::ConectaBaseDeDatos(a), nullptr);
}

TEST_F(ConexionInicialTest, LasFallasDelArchivoSeExplicanEnEspaniolYLoConservan)
{
    const QString archivo = carpeta.filePath(QStringLiteral("t.db"));
    // A database whose table of tables is overwritten.
    const auto daniado = [&] {
        ASSERT_NE(arranque::ConectaBaseDeDatos(sqlite(QStringLiteral("t.db"))), nullptr);
        QFile f(archivo);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek(100);
        f.write(QByteArray(400, '\xff'));
    };
    const auto texto = [&] {
        QFile f(archivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("Oficio 123/2026: respuesta pendiente.\n").repeated(20));
    };
    // No file at all, so the injected disk fault hits the database's creation.
    const auto nuevo = [] {};
    const auto creado = [&] { ASSERT_NE(arranque::ConectaBaseDeDatos(sqlite(QStringLiteral("t.db"))), nullptr); };
    const struct {
        const char* nombre;
        std::function<void()> prepara;
        // The SQLite error DiscoConFallas injects; SQLITE_OK means no fault is injected.
        int falla;
        QString causa;
    } casos[] = {
        {"dañado", daniado, SQLITE_OK,
         QStringLiteral(
             "El archivo de la base de datos (%1) está dañado y no se puede leer.\rNo lo borre ni lo reemplace. Avise al administrador del sistema: debe revisarlo o recuperarlo de su respaldo.")
             .arg(archivo)},
        {"otro documento", texto, SQLITE_OK,
         QStringLiteral(
             "El archivo indicado como base de datos (%1) no es una base de datos de Tramiq.\rNo lo borre: puede ser otro documento. Avise al administrador del sistema: debe revisar la clave ArchivoSQLite del archivo de configuración de este equipo (")
             .arg(archivo)},
        {"disco con fallas", nuevo, SQLITE_IOERR_WRITE,
         QStringLiteral(
             "El disco donde está el archivo de la base de datos (%1) falló al leerlo o escribirlo.\rNo borre ni mueva el archivo. Avise al administrador del sistema: debe revisar ese disco o la carpeta de red donde está.")
             .arg(archivo)},
        {"disco lleno", nuevo, SQLITE_FULL,
         QStringLiteral(
             "El disco donde está el archivo de la base de datos (%1) está lleno.\rNo borre ni mueva el archivo. Avise al administrador del sistema para que libere espacio en ese disco.")
             .arg(archivo)},
        // Opening a database that exists first grows its shared-memory file.
        {"disco lleno con la base creada", creado, SQLITE_FULL,
         QStringLiteral(
             "El disco donde está el archivo de la base de datos (%1) está lleno.\rNo borre ni mueva el archivo. Avise al administrador del sistema para que libere espacio en ese disco.")
             .arg(archivo)},
    };
    for (const auto& caso : casos) {
        QFile::remove(archivo);
        caso.prepara();
        // The file's bytes before the call, or empty when there is none, to prove start-up left
        // them as they were.
        const QByteArray antes = [&] {
            QFile f(archivo);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        dialogos->responde(Respuesta::Aceptar);
        {
            // The fault injector lives only for the single call inside this block.
            std::optional<DiscoConFallas> disco;
            if (caso.falla != SQLITE_OK)
                disco.emplace(caso.falla);
            EXPECT_EQ(arranque::ConectaBaseDeDatos(sqlite(QStringLiteral("t.db"))), nullptr) << caso.nombre;
        }
        ASSERT_EQ(dialogos->mensajes.size(), 1u) << caso.nombre;
        const QString m = dialogos->mensajes[0].texto;
        dialogos->mensajes.clear();
        // For the text-file case the expected cause ends at "(", because the message goes on with
        // the settings file's path.
        EXPECT_TRUE(m.contains(QStringLiteral("la aplicación se cerrará.\r\r") + caso.causa)) << m.toStdString();
        EXPECT_TRUE(m.contains(QStringLiteral("\r\rDetalle para el administrador: "))) << m.toStdString();
        // None of these failures suggests retrying.
        EXPECT_FALSE(m.contains(QStringLiteral("Vuelva a intentar"))) << m.toStdString();
        QFile f(archivo);
        EXPECT_EQ(f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray(), antes) << caso.nombre;
    }
}

TEST_F(ConexionInicialTest, UnServidorInalcanzableMuestraElErrorDeConexion)
{
    db::ConnectionSettings a;
    a.engine = db::Engine::PostgreSQL;
    // A host that is a folder path makes the PostgreSQL client look for a local socket there,
    // where no server listens.
    a.host = carpeta.filePath(QStringLiteral("sin-servidor"));
    a.database = QStringLiteral("tramiq");
    a.user = QStringLiteral("nadie");
    dialogos->responde(Respuesta::Aceptar);
    EXPECT_EQ(arranque::ConectaBaseDeDatos(a), nullptr);
    ASSERT_EQ(dialogos->mensajes.size(), 1u);
    const auto& m = dialogos->mensajes[0];
    // With no port set, the message shows 5432, the client's default.
    EXPECT_TRUE(m.texto.startsWith(
        QStringLiteral(
            "Error en la conexión a la Base de datos, la aplicación se cerrará.\r\rEl servidor de la base de datos («%1», puerto 5432) no respondió.\r")
            .arg(a.host)))
        << m.texto.toStdString();
    EXPECT_TRUE(m.texto.contains(QStringLiteral("\r\rDetalle para el administrador: ")));
    EXPECT_FALSE(m.texto.contains(QStringLiteral("Vuelva a intentar")));
    EXPECT_EQ(m.titulo, QStringLiteral("TramiqNV"));
    EXPECT_EQ(m.icono, dialogos::Icono::Ninguno);
}

class PrimerAdministradorTest : public PruebaConBase {};

TEST_P(PrimerAdministradorTest, PideLaContraseniaDosVecesHastaQueCoincida)
{
    // The scripted order: a password with a space, refused with a box; two entries that differ,
    // refused with a box; two that match, and the final notice.
    dialogos->respondeEntrada(QStringLiteral("con espacio"));
    dialogos->responde(Respuesta::Aceptar);
    dialogos->respondeEntrada(QStringLiteral("Admin2026"));
    dialogos->respondeEntrada(QStringLiteral("Admin2025"));
    dialogos->responde(Respuesta::Aceptar);
    dialogos->respondeEntrada(QStringLiteral("Admin2026"));
    dialogos->respondeEntrada(QStringLiteral("Admin2026"));
    dialogos->responde(Respuesta::Aceptar);
    {
        // The hash is made off the window thread, once, before the row is written.
        bool vaciaMientras = false;
        // The action runs while the hash is being made and checks that no user row exists yet.
        const MientrasTrabaja clerk(
            [&] { vaciaMientras = conexion().consulta(QStringLiteral("SELECT CveUsuario FROM Usuarios")).vacio(); });
        EXPECT_TRUE(primerAdministrador::Asegura(conexion()));
        // A single background job, so the hash is computed once, not per prompt.
        EXPECT_EQ(clerk.trabajos(), 1);
        EXPECT_TRUE(clerk.huboAccion());
        EXPECT_TRUE(vaciaMientras);
    }
    db::Recordset rs = conexion().consulta(QStringLiteral("SELECT CveUsuario, CveArea, Clave, ClaveRol FROM Usuarios"));
    ASSERT_EQ(rs.cuenta(), 1);
    EXPECT_EQ(rs.texto(QStringLiteral("CveUsuario")), QStringLiteral("admin"));
    EXPECT_EQ(rs.texto(QStringLiteral("CveArea")), QStringLiteral("012"));
    EXPECT_EQ(rs.texto(QStringLiteral("ClaveRol")), QStringLiteral("rol01"));
    EXPECT_TRUE(contrasenias::verifica(rs.texto(QStringLiteral("Clave")), QStringLiteral("Admin2026")));
    // With a user there, nothing is asked.
    EXPECT_TRUE(primerAdministrador::Asegura(conexion()));
}

TEST_P(PrimerAdministradorTest, CancelarNoCreaNada)
{
    // nullopt answers the first prompt as cancelled.
    dialogos->respondeEntrada(std::nullopt);
    EXPECT_FALSE(primerAdministrador::Asegura(conexion()));
    EXPECT_TRUE(conexion().consulta(QStringLiteral("SELECT CveUsuario FROM Usuarios")).vacio());
}

// Tells, from the thread where a call waits, that it waits.
class AvisaQueEspera : public db::ObservadorDeEspera {
public:
    // Returning true tells the connection to keep waiting after each report.
    bool sigueEsperando(qint64) override
    {
        const std::lock_guard<std::mutex> candado(m_);
        ++avisos_;
        cambio_.notify_all();
        return true;
    }
    void terminoLaEspera() override {}

    // Waits for the call's next word that it still waits; false when none came in a minute.
    bool esperaAviso()
    {
        std::unique_lock<std::mutex> candado(m_);
        // Only reports made after this call count, not those already received.
        const int antes = avisos_;
        // The predicate form ignores spurious wake-ups and returns false after a minute with no
        // new report.
        return cambio_.wait_for(candado, std::chrono::minutes(1), [&] { return avisos_ > antes; });
    }

private:
    std::mutex m_;
    std::condition_variable cambio_;
    int avisos_ = 0;
};

TEST_P(PrimerAdministradorTest, DosEquiposALaVezCreanUnSoloAdministradorSinFallar)
{
    // The first workstation's insert is not yet committed when the second's runs:
    // the second waits for it and then finds the administrator there.
    conexion().begin();
    EXPECT_TRUE(primerAdministrador::Crea(conexion(), contrasenias::hash(QStringLiteral("Primero1"))));
    std::optional<bool> creoElSegundo;
    QString fallaDelSegundo;
    AvisaQueEspera espera;
    // Atomic because the second thread writes it and this thread reads it in the loop.
    std::atomic<int> procesoDelSegundo = 0;
    std::thread segundo([&] {
        try {
            db::Connection otra(ajustesBD());
            otra.open();
            if (motor() == db::Engine::PostgreSQL)
                procesoDelSegundo = otra.consulta(QStringLiteral("SELECT pg_backend_pid()")).campo(0).toInt();
            otra.observaEsperas(&espera);
            creoElSegundo = primerAdministrador::Crea(otra, contrasenias::hash(QStringLiteral("Segundo2")));
        } catch (const db::Error& e) {
            fallaDelSegundo = e.description();
        }
    });
    // Committed only once the second waits on the first's lock: on SQLite its
    // only wait is for the lock; PostgreSQL shows it among the locks not granted.
    for (bool esperaElCandado = false; !esperaElCandado;) {
        if (!espera.esperaAviso()) {
            ADD_FAILURE() << "el segundo equipo no esperó el candado del primero";
            break;
        }
        esperaElCandado = motor() == db::Engine::SQLite ||
                          !conexion()
                               .consulta(QStringLiteral("SELECT 1 FROM pg_locks WHERE pid = ? AND NOT granted"),
                                         {procesoDelSegundo.load()})
                               .vacio();
    }
    // Committing releases the lock; the second workstation then finds the administrator instead of
    // failing.
    conexion().commit();
    segundo.join();
    EXPECT_EQ(fallaDelSegundo, QString());
    // false, not an exception: the second call simply found the user there.
    EXPECT_EQ(creoElSegundo, std::optional<bool>(false));
    db::Recordset rs = conexion().consulta(QStringLiteral("SELECT Clave FROM Usuarios"));
    ASSERT_EQ(rs.cuenta(), 1);
    EXPECT_TRUE(contrasenias::verifica(rs.texto(QStringLiteral("Clave")), QStringLiteral("Primero1")));
}

// Creates the administrator from another workstation while this one's person
// is typing the password.
class OtroEquipoCreaAlAdministrador : public DialogosDePrueba {
public:
    std::function<void()> alPedirLaSegunda;
    std::optional<QString> entrada(const QString& texto, const QString& titulo, const QString& inicial,
                                   bool oculta) override
    {
        // Runs the hook once, when the confirming prompt appears, then forwards to the scripted
        // answers.
        if (alPedirLaSegunda && texto.startsWith(QStringLiteral("Vuelva a escribir"))) {
            alPedirLaSegunda();
            // Cleared so the hook can't run on a later confirming prompt.
            alPedirLaSegunda = nullptr;
        }
        return DialogosDePrueba::entrada(texto, titulo, inicial, oculta);
    }
};

TEST_P(PrimerAdministradorTest, SiOtroEquipoLoCreoMientrasSeEscribiaSigueAlAccesoConUnAviso)
{
    auto propios = std::make_shared<OtroEquipoCreaAlAdministrador>();
    propios->alPedirLaSegunda = [&] {
        auto otra = otraConexion();
        // A separate connection commits its own administrator between the two entries.
        ASSERT_TRUE(primerAdministrador::Crea(*otra, contrasenias::hash(QStringLiteral("DelOtro1"))));
    };
    // Replaces the fixture's stub with this one until it is restored below.
    dialogos::instala(propios);
    propios->respondeEntrada(QStringLiteral("Propia22"));
    propios->respondeEntrada(QStringLiteral("Propia22"));
    propios->responde(Respuesta::Aceptar);
    EXPECT_TRUE(primerAdministrador::Asegura(conexion()));
    dialogos::instala(dialogos);
    // Every queued answer was used, so no prompt was skipped.
    EXPECT_EQ(propios->pendientes(), 0);
    ASSERT_EQ(propios->mensajes.size(), 1u);
    EXPECT_EQ(
        propios->mensajes[0].texto,
        QStringLiteral(
            "Mientras usted escribía, otro equipo dio de alta al administrador de Tramiq. Entre con la clave de usuario \"admin\" y la contraseña que se eligió en ese equipo."));
    EXPECT_EQ(propios->mensajes[0].icono, dialogos::Icono::Informacion);
    db::Recordset rs = conexion().consulta(QStringLiteral("SELECT Clave FROM Usuarios"));
    ASSERT_EQ(rs.cuenta(), 1);
    // The other workstation's password is kept; the one typed here was never stored.
    EXPECT_TRUE(contrasenias::verifica(rs.texto(QStringLiteral("Clave")), QStringLiteral("DelOtro1")));
}

INSTANCIA_EN_MOTORES(PrimerAdministradorTest);

class AdministradorSinRespuesta : public PrimerAdministradorTest {};

// The first administrator reaches the server, which stores it or not, and
// the answer is lost on the way back: Tramiq finds out at once, on a new
// link, and tells the truth; the program goes on instead of ending.
TEST_P(AdministradorSinRespuesta, SeAveriguaEnSeguida)
{
    // true: the insert is stored but its answer is lost; false: it is not stored at all. Both end
    // with one administrator and the same notice.
    for (const bool llega : {true, false}) {
        conexion().ejecuta(QStringLiteral("DELETE FROM Usuarios"));
        SesionPorElPaso sesion(ajustesBD());
        // The session loses the answer to the insert statement; llega decides whether the server
        // stored it.
        sesion.paso.pierdeLaRespuesta("INSERT INTO Usuarios", llega);
        dialogos->mensajes.clear();
        dialogos->respondeEntrada(QStringLiteral("Admin2026"));
        dialogos->respondeEntrada(QStringLiteral("Admin2026"));
        dialogos->responde(Respuesta::Aceptar);
        EXPECT_TRUE(primerAdministrador::Asegura(sesion.conexion));
        // Exactly one answer was lost, the insert's.
        EXPECT_EQ(sesion.paso.respuestasPerdidas(), 1);
        ASSERT_EQ(dialogos->mensajes.size(), 1u);
        EXPECT_EQ(
            dialogos->mensajes[0].texto,
            QStringLiteral(
                "Se dio de alta al administrador. Entre a Tramiq con la clave de usuario \"admin\" y la contraseña que acaba de escribir. ;)"));
        // Read through the fixture's own connection, not the session whose answers can be lost.
        const db::Recordset rs = conexion().consulta(QStringLiteral("SELECT CveUsuario, Clave FROM Usuarios"));
        ASSERT_EQ(rs.cuenta(), 1);
        EXPECT_TRUE(contrasenias::verifica(rs.texto(QStringLiteral("Clave")), QStringLiteral("Admin2026")));
    }
}

// Instantiated only for PostgreSQL, whose sessions run over a connection whose answers can be cut.
INSTANCIA_EN_POSTGRES(AdministradorSinRespuesta);

}  // namespace
