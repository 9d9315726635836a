/*
 * Shapes one unwrapped line of text in a style's font with QTextLayout, keeping its width, height
 * and placed glyph runs.
 */
#include "platform/reportengine/TextoFormado.h"

#include "platform/reportengine/Fuentes.h"

#include <QTextLayout>

namespace reportes {

namespace {

// Wider than any page, in page units: the line never wraps.
constexpr double kSinLimite = 1e6;

}  // namespace

Forma formaDe(Estilo estilo, const QString& texto)
{
    QTextLayout disposicion(texto, fuente(estilo));
    QTextOption opcion;
    opcion.setWrapMode(QTextOption::NoWrap);
    disposicion.setTextOption(opcion);
    disposicion.beginLayout();
    QTextLine linea = disposicion.createLine();
    auto forma = std::make_shared<TextoFormado>();
    // When no valid line could be made, the shape keeps zero width and height and no glyphs.
    if (linea.isValid()) {
        // The huge width keeps the line from breaking. Placing it at the origin puts the glyph
        // runs relative to the line's top-left corner.
        linea.setLineWidth(kSinLimite);
        linea.setPosition(QPointF(0, 0));
    }
    disposicion.endLayout();
    if (linea.isValid()) {
        forma->ancho = linea.naturalTextWidth();
        forma->alto = linea.height();
        forma->glifos = disposicion.glyphRuns();
    }
    return forma;
}

}  // namespace reportes
