#include "nucleo/RegistroDeFallas.h"

#include "platform/db/Connection.h"
#include "support/Escucha.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using registroDeFallas::sinAjustesDeConexion;

// What the PostgreSQL client says when it cannot reach the server.
QString textoAlConectar(const db::ConnectionSettings& a)
{
    db::Connection c(a);
    try {
        c.open();
    } catch (const db::Error& e) {
        return e.description().simplified();
    }
    ADD_FAILURE() << "se conectó a " << a.host.toStdString() << ":" << a.port;
    return {};
}

db::ConnectionSettings ajustesA(const QString& servidor, int puerto)
{
    db::ConnectionSettings a;
    a.engine = db::Engine::PostgreSQL;
    a.host = servidor;
    a.port = puerto;
    a.database = QStringLiteral("oficialia_central");
    a.user = QStringLiteral("ana_lopez");
    a.password = QStringLiteral("Secreta-2026");
    a.connectTimeoutSeconds = 5;
    return a;
}

// A server that does not answer, or whose name does not resolve: the
// client's own text names where it looked; what is written keeps the cause
// and names none of the settings, whether they are the ones the log knows or
// another connection's.
TEST(RegistroDeFallas, UnaConexionFallidaSeAnotaSinSusAjustes)
{
    QTemporaryDir sinServidor;
    ASSERT_TRUE(sinServidor.isValid());
    const QString carpeta = sinServidor.path();
    const int cerrado = puertoLibre();
    const QString sinNombre = QStringLiteral("servidor-oficialia.invalid");
    const struct {
        const char* que;
        db::ConnectionSettings ajustes;
        QString causa;
        bool conocidos;
    } casos[] = {
        {"puerto cerrado", ajustesA(QStringLiteral("localhost"), cerrado), QStringLiteral("failed: Connection refused"),
         true},
        {"dirección", ajustesA(QStringLiteral("127.0.0.1"), cerrado), QStringLiteral("failed: Connection refused"),
         true},
        {"socket sin servidor", ajustesA(carpeta, 5999), QStringLiteral("failed: No such file or directory"), true},
        {"de otra conexión", ajustesA(QStringLiteral("localhost"), cerrado),
         QStringLiteral("failed: Connection refused"), false},
        {"socket de otra conexión", ajustesA(carpeta, 5999), QStringLiteral("failed: No such file or directory"),
         false},
        {"nombre que no se resuelve", ajustesA(sinNombre, cerrado),
         QStringLiteral("could not translate host name \"…\" to address: "), true},
        {"nombre de otra conexión que no se resuelve", ajustesA(sinNombre, cerrado),
         QStringLiteral("could not translate host name \"…\" to address: "), false},
    };
    for (const auto& caso : casos) {
        const db::ConnectionSettings& a = caso.ajustes;
        const QString texto = textoAlConectar(a);
        // The client's text does name the server.
        ASSERT_TRUE(texto.contains(a.host)) << caso.que << ": " << texto.toStdString();

        const QString escrito = sinAjustesDeConexion(texto, caso.conocidos ? QList<db::ConnectionSettings>{a}
                                                                           : QList<db::ConnectionSettings>{});
        for (const QString& ajuste :
             {a.host, QString::number(a.port), a.database, a.user, a.password, QStringLiteral("127.0.0.1"),
              QStringLiteral("::1"), QStringLiteral(".s.PGSQL"), QStringLiteral("oficialia")})
            EXPECT_FALSE(escrito.contains(ajuste)) << caso.que << ": " << escrito.toStdString();
        EXPECT_TRUE(escrito.contains(caso.causa)) << caso.que << ": " << escrito.toStdString();
    }
}

