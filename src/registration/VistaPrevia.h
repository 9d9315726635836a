#pragma once
#include <QString>

class QLabel;

// Shows the picture of a file stretched to the label; a file that cannot be
// loaded leaves the label as it was. Returns whether it loaded.
bool MuestraVistaPrevia(QLabel* imagen, const QString& ruta);
