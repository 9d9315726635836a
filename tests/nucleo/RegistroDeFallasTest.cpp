#include "nucleo/RegistroDeFallas.h"

#include "platform/db/Connection.h"
#include "support/Escucha.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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

// A server that does not answer: the client's own text names where it
// looked; what is written keeps the cause and names none of the settings,
// whether they are the ones the log knows or another connection's.
TEST(RegistroDeFallas, UnaConexionFallidaSeAnotaSinSusAjustes)
{
    QTemporaryDir sinServidor;
    ASSERT_TRUE(sinServidor.isValid());
    const QString carpeta = sinServidor.path();
    const int cerrado = puertoLibre();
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
    };
    for (const auto& caso : casos) {
        const db::ConnectionSettings& a = caso.ajustes;
        const QString texto = textoAlConectar(a);
        // The client's text does name the server and the port.
        ASSERT_TRUE(texto.contains(a.host)) << caso.que << ": " << texto.toStdString();
        ASSERT_TRUE(texto.contains(QString::number(a.port))) << caso.que << ": " << texto.toStdString();

        const QString escrito = sinAjustesDeConexion(texto, caso.conocidos ? QList<db::ConnectionSettings>{a}
                                                                           : QList<db::ConnectionSettings>{});
        for (const QString& ajuste : {a.host, QString::number(a.port), a.database, a.user, a.password,
                                      QStringLiteral("127.0.0.1"), QStringLiteral("::1"), QStringLiteral(".s.PGSQL")})
            EXPECT_FALSE(escrito.contains(ajuste)) << caso.que << ": " << escrito.toStdString();
        EXPECT_TRUE(escrito.contains(caso.causa)) << caso.que << ": " << escrito.toStdString();
    }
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
        {"no pg_hba.conf entry for host \"10.1.2.3\", user \"ana_lopez\", database \"oficialia_central\", no "
         "encryption",
         "no pg_hba.conf entry for host \"…\", user \"…\", database \"…\", no encryption"},
        {"could not translate host name \"servidor-oficialia\" to address: Name or service not known",
         "could not translate host name \"…\" to address: Name or service not known"},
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

}  // namespace
