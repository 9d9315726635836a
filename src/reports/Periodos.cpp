#include "reports/Periodos.h"

#include <QStringList>

namespace informes {

Periodo periodoDeDias(const QDate& primero, const QDate& ultimo)
{
    return {QDateTime(primero, QTime(0, 0)), QDateTime(ultimo.addDays(1), QTime(0, 0))};
}

void agregaFolios(Consulta& consulta, const QList<FolioAnio>& folios, const QString& columnaFolio,
                  const QString& columnaAnio)
{
    QStringList alternativas;
    for (const FolioAnio& f : folios) {
        alternativas << QStringLiteral("(%1 = ? AND %2 = ?)").arg(columnaFolio, columnaAnio);
        consulta.valores << f.folio << f.anio;
    }
    consulta.sql += QStringLiteral(" AND (") + alternativas.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

}  // namespace informes
