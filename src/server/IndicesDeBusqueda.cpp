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
        // The matter search's criteria.
        QStringLiteral("CREATE INDEX IX_Asunto_Acuerdo ON DetalleDelAsunto (FechaDeAcuerdo)"),
        QStringLiteral("CREATE INDEX IX_Asunto_EntregaFisica ON DetalleDelAsunto (FechaEntregaFisica)"),
        QStringLiteral("CREATE INDEX IX_Asunto_Funcionario ON DetalleDelAsunto (CveFuncionario)"),
        QStringLiteral(
            "CREATE INDEX IX_Asunto_MuniLocaInteresado ON DetalleDelAsunto (CveMuniInteresado, CveLocaInteresado)"),
    };
    for (const QString& s : indices)
        c.ejecuta(s);
    // The search's short text criteria, folded as they are compared; on
    // PostgreSQL the pattern class serves "starts with" as well as equality.
    const QString clase = c.engine() == db::Engine::PostgreSQL ? QStringLiteral(" text_pattern_ops") : QString();
    for (const char* columna : {"ReferenciaAsunto", "NombreSuscriptor", "DependenciaSuscriptor", "NombreInteresado"})
        c.ejecuta(QStringLiteral("CREATE INDEX IX_Asunto_Normal%1 ON DetalleDelAsunto (tmq_normaliza(%1)%2)")
                      .arg(QString::fromLatin1(columna), clase));
}

}  // namespace servidor
