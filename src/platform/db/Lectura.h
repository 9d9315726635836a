#pragma once
#include "platform/db/Recordset.h"

#include <QString>
#include <QVariantList>

namespace db {

class Connection;

// A query's rows read a chunk at a time, in the order the query gives them,
// so that the first are used before the last are read. While it is open the
// connection does nothing else: any other call is refused. It ends when the
// rows end, when it is closed or destroyed, and on any failure, and never
// leaves a transaction of its own open (on PostgreSQL it reads through a
// cursor in a read-only transaction; on SQLite it steps the statement).
class Lectura {
public:
    // Throws db::Error, as Connection::consulta does.
    Lectura(Connection& c, const QString& sql, const QVariantList& valores = {});
    ~Lectura();
    Lectura(const Lectura&) = delete;
    Lectura& operator=(const Lectura&) = delete;

    // The next rows, up to `filas` of them, with the query's fields; fewer
    // once the rows end, and then the read is closed. Throws db::Error, and
    // the read is closed then too.
    Recordset lee(int filas);
    bool abierta() const { return id_ != 0; }
    void cierra();

private:
    Connection& c_;
    int id_ = 0;
};

}  // namespace db
