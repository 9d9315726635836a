/*
 * Reads and writes a pair of mutually exclusive radio buttons that stand for a response type, and
 * gives the type's caption. Setting goes through marcaOpciones, so both options can end up
 * cleared.
 */
#include "followup/OpcionesDeSeguimiento.h"

#include <QRadioButton>

namespace seguimiento {

void marcaOpciones(QRadioButton* una, bool marcaUna, QRadioButton* otra, bool marcaOtra)
{
    // While auto-exclusive, Qt will not uncheck the last checked button of a group. Turning it off
    // on both first lets both be set to false, and exclusivity is restored afterwards.
    una->setAutoExclusive(false);
    otra->setAutoExclusive(false);
    una->setChecked(marcaUna);
    otra->setChecked(marcaOtra);
    una->setAutoExclusive(true);
    otra->setAutoExclusive(true);
}

void marcaTipoDeRespuesta(QRadioButton* favorable, QRadioButton* noFavorable, const QString& tipo)
{
    // The stored text is converted with tipoRespuesta and then marked like any other type.
    marcaTipoDeRespuesta(favorable, noFavorable, tipoRespuesta(tipo));
}

void marcaTipoDeRespuesta(QRadioButton* favorable, QRadioButton* noFavorable, TipoRespuesta tipo)
{
    marcaOpciones(favorable, tipo == TipoRespuesta::Favorable, noFavorable, tipo == TipoRespuesta::NoFavorable);
}

TipoRespuesta tipoMarcado(const QRadioButton* favorable, const QRadioButton* noFavorable)
{
    // Favorable is tested first, so it wins if both options were somehow checked.
    if (favorable->isChecked())
        return TipoRespuesta::Favorable;
    return noFavorable->isChecked() ? TipoRespuesta::NoFavorable : TipoRespuesta::Ninguna;
}

QString textoDelTipo(TipoRespuesta tipo)
{
    switch (tipo) {
    case TipoRespuesta::Favorable: return QStringLiteral("Favorable");
    case TipoRespuesta::NoFavorable: return QStringLiteral("No Favorable");
    case TipoRespuesta::Ninguna: break;
    }
    // Ninguna, and any value outside the enumeration, gives empty text.
    return {};
}

}  // namespace seguimiento
