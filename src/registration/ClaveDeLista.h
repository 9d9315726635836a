#pragma once
#include <QString>

class CmbClaveDescrip;

// The key of the item chosen in a list, cut by its width from the left (or
// the right); empty when the text is not one of the list's items, so that a
// typed text never passes for a key.
QString ClaveElegida(const CmbClaveDescrip* lista, int ancho);
QString ClaveElegidaDerecha(const CmbClaveDescrip* lista, int ancho);
