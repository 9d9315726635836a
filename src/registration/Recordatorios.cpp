#include "registration/Recordatorios.h"

#include "platform/db/Dates.h"

db::Recordset FoliosARecordar(db::Connection& c, const QDate& dia)
{
    // Compared as a day, so a reminder stored with a time of day still counts.
    return c.consulta(QStringLiteral("SELECT Folio, Anio, ResumenAsunto FROM DetalleDelAsunto "
                                     "WHERE FechaRecordatorio >= ? AND FechaRecordatorio < ? ORDER BY Anio, Folio"),
                      {db::aBD(QDateTime(dia, QTime(0, 0))), db::aBD(QDateTime(dia.addDays(1), QTime(0, 0)))});
}
