#include "platform/settings/Ajustes.h"
#include "server/Esquema.h"
#include "startup/Arranque.h"
#include "support/ClusterDeDebian.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

// The command blocks of README.md marked "<!-- probado: name -->", run as an
// office's IT person would run them, only with the machine's folders
// replaced by the test's own.
namespace {

const QString kHostil = QStringLiteral(R"x(@ByteArray(x) !"#$%&'()*+,-./0123456789:;<=>?@[\]^_`{|}~ Zz)x");

// The indented lines that follow the block's mark, unindented.
QString bloque(const QString& nombre)
{
    QFile readme(QStringLiteral(TRAMIQ_SOURCE_DIR "/README.md"));
    EXPECT_TRUE(readme.open(QIODevice::ReadOnly));
    const QStringList lineas = QString::fromUtf8(readme.readAll()).split(QLatin1Char('\n'));
    const qsizetype marca = lineas.indexOf(QStringLiteral("<!-- probado: %1 -->").arg(nombre));
    EXPECT_GE(marca, 0) << nombre.toStdString();
    QString texto;
    for (qsizetype i = marca + 1; marca >= 0 && i < lineas.size(); ++i) {
        if (lineas[i].startsWith(QLatin1String("    ")))
            texto += lineas[i].mid(4) + QLatin1Char('\n');
        else if (!texto.isEmpty() || !lineas[i].isEmpty())
            break;
    }
    EXPECT_FALSE(texto.isEmpty()) << nombre.toStdString();
    return texto;
}

using Reemplazos = QList<std::pair<QString, QString>>;

// A block run by bash, stopping at its first failing command.
Salida correBloque(const QString& nombre, const Reemplazos& reemplazos, const QProcessEnvironment& entorno,
                   const QByteArray& entrada = {})
{
    QString texto = bloque(nombre);
    for (const auto& [de, a] : reemplazos)
        texto.replace(de, a);
    return corre(QStringLiteral("bash"),
                 {QStringLiteral("-e"), QStringLiteral("-o"), QStringLiteral("pipefail"), QStringLiteral("-c"), texto},
                 entorno, entrada, QStringLiteral(TRAMIQ_SOURCE_DIR));
}

// A user's session on a workstation: its own home, no settings file named.
QProcessEnvironment sesionDeUsuario(QProcessEnvironment e, const QString& casa)
{
    for (const char* v : {"TRAMIQ_CONFIG", "XDG_CONFIG_HOME", "XDG_DATA_HOME"})
        e.remove(QString::fromLatin1(v));
    e.insert(QStringLiteral("HOME"), casa);
    return e;
}

QString nombreArea(db::Connection& c)
{
    return c.consulta(QStringLiteral("SELECT NombreArea FROM Preferencias")).texto(QStringLiteral("NombreArea"));
}

class InstruccionesDelReadme : public ClusterDeDebian {};

TEST_F(InstruccionesDelReadme, UnEquipoNuevoArrancaContraElServidorConLasLineasQueImprimio)
{
    const Salida servidor = prepara({QStringLiteral("--red"), QStringLiteral("127.0.0.1/32")}, kHostil);
    ASSERT_EQ(servidor.codigo, 0) << servidor.texto.toStdString();

    // The program and the files beside it, from the build.
    const QString programa = carpeta_.filePath(QStringLiteral("opt/tramiq"));
    const Salida copia = correBloque(QStringLiteral("programa-del-equipo"),
                                     {{QStringLiteral("/opt/tramiq"), programa},
                                      {QStringLiteral("build/bin/"), QStringLiteral(TRAMIQ_PROGRAM_DIR "/")}},
                                     entorno());
    ASSERT_EQ(copia.codigo, 0) << copia.texto.toStdString();
    for (const char* archivo : {"tramiq", "Tramiq.conf"})
        EXPECT_TRUE(QFileInfo::exists(programa + QLatin1Char('/') + QLatin1String(archivo))) << archivo;

    // A user's settings: the lines pasted as printed.
    const QString casa = carpeta_.filePath(QStringLiteral("casa"));
    ASSERT_TRUE(QDir().mkpath(casa));
    const QProcessEnvironment usuario = sesionDeUsuario(entorno(), casa);
    const QString lineas = lineasImpresas(servidor.texto);
    const Salida ajustes = correBloque(QStringLiteral("ajustes-del-equipo"), {}, usuario, lineas.toUtf8());
    ASSERT_EQ(ajustes.codigo, 0) << ajustes.texto.toStdString();
    const QString archivo = casa + QStringLiteral("/.config/Tramiq/Tramiq.conf");
    EXPECT_EQ(QString::fromUtf8(lee(archivo)), lineas);
    EXPECT_FALSE(QFileInfo(archivo).permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                                     QFile::ReadOther | QFile::WriteOther | QFile::ExeOther));

    // The first start creates Tramiq's tables with that login, then asks for the
    // first administrator's password, which nobody answers here.
    QProcess tramiq;
    tramiq.setProcessEnvironment(usuario);
    tramiq.setProcessChannelMode(QProcess::MergedChannels);
    tramiq.start(programa + QStringLiteral("/tramiq"));
    ASSERT_TRUE(tramiq.waitForStarted());
    const auto admin = administrador(QStringLiteral("tramiq"));
    auto versionCreada = [&] {
        return admin->consulta(QStringLiteral("SELECT count(*) FROM pg_tables WHERE tablename = 'versionesquema' "
                                              "AND tableowner = 'tramiq'"))
                       .campo(0)
                       .toInt() == 1 &&
               admin->consulta(QStringLiteral("SELECT count(*) FROM VersionEsquema")).campo(0).toInt() ==
                   servidor::versionPrograma();
    };
    const bool creada = QTest::qWaitFor([&] { return tramiq.state() != QProcess::Running || versionCreada(); }, 120000);
    const bool siguio = tramiq.state() == QProcess::Running;
    tramiq.kill();
    tramiq.waitForFinished(10000);
    EXPECT_TRUE(creada && siguio) << tramiq.readAll().toStdString();
}

TEST_F(InstruccionesDelReadme, LaCopiaDiariaDelServidorSeRestauraSobreLaBaseYEnUnServidorNuevo)
{
    const Salida servidor = prepara({QStringLiteral("--red"), QStringLiteral("127.0.0.1/32")}, kHostil);
    ASSERT_EQ(servidor.codigo, 0) << servidor.texto.toStdString();
    const db::ConnectionSettings equipo = ajustesImpresos(servidor.texto);
    {
        db::Connection c(equipo);
        c.open();
        servidor::actualiza(c);
        c.ejecuta(QStringLiteral("UPDATE Preferencias SET NombreArea = ?"), {QStringLiteral("Área respaldada")});
    }
    const QString respaldos = carpeta_.filePath(QStringLiteral("respaldos"));
    const Reemplazos carpetas = {{QStringLiteral("/var/backups/tramiq"), respaldos}};
    // The copy is named by the day of the week where the command runs (cron's zone may not be the test's), so
    // the one file written is looked for, not a name worked out here.
    const auto unaCopiaDelDia = [&] {
        const QStringList copias = QDir(respaldos).entryList(QDir::Files);
        const QRegularExpression delDia(QStringLiteral("^tramiq-[1-7]\\.dump$"));
        return copias.size() == 1 && delDia.match(copias[0]).hasMatch();
    };

    const Salida manual = correBloque(QStringLiteral("respaldo-postgresql"), carpetas, entorno());
    ASSERT_EQ(manual.codigo, 0) << manual.texto.toStdString();
    EXPECT_TRUE(manual.texto.endsWith(QStringLiteral("copia correcta\n"))) << manual.texto.toStdString();
    EXPECT_TRUE(unaCopiaDelDia()) << QDir(respaldos).entryList(QDir::Files).join(QLatin1Char(' ')).toStdString();

    // The cron line, run as cron runs it: its user, a bare environment, /bin/sh, "\%" read as "%".
    QString cron = bloque(QStringLiteral("respaldo-postgresql-cron")).trimmed();
    const QStringList campos = cron.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    ASSERT_GE(campos.size(), 7);
    EXPECT_EQ(campos.mid(0, 6), (QStringList{QStringLiteral("30"), QStringLiteral("22"), QStringLiteral("*"),
                                             QStringLiteral("*"), QStringLiteral("*"), QStringLiteral("postgres")}));
    QString orden = campos.mid(6).join(QLatin1Char(' '));
    orden.replace(QStringLiteral("\\%"), QStringLiteral("%")).replace(QStringLiteral("/var/backups/tramiq"), respaldos);
    for (const QString& f : QDir(respaldos).entryList(QDir::Files))
        ASSERT_TRUE(QDir(respaldos).remove(f));
    QProcessEnvironment deCron;
    deCron.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"));
    deCron.insert(QStringLiteral("SHELL"), QStringLiteral("/bin/sh"));
    deCron.insert(QStringLiteral("PG_CLUSTER_CONF_ROOT"), entorno().value(QStringLiteral("PG_CLUSTER_CONF_ROOT")));
    // The server's own zone, which is the test's: the day of the week in the file's name agrees near midnight too.
    deCron.insert(QStringLiteral("TZ"), qEnvironmentVariable("TZ"));
    const Salida diaria = corre(QStringLiteral("runuser"),
                                {QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--"),
                                 QStringLiteral("/bin/sh"), QStringLiteral("-c"), orden},
                                deCron);
    ASSERT_EQ(diaria.codigo, 0) << diaria.texto.toStdString();
    ASSERT_TRUE(unaCopiaDelDia()) << QDir(respaldos).entryList(QDir::Files).join(QLatin1Char(' ')).toStdString();

    // A bad day's work, then the restore over it.
    {
        db::Connection c(equipo);
        c.open();
        c.ejecuta(QStringLiteral("UPDATE Preferencias SET NombreArea = ?"), {QStringLiteral("Área cambiada")});
    }
    const Salida restaura = correBloque(QStringLiteral("restaura-postgresql"), carpetas, entorno());
    ASSERT_EQ(restaura.codigo, 0) << restaura.texto.toStdString();
    {
        db::Connection c(equipo);
        c.open();
        EXPECT_EQ(nombreArea(c), QStringLiteral("Área respaldada"));
        EXPECT_EQ(c.consulta(QStringLiteral("SELECT tableowner FROM pg_tables WHERE tablename = 'preferencias'"))
                      .texto(QStringLiteral("tableowner")),
                  QStringLiteral("tramiq"));
    }

    // A new server: the database prepared again by the script, then the same restore.
    administrador()->ejecuta(QStringLiteral("DROP DATABASE tramiq"));
    const Salida otraVez = prepara({QStringLiteral("--red"), QStringLiteral("127.0.0.1/32")});
    ASSERT_EQ(otraVez.codigo, 0) << otraVez.texto.toStdString();
    const Salida enNuevo = correBloque(QStringLiteral("restaura-postgresql"), carpetas, entorno());
    ASSERT_EQ(enNuevo.codigo, 0) << enNuevo.texto.toStdString();
    const auto conexion = arranque::ConectaBaseDeDatos(equipo);
    ASSERT_NE(conexion, nullptr);
    EXPECT_EQ(nombreArea(*conexion), QStringLiteral("Área respaldada"));
    EXPECT_EQ(servidor::versionBD(*conexion), servidor::versionPrograma());
}

class RespaldoDeSQLite : public PruebaTramiq {
protected:
    void SetUp() override
    {
        PruebaTramiq::SetUp();
        for (const char* v : {"HOME", "TRAMIQ_CONFIG", "XDG_CONFIG_HOME", "XDG_DATA_HOME"})
            if (qEnvironmentVariableIsSet(v))
                anteriores_.append({v, qgetenv(v)});
        ASSERT_TRUE(casa_.isValid());
        for (const char* v : {"TRAMIQ_CONFIG", "XDG_CONFIG_HOME", "XDG_DATA_HOME"})
            qunsetenv(v);
        qputenv("HOME", casa_.path().toUtf8());
    }

