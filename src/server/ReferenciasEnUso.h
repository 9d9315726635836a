#pragma once
#include "platform/db/Connection.h"

#include <QStringList>

// Refuses, in the database itself, the delete of a catalog row while a table
// that keeps its key without a foreign key (the matter record) still names it.
// The screens check first and show their own notice; this holds when another
// workstation starts using the key between that check and the delete.
namespace servidor {

struct ReferenciaEnUso {
    QString nombre;      // names the trigger (and its function on PostgreSQL)
    QString catalogo;    // the table whose rows are protected
    QStringList claves;  // its key columns
    QString tablaQueRefiere;
    QStringList columnas;  // the referring columns, one per key column
    QString mensaje;       // the error text of a refused delete
};

void protegeReferencia(db::Connection& c, const ReferenciaEnUso& r);

// A text of the schema's own (a trigger's message) as an SQL literal; never
// used for a value that comes from outside.
QString literalSql(const QString& texto);

}  // namespace servidor
