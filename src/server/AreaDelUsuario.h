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

// Fails with ErrorSinCambio, naming that cause, when the matter exists but
// lies outside the user's area, so the user is not told another user moved
// it; the action's words finish the sentence ("reestablecerlo").
void exigeAreaDelAsunto(db::Connection& c, const QString& folio, const QString& anio, const CondicionDeArea& area,
                        const QString& accion);

}  // namespace servidor
