#pragma once
#include "platform/db/Connection.h"

#include <QStringList>

namespace servidor {

// Adds named FOREIGN KEY constraints to an existing table. PostgreSQL alters
// the table; SQLite cannot, so the table is rebuilt from its own definition
// with the constraints added, its rows copied and its indexes made again.
// On SQLite the caller must have switched foreign keys off (an upgrade marked
// as rebuilding tables does), or dropping the old table would empty its children.
// Each constraint is "Name FOREIGN KEY (...) REFERENCES ...".
void agregaLlavesForaneas(db::Connection& c, const QString& tabla, const QStringList& restricciones);

}  // namespace servidor
