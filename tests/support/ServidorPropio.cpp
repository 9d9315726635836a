/*
 * Builds a throwaway PostgreSQL cluster with initdb in a temporary folder and drives it with
 * pg_ctl: started, crashed, restarted, or frozen by SIGSTOP on the postmaster and its children
 * found in /proc. The helper classes freeze one backend, or on SQLite hold the write lock from a
 * second connection, until released.
 */
#include "support/ServidorPropio.h"

#include "support/Procesos.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

namespace {

const QString kBin = QStringLiteral("/usr/lib/postgresql/15/bin/");

// A program of the server's as the cluster's owner: through runuser when the tests run as root.
Salida comoPostgres(const QString& programa, const QStringList& argumentos)
{
    // initdb and the server refuse to run as root, so as root they run as postgres instead.
    if (geteuid() == 0)
        return corre(
            QStringLiteral("runuser"),
            QStringList{QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--"), kBin + programa} +
                argumentos,
            QProcessEnvironment::systemEnvironment());
    return corre(kBin + programa, argumentos, QProcessEnvironment::systemEnvironment());
}

}  // namespace

// Short, for the socket's path.
ServidorPropio::ServidorPropio()
    : carpeta_(QStringLiteral("/tmp/tmqsp-XXXXXX")), datos_(carpeta_.filePath(QStringLiteral("datos"))),
      socket_(carpeta_.filePath(QStringLiteral("sock")))
{
    EXPECT_TRUE(carpeta_.isValid());
    // QTemporaryDir makes the folder owner-only; read and search for everyone let the postgres
    // user reach the folders inside.
    QFile::setPermissions(carpeta_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                               QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    // Made before the chown so postgres owns it and can put its socket there.
    QDir().mkpath(socket_);
    if (geteuid() == 0)
        corre(QStringLiteral("chown"), {QStringLiteral("-R"), QStringLiteral("postgres:postgres"), carpeta_.path()},
              QProcessEnvironment::systemEnvironment());
    const Salida s = comoPostgres(QStringLiteral("initdb"),
                                  {QStringLiteral("-D"), datos_, QStringLiteral("-U"), QStringLiteral("postgres"),
                                   QStringLiteral("-A"), QStringLiteral("trust"), QStringLiteral("-E"),
                                   QStringLiteral("UTF8"), QStringLiteral("--locale=C.UTF-8")});
    EXPECT_EQ(s.codigo, 0) << s.texto.toStdString();
}

ServidorPropio::~ServidorPropio()
{
    // Resumed first: a postmaster left under SIGSTOP could not act on the stop below.
    reanudaTodo();
    // Stopped only while postmaster.pid is in the data folder; a cluster never started has none.
    if (QFile::exists(datos_ + QStringLiteral("/postmaster.pid")))
        detenDeGolpe();
}

bool ServidorPropio::arranca()
{
    // Up to two minutes for it to take connections; with no TCP listener, the socket folder is the
    // only way in.
    const Salida s = comoPostgres(
        QStringLiteral("pg_ctl"),
        {QStringLiteral("-D"), datos_, QStringLiteral("-l"), datos_ + QStringLiteral("/servidor.log"),
         QStringLiteral("-w"), QStringLiteral("-t"), QStringLiteral("120"), QStringLiteral("-o"),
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

bool ServidorPropio::reinicia()
{
    // Fast mode, unlike detenDeGolpe's immediate mode, shuts down cleanly before starting again.
    const Salida s =
        comoPostgres(QStringLiteral("pg_ctl"),
                     {QStringLiteral("-D"), datos_, QStringLiteral("-m"), QStringLiteral("fast"), QStringLiteral("-w"),
                      QStringLiteral("-t"), QStringLiteral("120"), QStringLiteral("-l"),
                      datos_ + QStringLiteral("/servidor.log"), QStringLiteral("restart")});
    EXPECT_EQ(s.codigo, 0) << s.texto.toStdString();
    return s.codigo == 0;
}

QList<int> ServidorPropio::procesos() const
{
    QFile pid(datos_ + QStringLiteral("/postmaster.pid"));
    if (!pid.open(QIODevice::ReadOnly))
        return {};
    // The first line is the postmaster's pid; an unreadable file or a zero value gives an empty
    // list.
    const int postmaster = pid.readLine().trimmed().toInt();
    if (postmaster <= 0)
        return {};
    QList<int> r{postmaster};
    // Its children are the processes whose parent it is; non-numeric entries such as self fail
    // e.toInt() > 0.
    const QStringList entradas = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString& e : entradas) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(e));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // pid (name) state ppid ...: the name may hold blanks, the last ')' ends it.
        const QByteArray linea = stat.readAll();
        // Example: "123 (postgres: idle) S 100 ..." gives resto = ["S", "100", ...], so resto[1]
        // is the parent's pid.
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
    // Cleared so a later call, such as the destructor's, signals nothing.
    detenidos_.clear();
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
    // Zeroed so the destructor after an explicit resume sends nothing.
    pid_ = 0;
}

int procesoDelServidor(db::Connection& c)
{
    // Asks the server for the pid of the backend serving this connection.
    return c.consulta(QStringLiteral("SELECT pg_backend_pid()")).campo(0).toInt();
}

EscrituraDetenida::EscrituraDetenida(db::Connection& c)
{
    // On PostgreSQL the connection's own backend is frozen, so its next write waits there.
    if (c.engine() == db::Engine::PostgreSQL) {
        proceso_.emplace(procesoDelServidor(c));
        return;
    }
    // Elsewhere a second connection with the same settings opens a transaction and holds it;
    // members go in reverse order, so the transaction ends before its connection.
    otra_ = std::make_unique<db::Connection>(c.settings());
    otra_->open();
    escribiendo_.emplace(*otra_);
}

void EscrituraDetenida::suelta()
{
    // Resumes the frozen backend or ends the holding transaction; the second connection stays open
    // until destruction.
    proceso_.reset();
    escribiendo_.reset();
}
