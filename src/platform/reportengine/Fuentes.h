#pragma once
#include "platform/reportengine/Paginas.h"

#include <QFont>
#include <QFontMetricsF>

namespace reportes {

// The font of each style, sized in page units so that measuring and drawing
// agree on every device.
const QFont& fuente(Estilo estilo);
const QFontMetricsF& metricas(Estilo estilo);
// The height of one line of the style.
double altoLinea(Estilo estilo);
// A width the text surely does not exceed in the style, found letter by
// letter without shaping it: what tells at once that a short value fits.
double anchoHolgado(Estilo estilo, const QString& texto);

}  // namespace reportes
