/*
 * Turns a span of whole days into a half-open range of date-times.
 */
#include "reports/Periodos.h"

namespace informes {

Periodo periodoDeDias(const QDate& primero, const QDate& ultimo)
{
    return {QDateTime(primero, QTime(0, 0)), QDateTime(ultimo.addDays(1), QTime(0, 0))};
}

}  // namespace informes
