#pragma once
#include "platform/reportengine/Paginas.h"

#include <QFont>

namespace reportes {

// The font of each style, sized in page units so that measuring and drawing
// agree on every device.
QFont fuente(Estilo estilo);
// The height of one line of the style.
double altoLinea(Estilo estilo);

}  // namespace reportes