    void TearDown() override
    {
        for (const char* v : {"HOME", "TRAMIQ_CONFIG", "XDG_CONFIG_HOME", "XDG_DATA_HOME"})
            qunsetenv(v);
        for (const auto& [nombre, valor] : anteriores_)
            qputenv(nombre, valor);
        PruebaTramiq::TearDown();
    }

    QTemporaryDir casa_;

private:
    QList<std::pair<const char*, QByteArray>> anteriores_;
};

TEST_F(RespaldoDeSQLite, LaCopiaHechaConTramiqAbiertoSeRestauraConTramiqCerrado)
{
    const db::ConnectionSettings a = ajustes::conexion();
    ASSERT_EQ(a.engine, db::Engine::SQLite);
    ASSERT_EQ(a.sqliteFile, casa_.path() + QStringLiteral("/.local/share/Tramiq/tramiq.db"));
    auto tramiq = arranque::ConectaBaseDeDatos(a);
    ASSERT_NE(tramiq, nullptr);
    tramiq->ejecuta(QStringLiteral("UPDATE Preferencias SET NombreArea = ?"), {QStringLiteral("Área respaldada")});

    const QProcessEnvironment usuario = sesionDeUsuario(QProcessEnvironment::systemEnvironment(), casa_.path());
    const Salida copia = correBloque(QStringLiteral("respaldo-sqlite"), {}, usuario);
    ASSERT_EQ(copia.codigo, 0) << copia.texto.toStdString();
    EXPECT_EQ(copia.texto, QStringLiteral("ok\n"));

    tramiq->ejecuta(QStringLiteral("UPDATE Preferencias SET NombreArea = ?"), {QStringLiteral("Área cambiada")});
    tramiq.reset();
    const Salida restaura = correBloque(QStringLiteral("restaura-sqlite"), {}, usuario);
    ASSERT_EQ(restaura.codigo, 0) << restaura.texto.toStdString();

    tramiq = arranque::ConectaBaseDeDatos(a);
    ASSERT_NE(tramiq, nullptr);
    EXPECT_EQ(nombreArea(*tramiq), QStringLiteral("Área respaldada"));
    EXPECT_EQ(tramiq->consulta(QStringLiteral("PRAGMA integrity_check")).campo(0).toString(), QStringLiteral("ok"));
}

}  // namespace
