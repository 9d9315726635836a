#include "controls/TextoFechas.h"

#include <QLocale>

namespace textoFechas {

QString corta(const QDateTime& fecha)
{
    return fecha.isValid() ? QLocale().toString(fecha.date(), QLocale::ShortFormat) : QString();
}

QString general(const QDateTime& fecha)
{
    if (!fecha.isValid())
        return {};
    if (fecha.time() == QTime(0, 0))
        return corta(fecha);
    return corta(fecha) + QLatin1Char(' ') + QLocale().toString(fecha.time(), QStringLiteral("HH:mm:ss"));
}

}  // namespace textoFechas
