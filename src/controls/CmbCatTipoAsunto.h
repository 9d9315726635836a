#pragma once
#include "controls/ListaDeDosNiveles.h"

// A category of matter and then one of its types (ListaDeDosNiveles).
class CmbCatTipoAsunto : public ListaDeDosNiveles {
    Q_OBJECT
public:
    explicit CmbCatTipoAsunto(QWidget* padre = nullptr);

    // Fills the categories with the host's two-column query, key first (appending).
    void LlenaCmbCatTipoAsuntos(const QString& sentencia, const QVariantList& valores = {})
    {
        llenaPrimera(sentencia, valores);
    }
    QString ClaveCatAsunto() const { return clavePrimera(); }
    QString ClaveTipoAsunto() const { return claveSegunda(); }
    QString TipoDelTexto() const { return segundaDelTexto(); }
    bool TipoDeOtraCategoria() const { return segundaDeOtra(); }
    bool SeleccionDeCategoriaYTipo() const { return seleccion(); }

    CmbClaveDescrip* categorias() const { return primera(); }
    CmbClaveDescrip* tipos() const { return segunda(); }
};
