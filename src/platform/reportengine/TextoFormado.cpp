#include "platform/reportengine/TextoFormado.h"

#include "platform/reportengine/Fuentes.h"

#include <QTextLayout>

namespace reportes {

namespace {

// Past this many texts the oldest are let go (all at once: simpler, and a
// report's repeated texts come back at once).
constexpr qsizetype kGuardadas = 20000;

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
    if (linea.isValid()) {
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

const Forma& Formas::forma(Estilo estilo, const QString& texto)
{
    QHash<QString, Forma>& deEstilo = formas_[int(estilo)];
    auto f = deEstilo.find(texto);
    if (f != deEstilo.end())
        return f.value();
    if (guardadas_ >= kGuardadas) {
        for (QHash<QString, Forma>& h : formas_)
            h.clear();
        guardadas_ = 0;
    }
    ++guardadas_;
    return deEstilo.insert(texto, formaDe(estilo, texto)).value();
}

}  // namespace reportes
