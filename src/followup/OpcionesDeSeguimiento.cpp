#include "followup/OpcionesDeSeguimiento.h"

#include "followup/ReglasSeguimiento.h"

#include <QRadioButton>

namespace seguimiento {

void marcaOpciones(QRadioButton* una, bool marcaUna, QRadioButton* otra, bool marcaOtra)
{
    una->setAutoExclusive(false);
    otra->setAutoExclusive(false);
    una->setChecked(marcaUna);
    otra->setChecked(marcaOtra);
    una->setAutoExclusive(true);
    otra->setAutoExclusive(true);
}

void marcaTipoDeRespuesta(QRadioButton* favorable, QRadioButton* noFavorable, const QString& tipo)
{
    const TipoRespuesta t = tipoRespuesta(tipo);
    marcaOpciones(favorable, t == TipoRespuesta::Favorable, noFavorable, t == TipoRespuesta::NoFavorable);
}

}  // namespace seguimiento
