#include "support/ServidorPropio.h"

#include "support/Procesos.h"

#include <QDir>
#include <QFile>
#include <signal.h>
#include <unistd.h>

namespace {

const QString kScript = QStringLiteral(TRAMIQ_SOURCE_DIR "/scripts/pg_cluster.sh");
const QString kPgCtl = QStringLiteral("/usr/lib/postgresql/15/bin/pg_ctl");

}  // namespace

ServidorPropio::ServidorPropio() : carpeta_(QStringLiteral("/tmp/tmqsp-XXXXXX"))
{
    if (!carpeta_.isValid()) {
        falla_ = QStringLiteral("no se pudo crear la carpeta del servidor");
        return;
    }
    falla_ = corre({kScript, QStringLiteral("start"), carpeta_.path()});
}

ServidorPropio::~ServidorPropio()
{
    reanudaTodo();
    corre({kScript, QStringLiteral("stop"), carpeta_.path()});
}

db::ConnectionSettings ServidorPropio::ajustes() const
{
    db::ConnectionSettings a;
    a.engine = db::Engine::PostgreSQL;
    a.host = carpeta_.filePath(QStringLiteral("sock"));
    a.database = QStringLiteral("tramiq");
    a.user = QStringLiteral("postgres");
    return a;
}

QString ServidorPropio::corre(const QStringList& argumentos) const
{
    const Salida s = ::corre(argumentos.first(), argumentos.mid(1), QProcessEnvironment::systemEnvironment());
    return s.codigo == 0 ? QString() : argumentos.join(QLatin1Char(' ')) + QStringLiteral(": ") + s.texto;
}

QList<int> ServidorPropio::procesos() const
{
    QFile pid(carpeta_.filePath(QStringLiteral("data/postmaster.pid")));
    if (!pid.open(QIODevice::ReadOnly))
        return {};
    const int postmaster = pid.readLine().trimmed().toInt();
    if (postmaster <= 0)
        return {};
    QList<int> r{postmaster};
    const QStringList entradas = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString& e : entradas) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(e));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // pid (name) state ppid ...: the name may hold blanks, the last ')' ends it.
        const QByteArray linea = stat.readAll();
        const QList<QByteArray> resto = linea.mid(linea.lastIndexOf(')') + 2).split(' ');
        if (resto.size() > 1 && resto[1].toInt() == postmaster && e.toInt() > 0)
            r << e.toInt();
    }
    return r;
}

void ServidorPropio::detenTodo()
{
    // The postmaster first, so that it starts no process that escapes.
    for (const int pid : procesos()) {
        kill(pid, SIGSTOP);
        detenidos_ << pid;
    }
}

void ServidorPropio::reanudaTodo()
{
    for (const int pid : std::as_const(detenidos_))
        kill(pid, SIGCONT);
    detenidos_.clear();
}

bool ServidorPropio::reinicia()
{
    QStringList orden{kPgCtl, QStringLiteral("-D"), carpeta_.filePath(QStringLiteral("data")), QStringLiteral("-m"),
                      QStringLiteral("fast"), QStringLiteral("-w"), QStringLiteral("-t"), QStringLiteral("120"),
                      QStringLiteral("-l"), carpeta_.filePath(QStringLiteral("server.log")), QStringLiteral("restart")};
    if (geteuid() == 0)
        orden = QStringList{QStringLiteral("runuser"), QStringLiteral("-u"), QStringLiteral("postgres"),
                            QStringLiteral("--")} +
                orden;
    falla_ = corre(orden);
    return falla_.isEmpty();
}

ProcesoDetenido::ProcesoDetenido(int pid) : pid_(pid > 0 ? pid : 0)
{
    // Never 0 or less: kill() would stop this process's own group.
    if (pid_ > 0)
        kill(pid_, SIGSTOP);
}

void ProcesoDetenido::reanuda()
{
    if (pid_ > 0)
        kill(pid_, SIGCONT);
    pid_ = 0;
}

int procesoDelServidor(db::Connection& c)
{
    return c.consulta(QStringLiteral("SELECT pg_backend_pid()")).campo(0).toInt();
}

EscrituraDetenida::EscrituraDetenida(db::Connection& c)
{
    if (c.engine() == db::Engine::PostgreSQL) {
        proceso_.emplace(procesoDelServidor(c));
        return;
    }
    otra_ = std::make_unique<db::Connection>(c.settings());
    otra_->open();
    escribiendo_.emplace(*otra_);
}

void EscrituraDetenida::suelta()
{
    proceso_.reset();
    escribiendo_.reset();
}
