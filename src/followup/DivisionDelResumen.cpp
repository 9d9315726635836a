#include "followup/DivisionDelResumen.h"

#include "followup/PalabrasDePlantilla.h"

#include <QRegularExpression>

namespace plantillas {

QStringList DivideEnPiezas(const QString& texto)
{
    static const QRegularExpression saltos(QStringLiteral("\r\n|\r|\n"));
    QString unido = texto;
    unido.replace(saltos, QStringLiteral(" "));
    // Cut by characters, so that no piece ends in half a character.
    const QList<uint> caracteres = QuitaBlancos(unido).toUcs4();
    QStringList piezas;
    for (int i = 0; i < PiezasDelResumen; ++i) {
        const QList<uint> pieza = caracteres.mid(qsizetype(i) * LargoDePieza, LargoDePieza);
        piezas << QString::fromUcs4(reinterpret_cast<const char32_t*>(pieza.constData()), pieza.size());
    }
    return piezas;
}

QString SinPuntoFinal(const QString& texto)
{
    qsizetype fin = texto.size();
    // Any blank a clerk can leave after it: tabs and no-break spaces as well.
    while (fin > 0 && texto[fin - 1].isSpace())
        --fin;
    qsizetype puntos = 0;
    while (puntos < fin && texto[fin - 1 - puntos] == QLatin1Char('.'))
        ++puntos;
    if (puntos == 0 || puntos >= 3)
        return texto;
    return texto.left(fin - puntos);
}

}  // namespace plantillas
