#pragma once
#include "platform/reportengine/Paginas.h"

#include <QImage>

class QPainter;
class QPagedPaintDevice;

namespace reportes {

// Draws one page with the painter, whose coordinates are page units.
void dibujaPagina(QPainter& pintor, const Documento& d, int pagina);

// Every page on a paged device (a printer or a PDF writer), full page, in the
// document's paper and orientation.
void dibujaDocumento(QPagedPaintDevice& dispositivo, const Documento& d);

// One page as a picture, for the preview; escala is pixels per inch.
QImage imagenDePagina(const Documento& d, int pagina, double pixelesPorPulgada);

}  // namespace reportes
