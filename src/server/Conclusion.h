#pragma once
#include "platform/db/Procedures.h"

#include <QStringList>
#include <QVariantList>

namespace servidor {

// A matter's conclusion, as both conclusion procedures write it: eleven
// inputs (folio, year, date, the closing text, the kind of answer, the two
// statuses, the message, user, operation and its moment), the closing text
// into `columnaDelTexto`, then one input more per column of `columnasDeMas`,
// then the version the screen loaded. Written only while the matter keeps
// that version and is in a status the condition allows.
void concluye(db::Connection& c, db::Llamada& l, const QString& procedimiento, const QString& columnaDelTexto,
              const QStringList& columnasDeMas, const QString& condicion, const QVariantList& valoresCondicion);

}  // namespace servidor
