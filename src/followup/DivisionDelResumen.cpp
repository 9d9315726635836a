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

QString ParaCitar(const QString& texto)
{
    qsizetype inicio = 0;
    qsizetype fin = texto.size();
    const auto quitaBlancos = [&] {
        while (inicio < fin && texto[inicio].isSpace())
            ++inicio;
        while (fin > inicio && texto[fin - 1].isSpace())
            --fin;
    };
    quitaBlancos();
    qsizetype puntos = 0;
    while (puntos < fin - inicio && texto[fin - 1 - puntos] == QLatin1Char('.'))
        ++puntos;
    if (puntos < 3) {
        fin -= puntos;
        // The blanks a clerk left before that period.
        quitaBlancos();
    }
    return texto.mid(inicio, fin - inicio);
}

}  // namespace plantillas
