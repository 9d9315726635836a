#pragma once
#include "platform/reportengine/Paginas.h"

#include <QImage>
#include <functional>

class QPainter;
class QPagedPaintDevice;

namespace reportes {

// Draws one page with the painter, whose coordinates are page units.
void dibujaPagina(QPainter& pintor, const Pagina& pagina);

// Pages 0 to total - 1 on a paged device (a printer or a PDF writer), full
// page, in the sheet's paper and orientation: `pagina` gives each in turn,
// and `sigue`, asked after each page with the number drawn so far, stops the
// drawing when it answers false. Returns whether every page was drawn.
bool dibujaPaginas(QPagedPaintDevice& dispositivo, const Hoja& hoja, int total,
                   const std::function<Pagina(int)>& pagina, const std::function<bool(int)>& sigue = {});
void dibujaDocumento(QPagedPaintDevice& dispositivo, const Documento& d);

// One page as a picture, for the preview; escala is pixels per inch.
QImage imagenDePagina(const Hoja& hoja, const Pagina& pagina, double pixelesPorPulgada);

}  // namespace reportes
