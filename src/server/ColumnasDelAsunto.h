#pragma once
#include <QStringList>

namespace servidor {

// The 58 columns of a matter, in the order of the insert's parameters.
const QStringList& columnasDelAsunto();
// Those the routing and the follow-up write, from FechaVencimiento to
// AsuntoAceptado: what a reset puts back as the capture left it.
QStringList columnasDelTurnoYSeguimiento();

}  // namespace servidor
