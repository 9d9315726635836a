#pragma once
#include "platform/db/Command.h"

// A stored-procedure command about one matter, with the return value and the
// two inputs every such procedure takes first: the folio (five characters)
// and the year (four digits: any other year is refused by the year's rule).
// The caller appends the rest in their defined order.
db::Command comandoDelAsunto(db::Connection& c, const QString& procedimiento, const QString& folio,
                             const QString& anio);

// Every procedure that writes a matter a screen loaded takes last the version
// of the matter's row the screen read ("@Version"): the write is made only
// while the row still has it. After the call the same parameter holds the
// row's version after the write, which the screen keeps for its next write.
void nombraVersion(db::Command& cmd, qint64 cargada);
qint64 versionEscrita(db::Command& cmd);
