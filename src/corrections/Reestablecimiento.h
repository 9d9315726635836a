#pragma once
#include "llamadas/ComandoDelAsunto.h"
#include "platform/db/Connection.h"

#include <QDateTime>
#include <QString>

// Puts a matter back to the start of routing ("RA"): routing and follow-up
// emptied, captured data and history kept; only on the matter as the screen
// showed it (the version it read). Throws db::Error when it failed or was
// refused.
void ReestableceAsunto(db::Connection& c, const QString& folio, const QString& anio, qint64 version,
                       const QString& usuario, const QDateTime& momento);
// That reset as the matter's row holds it once stored, for finding out what
// became of one whose answer was lost: the statuses it leaves and its stamp.
llamadas::EnvioDelAsunto EnvioDelReestablecimiento(const QString& folio, const QString& anio, qint64 version,
                                                   const QString& usuario, const QDateTime& momento);
