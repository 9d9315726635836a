#pragma once
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <QDate>

// Folio, Anio and ResumenAsunto of every matter, of any area and status,
// whose reminder falls on the given day.
db::Recordset FoliosARecordar(db::Connection& c, const QDate& dia);
