/*
 * Writes dates as dd/MM/yyyy and adds HH:mm:ss only when the time is not exactly midnight; an
 * invalid date gives empty text.
 */
#include "controls/TextoFechas.h"

namespace textoFechas {

QString corta(const QDate& fecha)
{
    return fecha.isValid() ? fecha.toString(kFormatoCorto) : QString();
}

QString corta(const QDateTime& fecha)
{
    return fecha.isValid() ? corta(fecha.date()) : QString();
}

QString general(const QDateTime& fecha)
{
    if (!fecha.isValid())
        return {};
    // E.g. 05/03/2009 00:00:00 gives just "05/03/2009".
    if (fecha.time() == QTime(0, 0))
        return corta(fecha);
    return corta(fecha) + QLatin1Char(' ') + fecha.time().toString(QStringLiteral("HH:mm:ss"));
}

}  // namespace textoFechas
