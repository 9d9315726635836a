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

}  // namespace plantillas
