#include "support/ServidorPropio.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

const QString kBin = QStringLiteral("/usr/lib/postgresql/15/bin");

Salida comoPostgresCorre(const QString& programa, const QStringList& argumentos)
{
    const auto [quien, previos] = comoPostgres(kBin + QLatin1Char('/') + programa);
    return corre(quien, previos + argumentos);
}

}  // namespace

Salida corre(const QString& programa, const QStringList& argumentos, const QProcessEnvironment& entorno, int segundos)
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

std::pair<QString, QStringList> comoPostgres(const QString& programa)
{
    if (geteuid() == 0)
        return {QStringLiteral("runuser"), {QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--"), programa}};
    return {programa, {}};
}

ServidorPropio::ServidorPropio(const QString& carpeta)
    : datos_(carpeta + QStringLiteral("/datos")), socket_(carpeta + QStringLiteral("/sock"))
{
    QDir().mkpath(socket_);
    if (geteuid() == 0)
        corre(QStringLiteral("chown"), {QStringLiteral("-R"), QStringLiteral("postgres:postgres"), carpeta});
    const Salida s = comoPostgresCorre(QStringLiteral("initdb"),
                                       {QStringLiteral("-D"), datos_, QStringLiteral("-U"), QStringLiteral("postgres"),
                                        QStringLiteral("-A"), QStringLiteral("trust"), QStringLiteral("-E"),
                                        QStringLiteral("UTF8"), QStringLiteral("--locale=C.UTF-8")});
    EXPECT_EQ(s.codigo, 0) << s.texto.toStdString();
}

ServidorPropio::~ServidorPropio()
{
    if (QFile::exists(datos_ + QStringLiteral("/postmaster.pid")))
        detenDeGolpe();
}

bool ServidorPropio::arranca()
{
    const Salida s = comoPostgresCorre(
        QStringLiteral("pg_ctl"),
        {QStringLiteral("-D"), datos_, QStringLiteral("-l"), datos_ + QStringLiteral("/servidor.log"), QStringLiteral("-w"),
         QStringLiteral("-t"), QStringLiteral("120"), QStringLiteral("-o"),
         QStringLiteral("-c listen_addresses='' -c unix_socket_directories=%1 -c max_connections=40 -c fsync=off")
             .arg(socket_),
         QStringLiteral("start")});
    EXPECT_EQ(s.codigo, 0) << s.texto.toStdString();
    return s.codigo == 0;
}

void ServidorPropio::detenDeGolpe()
{
    const Salida s = comoPostgresCorre(QStringLiteral("pg_ctl"), {QStringLiteral("-D"), datos_, QStringLiteral("-m"),
                                                                  QStringLiteral("immediate"), QStringLiteral("stop")});
    EXPECT_EQ(s.codigo, 0) << s.texto.toStdString();
}

db::ConnectionSettings ServidorPropio::ajustes() const
{
    db::ConnectionSettings a;
    a.engine = db::Engine::PostgreSQL;
    a.host = socket_;
    a.database = QStringLiteral("postgres");
    a.user = QStringLiteral("postgres");
    a.connectTimeoutSeconds = 5;
    return a;
}
