#pragma once
#include <QString>

class QRadioButton;

namespace seguimiento {

// Sets a pair of exclusive options as asked, both cleared included: Qt keeps
// one option of a group checked while they are exclusive.
void marcaOpciones(QRadioButton* una, bool marcaUna, QRadioButton* otra, bool marcaOtra);
// The stored type of response on its pair of options: its own, or neither.
void marcaTipoDeRespuesta(QRadioButton* favorable, QRadioButton* noFavorable, const QString& tipo);

}  // namespace seguimiento
