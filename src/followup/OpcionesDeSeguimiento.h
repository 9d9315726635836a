#pragma once
#include "followup/ReglasSeguimiento.h"

#include <QString>

class QRadioButton;

namespace seguimiento {

// Sets a pair of exclusive options as asked, both cleared included: Qt keeps
// one option of a group checked while they are exclusive.
void marcaOpciones(QRadioButton* una, bool marcaUna, QRadioButton* otra, bool marcaOtra);
// The stored type of response on its pair of options: its own, or neither.
void marcaTipoDeRespuesta(QRadioButton* favorable, QRadioButton* noFavorable, const QString& tipo);
void marcaTipoDeRespuesta(QRadioButton* favorable, QRadioButton* noFavorable, TipoRespuesta tipo);
// The type of response the pair of options holds, and its caption.
TipoRespuesta tipoMarcado(const QRadioButton* favorable, const QRadioButton* noFavorable);
QString textoDelTipo(TipoRespuesta tipo);

}  // namespace seguimiento
