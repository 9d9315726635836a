#include "server/Esquema.h"

#include "platform/db/Dialect.h"

namespace servidor {

// Text searches compare tmq_normaliza(column) with tmq_normaliza(value): the
// function is registered on every SQLite connection and defined here on PostgreSQL.
void indicesDeBusqueda(db::Connection& c)
{
    if (c.engine() == db::Engine::PostgreSQL)
        c.ejecuta(db::dialect::normalizaFunctionSql());
    const QStringList indices = {
        QStringLiteral("CREATE INDEX IX_Asunto_Recepcion ON DetalleDelAsunto (FechaRecepcion)"),
        QStringLiteral("CREATE INDEX IX_Asunto_Operacion ON DetalleDelAsunto (FechaOperacion)"),
        QStringLiteral("CREATE INDEX IX_Asunto_Area ON DetalleDelAsunto (CveArea, CveEstatusSegui)"),
        QStringLiteral("CREATE INDEX IX_Asunto_Estatus ON DetalleDelAsunto (CveEstatusSegui)"),
        QStringLiteral("CREATE INDEX IX_Asunto_Recordatorio ON DetalleDelAsunto (FechaRecordatorio)"),
    };
    for (const QString& s : indices)
        c.ejecuta(s);
}

}  // namespace servidor
