#pragma once
#include <QDateTime>
#include <QString>

// Dates as the screens show them, in the workstation's regional form. An
// absent (invalid) date shows as empty text.
namespace textoFechas {

// The short date.
QString corta(const QDateTime& fecha);
// The short date, followed by the time when it is not midnight.
QString general(const QDateTime& fecha);

}  // namespace textoFechas
