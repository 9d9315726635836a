#pragma once
#include "controls/EntradaDeImpresion.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariantList>

// What the report screens share: days as half-open ranges, matters named by
// folio and year (controls/EntradaDeImpresion.h), and a query with the values
// it binds.
namespace informes {

// Whole days from the first to the last, as the range from the first day's
// start up to (not including) the start of the day after the last: a matter
// of 23:59:59.999 on the last day counts, one of midnight after it does not.
struct Periodo {
    QDateTime desde;
    QDateTime hasta;
};
Periodo periodoDeDias(const QDate& primero, const QDate& ultimo);

// SQL text with '?' and the values bound to them, in order.
struct Consulta {
    QString sql;
    QVariantList valores;
};

}  // namespace informes
