#pragma once
#include "platform/db/Connection.h"

#include <QDateTime>
#include <QString>

// Puts a matter back to the start of routing ("RA"): routing and follow-up
// emptied, captured data and history kept; only while the matter keeps the
// status it was shown in. Throws db::Error when it failed or no row changed.
void ReestableceAsunto(db::Connection& c, const QString& folio, const QString& anio, const QString& estatusMostrado,
                       const QString& usuario, const QDateTime& momento);
