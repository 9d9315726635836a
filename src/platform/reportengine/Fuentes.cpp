#include "platform/reportengine/Fuentes.h"

#include <QFontMetricsF>

namespace reportes {

QFont fuente(Estilo estilo)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setStyleHint(QFont::SansSerif);
    // Unhinted outlines keep text widths proportional at every scale.
    f.setHintingPreference(QFont::PreferNoHinting);
    int puntos = 8;
    bool negrita = false;
    switch (estilo) {
    case Estilo::Titulo: puntos = 14; negrita = true; break;
    case Estilo::Subtitulo: puntos = 10; break;
    case Estilo::Fecha: puntos = 7; break;
    case Estilo::EncabezadoColumna: puntos = 8; negrita = true; break;
    case Estilo::Fila: puntos = 8; break;
    case Estilo::Grupo: puntos = 9; negrita = true; break;
    case Estilo::Pie: puntos = 7; break;
    }
    f.setPixelSize(int(puntos * UnidadesPorPulgada / 72.0));
    f.setBold(negrita);
    return f;
}

double altoLinea(Estilo estilo)
{
    return QFontMetricsF(fuente(estilo)).lineSpacing();
}

}  // namespace reportes
