#pragma once
#include "platform/reportengine/Guardados.h"
#include "platform/reportengine/Paginas.h"

#include <QGlyphRun>
#include <QList>
#include <memory>

namespace reportes {

// A one-line text shaped in a style: each glyph chosen and placed once, and
// kept, so that laying the text out (its width) and drawing it take the same
// work. Shaping is most of a long report's time.
struct TextoFormado {
    double ancho = 0;         // without the blanks at its end
    double alto = 0;          // from the top of its letters to the bottom
    QList<QGlyphRun> glifos;  // placed from the top-left corner of the line
};
using Forma = std::shared_ptr<const TextoFormado>;

// The text shaped now, in the style's font.
Forma formaDe(Estilo estilo, const QString& texto);

// The texts of one report shaped so far, by style and text: a text met again
// (a date, an area, a word of a summary) is not shaped again.
class Formas {
public:
    const Forma& forma(Estilo estilo, const QString& texto)
    {
        return formas_.busca(int(estilo), texto, [&] { return formaDe(estilo, texto); });
    }
    double ancho(Estilo estilo, const QString& texto) { return forma(estilo, texto)->ancho; }

private:
    Guardados<Forma> formas_{int(Estilo::Pie) + 1};
};

}  // namespace reportes
