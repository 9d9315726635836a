/*
 * Returns a list's chosen key only when its text is one of the list's items, so typed text gives
 * an empty key.
 */
#include "registration/ClaveDeLista.h"

#include "controls/CmbClaveDescrip.h"

#include <QComboBox>

namespace {

bool esElementoDeLista(const CmbClaveDescrip* lista)
{
    // The text counts as an item when an index is selected or the text exactly matches one.
    return lista && !lista->Text().isEmpty() &&
           (lista->ListIndex() >= 0 || lista->combo()->findText(lista->Text(), Qt::MatchExactly) >= 0);
}

}  // namespace

QString ClaveElegida(const CmbClaveDescrip* lista, int ancho)
{
    return esElementoDeLista(lista) ? lista->Clave(ancho).trimmed() : QString();
}

QString ClaveElegidaDerecha(const CmbClaveDescrip* lista, int ancho)
{
    return esElementoDeLista(lista) ? lista->ClaveDerecha(ancho).trimmed() : QString();
}
