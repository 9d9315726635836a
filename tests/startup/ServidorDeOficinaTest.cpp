#include "platform/db/Causa.h"
#include "platform/db/Error.h"
#include "platform/passwords/Contrasenias.h"
#include "platform/settings/Ajustes.h"
#include "server/Esquema.h"
#include "startup/Arranque.h"
#include "startup/Generales.h"
#include "startup/PrimerAdministrador.h"
#include "support/PruebaTramiq.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <latch>
#include <thread>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

const QString kBin = QStringLiteral("/usr/lib/postgresql/15/bin");
const QString kContrasenia = QStringLiteral("Clave.de-prueba_1");

// A listening TCP socket on 127.0.0.1 that never accepts: the kernel completes
// the handshake and nothing is ever said. Closed, its port is a free one.
class Escucha {
public:
    Escucha()
    {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t largo = sizeof a;
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd_, 4) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &largo) != 0)
            return;
        puerto_ = ntohs(a.sin_port);
    }
    ~Escucha()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Escucha(const Escucha&) = delete;
    Escucha& operator=(const Escucha&) = delete;
    int puerto() const { return puerto_; }

private:
    int fd_ = -1;
    int puerto_ = 0;
};

int puertoLibre()
{
    return Escucha().puerto();
}

struct Salida {
    int codigo = -1;
    QString texto;
};

// Runs a program to its end, bounded in time; a hang fails the test, never blocks it.
Salida corre(const QString& programa, const QStringList& argumentos, const QProcessEnvironment& entorno,
             int segundos = 240)
{
    QProcess p;
    p.setProcessEnvironment(entorno);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programa, argumentos);
    if (!p.waitForFinished(segundos * 1000)) {
        p.kill();
        p.waitForFinished(5000);
        ADD_FAILURE() << programa.toStdString() << " no terminó en " << segundos << " s";
        return {};
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAll())};
}

// The office's server prepared by the preparation script on a cluster of its own
// (a free port on 127.0.0.1, password authentication), stopped at the end.
class ServidorDeOficina : public PruebaTramiq {
protected:
    void SetUp() override
    {
        PruebaTramiq::SetUp();
        anterior_ = qgetenv("TRAMIQ_CONFIG");
        ASSERT_TRUE(carpeta_.isValid());
        // The cluster runs as postgres when the tests run as root: it must reach its folder.
        QFile::setPermissions(carpeta_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                   QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                                   QFile::ExeOther);
        datos_ = carpeta_.filePath(QStringLiteral("datos"));
        puerto_ = puertoLibre();
        ASSERT_GT(puerto_, 0);
        const Salida s = prepara(kContrasenia);
        ASSERT_EQ(s.codigo, 0) << s.texto.toStdString();
        ajustes_ = ajustesImpresos(s.texto);
    }

    void TearDown() override
    {
        Generales::Conexion = nullptr;
        if (QFile::exists(datos_ + QStringLiteral("/postmaster.pid")))
            corre(comoPostgres(kBin + QStringLiteral("/pg_ctl")).first,
                  comoPostgres(kBin + QStringLiteral("/pg_ctl")).second +
                      QStringList{QStringLiteral("-D"), datos_, QStringLiteral("-m"), QStringLiteral("immediate"),
                                  QStringLiteral("stop")},
                  QProcessEnvironment::systemEnvironment(), 60);
        qputenv("TRAMIQ_CONFIG", anterior_);
        PruebaTramiq::TearDown();
    }

