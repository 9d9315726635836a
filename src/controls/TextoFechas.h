#pragma once
#include <QDateTime>
#include <QString>

// The program's one way of writing a date as text: screens, grids, history
// lines, reports and documents all go through it. Day, month and a four-digit
// year, whatever the workstation's regional settings say (their short form
// has a two-digit year, which turns the 01/01/9999 marker into a real-looking
// date). An absent (invalid) date is empty text.
namespace textoFechas {

// The short form's pattern, for the date boxes' display format too.
inline const QString kFormatoCorto = QStringLiteral("dd/MM/yyyy");

// "05/03/2009".
QString corta(const QDateTime& fecha);
QString corta(const QDate& fecha);
// The short date, followed by the time ("05/03/2009 14:07:09") when it is not
// midnight.
QString general(const QDateTime& fecha);

}  // namespace textoFechas
