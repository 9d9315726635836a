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
    // A blank, or a character that shows nothing (a zero-width space, a
    // byte-order mark, a joiner, a direction mark: Unicode's format
    // characters). Taken one UTF-16 unit at a time, so the tags that end a
    // flag's emoji, beyond the basic plane, stay with it.
    const auto invisible = [](QChar c) { return c.isSpace() || c.category() == QChar::Other_Format; };
    qsizetype inicio = 0;
    qsizetype fin = texto.size();
    const auto quitaBlancos = [&] {
        while (inicio < fin && invisible(texto[inicio]))
            ++inicio;
        while (fin > inicio && invisible(texto[fin - 1]))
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