    static std::pair<QString, QStringList> comoPostgres(const QString& programa)
    {
        if (geteuid() == 0)
            return {QStringLiteral("runuser"), {QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--"), programa}};
        return {programa, {}};
    }

    Salida prepara(const QString& contrasenia)
    {
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.remove(QStringLiteral("TRAMIQ_CONTRASENIA"));
        if (!contrasenia.isEmpty())
            entorno.insert(QStringLiteral("TRAMIQ_CONTRASENIA"), contrasenia);
        return corre(QStringLiteral("bash"),
                     {QStringLiteral(TRAMIQ_SOURCE_DIR "/scripts/prepara-servidor.sh"), QStringLiteral("--red"),
                      QStringLiteral("127.0.0.1/32"), QStringLiteral("--escucha"), QStringLiteral("127.0.0.1"),
                      QStringLiteral("--servidor"), QStringLiteral("127.0.0.1"), QStringLiteral("--datos"), datos_,
                      QStringLiteral("--puerto"), QString::number(puerto_)},
                     entorno);
    }

    // The lines printed for the workstations, read as a workstation's settings file.
    db::ConnectionSettings ajustesImpresos(const QString& salida)
    {
        const qsizetype inicio = salida.indexOf(QStringLiteral("[BaseDeDatos]"));
        EXPECT_GE(inicio, 0) << salida.toStdString();
        const QString archivo = carpeta_.filePath(QStringLiteral("Tramiq.conf"));
        QFile f(archivo);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(salida.mid(inicio).toUtf8());
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        qputenv("TRAMIQ_CONFIG", archivo.toUtf8());
        return ajustes::conexion();
    }

    // The cluster's superuser, through its socket.
    std::unique_ptr<db::Connection> administrador(const QString& base = QStringLiteral("postgres"))
    {
        db::ConnectionSettings a;
        a.engine = db::Engine::PostgreSQL;
        a.host = datos_;
        a.port = puerto_;
        a.database = base;
        a.user = QStringLiteral("postgres");
        auto c = std::make_unique<db::Connection>(a);
        c->open();
        return c;
    }

    // The one message a failed start-up showed.
    QString mensajeDeArranque(const db::ConnectionSettings& a)
    {
        dialogos->responde(dialogos::Respuesta::Aceptar);
        EXPECT_EQ(arranque::ConectaBaseDeDatos(a), nullptr);
        EXPECT_EQ(dialogos->mensajes.size(), 1u);
        const QString texto = dialogos->mensajes.empty() ? QString() : dialogos->mensajes.back().texto;
        dialogos->mensajes.clear();
        return texto;
    }

    QTemporaryDir carpeta_{QDir::tempPath() + QStringLiteral("/tmqof-XXXXXX")};
    QString datos_;
    int puerto_ = 0;
    db::ConnectionSettings ajustes_;

private:
    QByteArray anterior_;
};

TEST_F(ServidorDeOficina, LasLineasImpresasConectanPorTcpConContraseniaYLaPreparacionSePuedeRepetir)
{
    EXPECT_EQ(ajustes_.engine, db::Engine::PostgreSQL);
    EXPECT_EQ(ajustes_.host, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(ajustes_.port, puerto_);
    EXPECT_EQ(ajustes_.database, QStringLiteral("tramiq"));
    EXPECT_EQ(ajustes_.user, QStringLiteral("tramiq"));
    EXPECT_EQ(ajustes_.password, kContrasenia);
    {
        db::Connection c(ajustes_);
        ASSERT_NO_THROW(c.open());
        // The login owns its database: it may create tables in it.
        EXPECT_EQ(c.consulta(QStringLiteral("SELECT datdba::regrole::text AS dueno FROM pg_database "
                                            "WHERE datname = current_database()"))
                      .texto(QStringLiteral("dueno")),
                  QStringLiteral("tramiq"));
    }
    // Only the password admits it: a wrong one is refused.
    db::ConnectionSettings otra = ajustes_;
    otra.password = QStringLiteral("equivocada");
    EXPECT_THROW(db::Connection(otra).open(), db::Error);

    // Again without a password: the login keeps its own, the pg_hba.conf line is not repeated.
    const Salida segunda = prepara(QString());
    ASSERT_EQ(segunda.codigo, 0) << segunda.texto.toStdString();
    EXPECT_TRUE(segunda.texto.contains(
        QStringLiteral("; Contrasenia: la misma de antes (no se cambió; dé TRAMIQ_CONTRASENIA para fijar otra)")));
    EXPECT_FALSE(segunda.texto.contains(QStringLiteral("Contrasenia=")));
    EXPECT_NO_THROW(db::Connection(ajustes_).open());
    QFile hba(datos_ + QStringLiteral("/pg_hba.conf"));
    ASSERT_TRUE(hba.open(QIODevice::ReadOnly));
    const QString lineas = QString::fromUtf8(hba.readAll());
    EXPECT_EQ(lineas.count(QStringLiteral("# tramiq")), 1);
    EXPECT_TRUE(lineas.startsWith(
        QStringLiteral("host    tramiq    tramiq    127.0.0.1/32    scram-sha-256    # tramiq: red de los equipos\n")));

    // An empty Contrasenia: the PostgreSQL client takes it from its password file.
    QFile pgpass(carpeta_.filePath(QStringLiteral("pgpass")));
    ASSERT_TRUE(pgpass.open(QIODevice::WriteOnly));
    pgpass.write(QStringLiteral("127.0.0.1:%1:tramiq:tramiq:%2\n").arg(puerto_).arg(kContrasenia).toUtf8());
    pgpass.close();
    pgpass.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    const QByteArray pgpassAnterior = qgetenv("PGPASSFILE");
    qputenv("PGPASSFILE", pgpass.fileName().toUtf8());
    db::ConnectionSettings sinContrasenia = ajustes_;
    sinContrasenia.password.clear();
    EXPECT_NO_THROW(db::Connection(sinContrasenia).open());
    // Readable by others, the client ignores it: the clerk is told which file and what to do.
    pgpass.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    const QString m = mensajeDeArranque(sinContrasenia);
    EXPECT_TRUE(m.contains(QStringLiteral("El archivo de contraseñas de PostgreSQL (%1) puede ser leído por otras "
                                          "personas de este equipo y por eso no se usó.")
                               .arg(pgpass.fileName())))
        << m.toStdString();
    EXPECT_TRUE(m.contains(QStringLiteral("(chmod 600 %1)").arg(pgpass.fileName()))) << m.toStdString();
    qputenv("PGPASSFILE", pgpassAnterior);
}

TEST_F(ServidorDeOficina, DosEquiposQueArrancanALaVezCreanUnEsquemaYUnAdministrador)
{
    std::latch salida(2);
    struct Resultado {
        bool creo = false;
        QString falla;
    } resultados[2];
    auto equipo = [&](Resultado& r, const QString& contrasenia) {
        try {
            db::Connection c(ajustes_);
            c.open();
            salida.arrive_and_wait();
            servidor::actualiza(c);
            r.creo = primerAdministrador::Crea(c, contrasenias::hash(contrasenia));
        } catch (const db::Error& e) {
            r.falla = e.description();
        }
    };
    std::thread uno(equipo, std::ref(resultados[0]), QStringLiteral("Uno11"));
    std::thread dos(equipo, std::ref(resultados[1]), QStringLiteral("Dos22"));
    uno.join();
    dos.join();
    EXPECT_EQ(resultados[0].falla, QString());
    EXPECT_EQ(resultados[1].falla, QString());
    EXPECT_NE(resultados[0].creo, resultados[1].creo);

    db::Connection c(ajustes_);
    c.open();
    EXPECT_EQ(servidor::versionBD(c), servidor::versionPrograma());
    EXPECT_EQ(c.consulta(QStringLiteral("SELECT COUNT(*) AS n FROM Usuarios")).campo(0).toInt(), 1);
    EXPECT_EQ(c.consulta(QStringLiteral("SELECT COUNT(*) AS n FROM VersionEsquema")).campo(0).toInt(),
              servidor::versionPrograma());
    // The tables are the login's own, in its database's public schema.
    EXPECT_EQ(c.consulta(QStringLiteral("SELECT tableowner FROM pg_tables WHERE tablename = 'usuarios'"))
                  .texto(QStringLiteral("tableowner")),
              QStringLiteral("tramiq"));
}

TEST_F(ServidorDeOficina, CadaFallaDeConexionSeExplicaPorSuCausa)
{
    db::ConnectionSettings a = ajustes_;
    a.password = QStringLiteral("equivocada");
    QString m = mensajeDeArranque(a);
    EXPECT_TRUE(m.startsWith(QStringLiteral("Error en la conexión a la Base de datos, la aplicación se cerrará.\r\r"
                                            "El servidor de la base de datos rechazó el usuario «tramiq» o su "
                                            "contraseña.\r")))
        << m.toStdString();
    EXPECT_TRUE(m.contains(QStringLiteral("\r\rDetalle para el administrador: ")));
    EXPECT_TRUE(m.contains(QStringLiteral("password authentication failed for user \"tramiq\"")));

    // The server admits these logins and databases too, so that it answers for each.
    {
        QFile hba(datos_ + QStringLiteral("/pg_hba.conf"));
        ASSERT_TRUE(hba.open(QIODevice::ReadOnly));
        const QByteArray lineas = hba.readAll();
        hba.close();
        ASSERT_TRUE(hba.open(QIODevice::WriteOnly | QIODevice::Truncate));
        hba.write("host tramik,ajena tramiq,capturista 127.0.0.1/32 scram-sha-256\n" + lineas);
    }
    administrador()->consulta(QStringLiteral("SELECT pg_reload_conf()"));
    a = ajustes_;
    a.database = QStringLiteral("tramik");
    m = mensajeDeArranque(a);
    EXPECT_TRUE(m.contains(QStringLiteral("\r\rLa base de datos «tramik» no existe en el servidor («127.0.0.1», "
                                          "puerto %1).\r")
                               .arg(puerto_)))
        << m.toStdString();

    // A login that does not own its database may not create Tramiq's tables in it.
    {
        auto su = administrador();
        su->ejecuta(QStringLiteral("CREATE ROLE capturista LOGIN PASSWORD 'Otra.clave9'"));
        su->ejecuta(QStringLiteral("CREATE DATABASE ajena"));
    }
    a = ajustes_;
    a.user = QStringLiteral("capturista");
    a.password = QStringLiteral("Otra.clave9");
    a.database = QStringLiteral("ajena");
    m = mensajeDeArranque(a);
    EXPECT_TRUE(m.startsWith(QStringLiteral("No fue posible preparar las tablas de Tramiq en la base de datos, la "
                                            "aplicación se cerrará.\r\rEl usuario «capturista» no tiene permiso para "
                                            "crear o modificar las tablas de Tramiq en la base de datos «ajena».\r")))
        << m.toStdString();
    EXPECT_TRUE(m.contains(QStringLiteral("Detalle para el administrador: ")));
    EXPECT_TRUE(m.contains(QStringLiteral("permission denied for schema public")));

    // Nothing listening at the port.
    a = ajustes_;
    a.port = puertoLibre();
    m = mensajeDeArranque(a);
    EXPECT_TRUE(m.contains(QStringLiteral("\r\rEl servidor de la base de datos («127.0.0.1», puerto %1) no "
                                          "respondió.\r")
                               .arg(a.port)))
        << m.toStdString();

    // In a session: a link the server closed during a store, and a call past the command limit.
    auto c = arranque::ConectaBaseDeDatos(ajustes_);
    ASSERT_NE(c, nullptr);
    Generales::Conexion = c.get();
    const int pid = c->consulta(QStringLiteral("SELECT pg_backend_pid() AS pid")).campo(0).toInt();
    try {
        db::Transaction t(*c);
        c->ejecuta(QStringLiteral("UPDATE Configuracion SET Acceso = 1"));
        administrador()->consulta(QStringLiteral("SELECT pg_terminate_backend(?)"), {pid});
        c->consulta(QStringLiteral("SELECT COUNT(*) FROM Usuarios"));
        t.commit();
        FAIL() << "la conexión terminada debe fallar";
    } catch (const db::Error& e) {
        EXPECT_EQ(int(db::causaDe(e)), int(db::Causa::ConexionPerdida)) << e.description().toStdString();
        const QString texto = Generales::TextoErrorAlmacenar(e);
        EXPECT_TRUE(texto.startsWith(QStringLiteral("La operación de almacenar no se realizó. Inténtelo "
                                                    "nuevamente.\r\rSe perdió la conexión con la base de datos.\r")))
            << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("\r\rDetalle para el administrador: ")));
    }
    Generales::Conexion = nullptr;

    db::ConnectionSettings lento = ajustes_;
    lento.commandTimeoutSeconds = 1;
    db::Connection l(lento);
    l.open();
    Generales::Conexion = &l;
    try {
        l.consulta(QStringLiteral("SELECT pg_sleep(5)"));
        FAIL() << "la consulta debe cancelarse al límite";
    } catch (const db::Error& e) {
        dialogos->responde(dialogos::Respuesta::Aceptar);
        Generales::MensajeErrorBD(e);
        ASSERT_EQ(dialogos->mensajes.size(), 1u);
        EXPECT_TRUE(dialogos->mensajes[0].texto.startsWith(QStringLiteral(
            "El servidor de la base de datos tardó demasiado en responder y la operación se canceló.\r")))
            << dialogos->mensajes[0].texto.toStdString();
    }
    Generales::Conexion = nullptr;
}

class ServidorQueNoContesta : public PruebaTramiq {};

TEST_F(ServidorQueNoContesta, SeReportaEnSegundos)
{
    // Accepts the connection (the kernel does) and never says a word.
    Escucha mudo;
    ASSERT_GT(mudo.puerto(), 0);
    db::ConnectionSettings a;
    a.engine = db::Engine::PostgreSQL;
    a.host = QStringLiteral("127.0.0.1");
    a.database = QStringLiteral("tramiq");
    a.user = QStringLiteral("tramiq");
    a.password = QStringLiteral("x");
    a.port = mudo.puerto();
    a.connectTimeoutSeconds = 2;
    QElapsedTimer reloj;
    reloj.start();
    dialogos->responde(dialogos::Respuesta::Aceptar);
    EXPECT_EQ(arranque::ConectaBaseDeDatos(a), nullptr);
    ASSERT_EQ(dialogos->mensajes.size(), 1u);
    const QString m = dialogos->mensajes[0].texto;
    EXPECT_LT(reloj.elapsed(), 6000);
    EXPECT_TRUE(m.contains(QStringLiteral("\r\rEl servidor de la base de datos («127.0.0.1», puerto %1) no "
                                          "respondió.\r")
                               .arg(a.port)))
        << m.toStdString();
}

}  // namespace