// A server at a socket of its own that asks for the password and refuses it,
// as a server refuses a wrong one: the client's text then names the file the
// password came from. It answers one connection.
class ServidorQueRehusaLaClave {
public:
    explicit ServidorQueRehusaLaClave(const QString& carpeta)
    {
        const QByteArray ruta = QDir(carpeta).filePath(QStringLiteral(".s.PGSQL.5999")).toLocal8Bit();
        sockaddr_un direccion{};
        direccion.sun_family = AF_UNIX;
        std::memcpy(direccion.sun_path, ruta.constData(), std::min<size_t>(ruta.size(), sizeof direccion.sun_path - 1));
        fd_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        escucha_ = fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&direccion), sizeof direccion) == 0 &&
                   ::listen(fd_, 1) == 0;
        if (escucha_)
            hilo_ = std::thread([this] { atiende(); });
    }
    ~ServidorQueRehusaLaClave()
    {
        ::shutdown(fd_, SHUT_RDWR);
        if (hilo_.joinable())
            hilo_.join();
        ::close(fd_);
    }
    bool escucha() const { return escucha_; }

private:
    static bool lee(int c, char* destino, size_t cuantos)
    {
        while (cuantos > 0) {
            const ssize_t n = ::read(c, destino, cuantos);
            if (n <= 0)
                return false;
            destino += n;
            cuantos -= size_t(n);
        }
        return true;
    }
    static quint32 entero(const char* bytes) { return qFromBigEndian<quint32>(bytes); }
    static QByteArray mensaje(char tipo, const QByteArray& cuerpo)
    {
        char largo[4];
        qToBigEndian<quint32>(quint32(cuerpo.size() + 4), largo);
        return QByteArray(1, tipo) + QByteArray(largo, 4) + cuerpo;
    }
    static void escribe(int c, const QByteArray& bytes) { (void)!::write(c, bytes.constData(), size_t(bytes.size())); }

    void atiende()
    {
        const int c = ::accept(fd_, nullptr, nullptr);
        if (c < 0)
            return;
        char cabeza[8];
        // The client may ask for encryption first: refused, it starts the session.
        while (lee(c, cabeza, 8)) {
            QByteArray resto(int(entero(cabeza)) - 8, '\0');
            if (!lee(c, resto.data(), size_t(resto.size())))
                break;
            if (entero(cabeza + 4) == 80877103 || entero(cabeza + 4) == 80877104) {
                escribe(c, QByteArrayLiteral("N"));
                continue;
            }
            // The password, in the clear.
            escribe(c, mensaje('R', QByteArray("\0\0\0\3", 4)));
            char tipo[5];
            if (!lee(c, tipo, 5))
                break;
            QByteArray clave(int(entero(tipo + 1)) - 4, '\0');
            if (!lee(c, clave.data(), size_t(clave.size())))
                break;
            escribe(c, mensaje('E', QByteArrayLiteral("SFATAL") + '\0' + "VFATAL" + '\0' + "C28P01" + '\0' +
                                        "Mpassword authentication failed for user \"ana_lopez\"" + '\0' + '\0'));
            break;
        }
        ::close(c);
    }

    int fd_ = -1;
    bool escucha_ = false;
    std::thread hilo_;
};

// The password came from the workstation's passwords' file (PGPASSFILE, or
// ~/.pgpass), and the server refused it: the client's text names that file,
// whose path holds the user's folder. What is written names neither it nor
// the socket.
TEST(RegistroDeFallas, LaClaveRehusadaSeAnotaSinElArchivoDeClaves)
{
    QTemporaryDir casa;
    ASSERT_TRUE(casa.isValid());
    ASSERT_TRUE(QDir(casa.path()).mkpath(QStringLiteral("ana_lopez")));
    const QString archivoDeClaves = QDir(casa.path()).filePath(QStringLiteral("ana_lopez/.pgpass"));
    {
        QFile f(archivoDeClaves);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("*:*:*:*:Vieja-2025\n");
    }
    // Read only when its owner alone may.
    ASSERT_TRUE(QFile::setPermissions(archivoDeClaves, QFile::ReadOwner | QFile::WriteOwner));
    ServidorQueRehusaLaClave servidor(casa.path());
    ASSERT_TRUE(servidor.escucha());
    const QByteArray antes = qgetenv("PGPASSFILE");
    qputenv("PGPASSFILE", archivoDeClaves.toLocal8Bit());
    db::ConnectionSettings a = ajustesA(casa.path(), 5999);
    a.password.clear();
    const QString texto = textoAlConectar(a);
    if (antes.isNull())
        qunsetenv("PGPASSFILE");
    else
        qputenv("PGPASSFILE", antes);
    ASSERT_TRUE(texto.contains(QStringLiteral("password retrieved from file \"%1\"").arg(archivoDeClaves)))
        << texto.toStdString();

    const QString escrito = sinAjustesDeConexion(texto, {});
    EXPECT_EQ(
        escrito,
        QStringLiteral(
            "connection to server on socket \"…\" failed: FATAL: password authentication failed for user \"…\" password retrieved from file \"…\""));
}

