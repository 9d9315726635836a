#include "platform/db/Lectura.h"

#include "platform/db/Connection.h"

namespace db {

Lectura::Lectura(Connection& c, const QString& sql, const QVariantList& valores)
    : c_(c), id_(c.abreLectura(sql, valores))
{
}

Lectura::~Lectura()
{
    cierra();
}

Recordset Lectura::lee(int filas)
{
    if (!abierta())
        return {};
    Recordset r;
    try {
        r = c_.leeLectura(id_, filas);
    } catch (...) {
        // Whatever failed (out of memory included), no row after it is read as if none were missing.
        cierra();
        throw;
    }
    if (r.cuenta() < filas)
        cierra();
    return r;
}

void Lectura::cierra()
{
    c_.cierraLectura(id_);
    id_ = 0;
}

}  // namespace db
