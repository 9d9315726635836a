/*
 * Declares the municipality-then-locality pair. Every accessor forwards to the first or second
 * list of ListaDeDosNiveles, and the class's only fill of its own is LlenaCmbMunicipios.
 */
#pragma once
#include "controls/ListaDeDosNiveles.h"

// A municipality and then one of its localities (ListaDeDosNiveles).
class CmbMuniLoca : public ListaDeDosNiveles {
    Q_OBJECT
public:
    explicit CmbMuniLoca(QWidget* padre = nullptr);

    void LlenaCmbMunicipios();
    QString ClaveMunicipio() const { return clavePrimera(); }
    QString ClaveLocalidad() const { return claveSegunda(); }
    QString LocalidadDelTexto() const { return segundaDelTexto(); }
    bool LocalidadDeOtroMunicipio() const { return segundaDeOtra(); }
    bool SeleccionDeMuniYLoca() const { return seleccion(); }

    CmbClaveDescrip* municipios() const { return primera(); }
    CmbClaveDescrip* localidades() const { return segunda(); }
};
