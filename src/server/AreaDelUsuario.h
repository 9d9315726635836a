#pragma once
#include "platform/db/Connection.h"

#include <QString>
#include <QVariantList>

namespace servidor {

// A condition on DetalleDelAsunto that holds for the matters a user may
// correct: any matter for the receiving unit's users, otherwise only those
// routed to the user's own area.
struct CondicionDeArea {
    QString sql;
    QVariantList valores;
};

// Fails with ErrorDatoInvalido when the user does not exist.
CondicionDeArea condicionDeArea(db::Connection& c, const QString& usuario);

}  // namespace servidor
