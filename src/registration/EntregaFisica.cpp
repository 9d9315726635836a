#include "registration/EntregaFisica.h"

#include "platform/db/Dates.h"

int ActualizaFechaEntregaFisica(db::Connection& c, const QString& folio, const QString& anio, const QDate& fecha)
{
    return c.ejecuta(QStringLiteral("UPDATE DetalleDelAsunto SET FechaEntregaFisica = ? WHERE Folio = ? AND Anio = ?"),
                     {db::aBD(QDateTime(fecha, QTime(0, 0))), folio, anio});
}