TEST(RegistroDeFallas, LosAjustesConocidosSeOcultanComoPalabrasEnterasDondeEstenYElRestoQueda)
{
    db::ConnectionSettings a = ajustesA(QStringLiteral("Servidor-Oficialia"), 6432);
    a.schema = QStringLiteral("captura");
    a.sqliteFile = QStringLiteral("/home/ana_lopez/datos/tramiq.db");
    const struct {
        const char* texto;
        const char* escrito;
    } casos[] = {
        {"FATAL: password authentication failed for user \"ana_lopez\"",
         "FATAL: password authentication failed for user \"…\""},
        {"FATAL: database \"oficialia_central\" does not exist", "FATAL: database \"…\" does not exist"},
        {"no pg_hba.conf entry for host \"10.1.2.3\", user \"ana_lopez\", database \"oficialia_central\", no encryption",
         "no pg_hba.conf entry for host \"…\", user \"…\", database \"…\", no encryption"},
        {"could not translate host name \"servidor-oficialia\" to address: Name or service not known",
         "could not translate host name \"…\" to address: Name or service not known"},
        // Names and files of no connection the log knows, as the client quotes them.
        {"could not translate host name \"otro-servidor\" to address: Temporary failure in name resolution",
         "could not translate host name \"…\" to address: Temporary failure in name resolution"},
        {"could not parse network address \"10.1.2.x\": Name or service not known",
         "could not parse network address \"…\": Name or service not known"},
        {"could not translate Unix-domain socket path \"/run/oficina/.s.PGSQL.5432\" to address: error",
         "could not translate Unix-domain socket path \"…\" to address: error"},
        {"server certificate for \"bd.oficina.mx\" (and 2 other names) does not match host name \"bd2\"",
         "server certificate for \"…\" does not match host name \"…\""},
        {"WARNING: password file \"/home/pepe/.pgpass\" has group or world access; permissions should be u=rw (0600) or less",
         "WARNING: password file \"…\" has group or world access; permissions should be u=rw (0600) or less"},
        {"could not open certificate file \"/home/pepe/.postgresql/postgresql.crt\": Permission denied",
         "could not open certificate file \"…\": Permission denied"},
        {"no se pudo abrir /home/ana_lopez/datos/tramiq.db: disco lleno", "no se pudo abrir …: disco lleno"},
        {"relation captura.Asunto does not exist", "relation ….Asunto does not exist"},
        {"la clave Secreta-2026 de ana_lopez en 6432", "la clave … de … en …"},
        // Only whole words: a longer number or name is not the setting.
        {"value 64321 is out of range for ana_lopezz", "value 64321 is out of range for ana_lopezz"},
        {"duplicate key value violates unique constraint", "duplicate key value violates unique constraint"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(sinAjustesDeConexion(QString::fromUtf8(c.texto), {a}), QString::fromUtf8(c.escrito)) << c.texto;
}

// Past its limit the log becomes the previous one, which it replaces: the
// two keep the last lines and never grow much past twice the limit.
TEST(RegistroDeFallas, ElRegistroLlenoPasaAAnteriorYEmpiezaOtro)
{
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QString log = QDir(carpeta.path()).filePath(QStringLiteral("fallas/Tramiq-fallas.log"));
    const QString anterior = QDir(carpeta.path()).filePath(QStringLiteral("fallas/Tramiq-fallas-anterior.log"));
    EXPECT_EQ(registroDeFallas::anterior(log), anterior);
    const auto lee = [](const QString& ruta) {
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("(no se pudo leer)");
    };
    // Lines of 100 bytes with their end, up to where one more would not fit.
    const auto llena = [&] {
        while (QFileInfo(log).size() + 100 <= registroDeFallas::LargoMaximo)
            ASSERT_TRUE(registroDeFallas::anota(log, QString(99, QLatin1Char('x'))));
    };

    llena();
    EXPECT_GT(QFileInfo(log).size(), registroDeFallas::LargoMaximo - 100);
    EXPECT_FALSE(QFileInfo::exists(anterior));
    for (int vuelta = 1; vuelta <= 2; ++vuelta) {
        const QString antes = lee(log);
        const QString nueva = QStringLiteral("la vuelta %1").arg(vuelta).leftJustified(99, QLatin1Char('.'));
        ASSERT_TRUE(registroDeFallas::anota(log, nueva));
        EXPECT_EQ(lee(log), nueva + QLatin1Char('\n')) << vuelta;
        EXPECT_EQ(lee(anterior), antes) << vuelta;
        // Both for the workstation's user only.
        for (const QString& ruta : {log, anterior})
            EXPECT_EQ(QFileInfo(ruta).permissions() &
                          (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
                      QFile::Permissions())
                << vuelta;
        llena();
    }
    EXPECT_EQ(QDir(QFileInfo(log).path()).entryList(QDir::Files).size(), 2);
}

// Programs of the workstation's user that find the log full at the same
// moment, each a process of its own: one moves it to the previous one, and
// every line goes to the new one. The previous log is the full one, never a
// new one moved over it.
TEST(RegistroDeFallas, ProgramasQueLoEncuentranLlenoALaVezLoMuevenUnaVez)
{
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QString log = QDir(carpeta.path()).filePath(QStringLiteral("Tramiq-fallas.log"));
    const QString anterior = registroDeFallas::anterior(log);
    const QString programa =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("tramiq_anota_en_el_registro"));
    const auto lee = [](const QString& ruta) {
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(no se pudo leer)");
    };
    // One line more does not fit.
    const QByteArray lleno = QByteArray(registroDeFallas::LargoMaximo - 10, 'x') + '\n';
    constexpr int kProgramas = 8;
    for (int vuelta = 1; vuelta <= 20; ++vuelta) {
        QFile::remove(anterior);
        {
            QFile f(log);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_EQ(f.write(lleno), lleno.size());
        }
        std::vector<std::unique_ptr<QProcess>> programas;
        QStringList lineas;
        for (int i = 1; i <= kProgramas; ++i) {
            lineas << QStringLiteral("programa %1 de la vuelta %2").arg(i).arg(vuelta);
            programas.push_back(std::make_unique<QProcess>());
            programas.back()->start(programa, {log, lineas.back()});
        }
        // All of them ready, then let go together.
        for (auto& p : programas)
            ASSERT_TRUE(p->waitForReadyRead(30000)) << vuelta << ": " << p->errorString().toStdString();
        for (auto& p : programas)
            p->closeWriteChannel();
        for (auto& p : programas) {
            ASSERT_TRUE(p->waitForFinished(30000)) << vuelta;
            EXPECT_EQ(p->exitStatus(), QProcess::NormalExit) << vuelta;
            EXPECT_EQ(p->exitCode(), 0) << vuelta;
        }
        ASSERT_EQ(lee(anterior), lleno) << "vuelta " << vuelta;
        QStringList escritas = QString::fromUtf8(lee(log)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        escritas.sort();
        lineas.sort();
        ASSERT_EQ(escritas, lineas) << "vuelta " << vuelta;
        EXPECT_EQ(QDir(carpeta.path()).entryList(QDir::Files).size(), 2) << vuelta;
    }
}

}  // namespace
