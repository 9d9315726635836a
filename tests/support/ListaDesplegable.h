#pragma once
#include <QString>

class QComboBox;

// A list chosen from as a person does: a click opens its drop-down, then the
// entry is clicked there, or reached with the arrow keys and taken with
// Enter. The events go where the real ones go (the drop-down's view), so a
// screen that reacts to the focus leaving and coming back is tested too.
// Failures are reported through gtest.
void eligeConElRaton(QComboBox* lista, const QString& entrada);
void eligeConFlechas(QComboBox* lista, const QString& entrada);
