#pragma once
#include "platform/db/Command.h"

#include <QString>

// A text column with nothing in it yet holds an empty text, never NULL (a
// null QString is stored as NULL).
inline const QString kTextoVacio = QStringLiteral("");

inline const QString kMensajeCaptura =
    QStringLiteral("Asunto en espera de ser turnado por la QEM. Asunto en asignación");

namespace llamadas {

// Appends the follow-up of a matter that waits to be routed, as the capture
// leaves it and a reset brings it back: routed to nobody, no date, no text,
// "PARATURNAR" and "CAPTURADO", no file. Its parameters are numbered from
// `numero` on ("@FechaVencimiento_3" ... "@TieneArchivoAdjunto_28").
void agregaSeguimientoVacio(db::Command& cmd, int numero);

}  // namespace llamadas
