/*
 * Paints laid-out pages in page units: each element in order, texts from their shaped glyphs,
 * lines as thick black strokes and bands as grey fills. dibujaPaginas scales those units to a
 * paged device's pixels and starts a sheet per page. imagenDePagina draws one page onto a white
 * picture at a given resolution.
 */
#include "platform/reportengine/Dibujo.h"

#include "platform/reportengine/Fuentes.h"
#include "platform/reportengine/TextoFormado.h"

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>

namespace reportes {

namespace {

// The text's glyphs as they were shaped to lay it out: aligned in its box as
// the box says, and centred from top to bottom.
void dibujaTexto(QPainter& pintor, const Elemento& e)
{
    // A form shaped when the page was laid out is reused; otherwise the text is shaped now.
    const Forma forma = e.forma ? e.forma : formaDe(e.estilo, e.texto);
    double x = e.caja.left();
    if (e.alineacion & Qt::AlignRight)
        x = e.caja.right() - forma->ancho;
    else if (e.alineacion & Qt::AlignHCenter)
        x = e.caja.left() + (e.caja.width() - forma->ancho) / 2;
    const QPointF origen(x, e.caja.top() + (e.caja.height() - forma->alto) / 2);
    for (const QGlyphRun& glifos : forma->glifos)
        pintor.drawGlyphRun(origen, glifos);
}

}  // namespace

void dibujaPagina(QPainter& pintor, const Pagina& pagina)
{
    pintor.save();
    pintor.setPen(Qt::black);
    for (const Elemento& e : pagina.elementos) {
        switch (e.tipo) {
        case Elemento::Tipo::Texto: dibujaTexto(pintor, e); break;
        case Elemento::Tipo::Linea:
            pintor.setPen(QPen(Qt::black, 4));
            pintor.drawLine(e.caja.topLeft(), e.caja.bottomRight());
            // The pen goes back to thin black before the next element.
            pintor.setPen(Qt::black);
            break;
        case Elemento::Tipo::Banda: pintor.fillRect(e.caja, QColor(225, 225, 225)); break;
        }
    }
    pintor.restore();
}

bool dibujaPaginas(QPagedPaintDevice& dispositivo, const Hoja& hoja, int total,
                   const std::function<Pagina(int)>& pagina, const std::function<bool(int)>& sigue)
{
    dispositivo.setPageLayout(QPageLayout(QPageSize(hoja.papel), hoja.orientacion, QMarginsF(0, 0, 0, 0)));
    QPainter pintor(&dispositivo);
    pintor.setRenderHint(QPainter::Antialiasing);
    // The painter spans the whole sheet; page units scale to its pixels.
    const double escala = double(dispositivo.width()) / hoja.tamano.width();
    for (int i = 0; i < total; ++i) {
        // Every page but the first asks the device for a new sheet first.
        if (i > 0)
            dispositivo.newPage();
        pintor.save();
        pintor.scale(escala, escala);
        dibujaPagina(pintor, pagina(i));
        pintor.restore();
        // sigue is told how many pages are drawn; a false answer stops before the next page and
        // returns false.
        if (sigue && !sigue(i + 1))
            return false;
    }
    return true;
}

void dibujaDocumento(QPagedPaintDevice& dispositivo, const Documento& d)
{
    // With no sigue every page is drawn, and the result is not used.
    dibujaPaginas(dispositivo, d, int(d.paginas.size()), [&d](int i) { return d.paginas[i]; });
}

QImage imagenDePagina(const Hoja& hoja, const Pagina& pagina, double pixelesPorPulgada)
{
    const double escala = pixelesPorPulgada / UnidadesPorPulgada;
    QImage imagen((hoja.tamano * escala).toSize(), QImage::Format_RGB32);
    // A new QImage's pixels are not set, so white is painted first.
    imagen.fill(Qt::white);
    QPainter pintor(&imagen);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setRenderHint(QPainter::TextAntialiasing);
    pintor.scale(escala, escala);
    dibujaPagina(pintor, pagina);
    return imagen;
}

}  // namespace reportes
