#include "support/ServidorPropio.h"

#include "support/Procesos.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

const QString kBin = QStringLiteral("/usr/lib/postgresql/15/bin/");

// A program of the server's as the cluster's owner: through runuser when the tests run as root.
Salida comoPostgres(const QString& programa, const QStringList& argumentos)
{
    if (geteuid() == 0)
        return corre(QStringLiteral("runuser"),
                     QStringList{QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--"), kBin + programa} +
                         argumentos,
                     QProcessEnvironment::systemEnvironment());
    return corre(kBin + programa, argumentos, QProcessEnvironment::systemEnvironment());
}

}  // namespace

ServidorPropio::ServidorPropio(const QString& carpeta)
    : datos_(carpeta + QStringLiteral("/datos")), socket_(carpeta + QStringLiteral("/sock"))
{
    QDir().mkpath(socket_);
    if (geteuid() == 0)
        corre(QStringLiteral("chown"), {QStringLiteral("-R"), QStringLiteral("postgres:postgres"), carpeta},
              QProcessEnvironment::systemEnvironment());
    const Salida s = comoPostgres(QStringLiteral("initdb"),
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
    const Salida s = comoPostgres(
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
    const Salida s = comoPostgres(QStringLiteral("pg_ctl"), {QStringLiteral("-D"), datos_, QStringLiteral("-m"),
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
