#pragma once
#include "platform/db/Command.h"

// A stored-procedure command about one matter, with the return value and the
// two inputs every such procedure takes first: the folio (five characters)
// and the year (four digits: any other year is refused by the year's rule).
// The caller appends the rest in their defined order.
db::Command comandoDelAsunto(db::Connection& c, const QString& procedimiento, const QString& folio,
                             const QString& anio);
