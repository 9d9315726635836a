#include "platform/db/Connection.h"

#include "platform/db/Command.h"
#include "platform/db/Dates.h"
#include "platform/db/Dialect.h"
#include "platform/db/Error.h"

#include <QAtomicInt>
#include <QSqlError>
#include <QSqlQuery>

namespace db {

namespace {
QAtomicInt contador;

// Qt's PostgreSQL driver puts the SQLSTATE in the native code; SQLite's is a number of its own.
QString estadoSql(Engine engine, const QSqlError& e)
{
    return engine == Engine::PostgreSQL ? e.nativeErrorCode() : QString();
}
}

Connection::Connection(ConnectionSettings settings)
    : settings_(std::move(settings)), name_(QStringLiteral("tramiq-%1").arg(contador.fetchAndAddRelaxed(1)))
{
}

Connection::~Connection()
{
    close();
    QSqlDatabase::removeDatabase(name_);
}

QSqlDatabase Connection::database() const
{
    return QSqlDatabase::database(name_, false);
}

void Connection::open()
{
    QSqlDatabase bd = QSqlDatabase::contains(name_) ? QSqlDatabase::database(name_, false)
                                                    : QSqlDatabase::addDatabase(dialect::driverName(engine()), name_);
    if (!bd.isValid())
        throw Error(ErrorConexion, QStringLiteral("No está instalado el controlador de base de datos %1.")
                                       .arg(dialect::driverName(engine())));
    if (engine() == Engine::SQLite) {
        bd.setDatabaseName(settings_.sqliteFile);
        bd.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(settings_.commandTimeoutSeconds * 1000));
    } else {
        bd.setHostName(settings_.host);
        bd.setPort(settings_.port);
        bd.setDatabaseName(settings_.database);
        bd.setUserName(settings_.user);
        bd.setPassword(settings_.password);
        bd.setConnectOptions(QStringLiteral("connect_timeout=%1").arg(qMax(1, settings_.connectTimeoutSeconds)));
    }
    if (!bd.open()) {
        const QSqlError e = bd.lastError();
        throw Error(ErrorConexion, e.text().trimmed(), estadoSql(engine(), e));
    }
    dialect::prepareConnection(*this);
}

void Connection::close()
{
    QSqlDatabase bd = database();
    if (bd.isOpen()) {
        if (depth_ > 0) {
            QSqlQuery(bd).exec(QStringLiteral("ROLLBACK"));
            depth_ = 0;
        }
        bd.close();
    }
}

bool Connection::isOpen() const
{
    return database().isOpen();
}

Recordset Connection::consulta(const QString& sql, const QVariantList& valores)
{
    Command c(*this);
    c.setText(sql);
    for (const QVariant& v : valores)
        c.addValue(v);
    return c.execute();
}

int Connection::ejecuta(const QString& sql, const QVariantList& valores)
{
    Command c(*this);
    c.setText(sql);
    for (const QVariant& v : valores)
        c.addValue(v);
    c.execute();
    return c.filasAfectadas();
}

void Connection::ejecutaSimple(const QString& sql)
{
    QSqlQuery q(database());
    if (!q.exec(sql))
        throw Error(ErrorConsulta, q.lastError().text().trimmed(), estadoSql(engine(), q.lastError()));
}

void Connection::begin()
{
    if (depth_ == 0)
        ejecutaSimple(dialect::beginTransaction(engine()));
    else
        ejecutaSimple(QStringLiteral("SAVEPOINT tmq_%1").arg(depth_));
    ++depth_;
}

void Connection::commit()
{
    if (depth_ <= 0)
        throw Error(ErrorConsulta, QStringLiteral("No hay una transacción abierta."));
    --depth_;
    if (depth_ == 0)
        ejecutaSimple(QStringLiteral("COMMIT"));
    else
        ejecutaSimple(QStringLiteral("RELEASE SAVEPOINT tmq_%1").arg(depth_));
}

void Connection::rollback()
{
    if (depth_ <= 0)
        return;
    --depth_;
    if (depth_ == 0) {
        ejecutaSimple(QStringLiteral("ROLLBACK"));
    } else {
        ejecutaSimple(QStringLiteral("ROLLBACK TO SAVEPOINT tmq_%1").arg(depth_));
        ejecutaSimple(QStringLiteral("RELEASE SAVEPOINT tmq_%1").arg(depth_));
    }
}

QDateTime Connection::GetDate()
{
    Recordset rs = consulta(dialect::serverNow(engine()));
    return deBD(rs.campo(0));
}

Transaction::~Transaction()
{
    if (!done_) {
        try {
            c_.rollback();
        } catch (...) {
            // The connection is gone; there is nothing left to undo.
        }
    }
}

void Transaction::commit()
{
    done_ = true;
    c_.commit();
}

QString escapaLike(const QString& texto)
{
    QString r;
    r.reserve(texto.size());
    for (const QChar c : texto) {
        if (c == '\\' || c == '%' || c == '_')
            r += '\\';
        r += c;
    }
    return r;
}

}  // namespace db
