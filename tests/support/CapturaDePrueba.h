#pragma once
#include <QString>

class QWidget;

// The capture screen (FrmRegistro) filled as a clerk fills it, every field,
// with the document's reference given: the same in every test and in the
// second program some of them start.
void llenaLaCaptura(QWidget& pantalla, const QString& referencia = QStringLiteral("OF/123"));
