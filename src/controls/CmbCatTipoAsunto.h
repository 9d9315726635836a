#pragma once
#include "controls/ListaDependiente.h"

#include <QWidget>

class CmbClaveDescrip;
class QLabel;

// A category of matter and then one of its types: choosing (or leaving) the
// category refills the list of types, only when the category changed; a
// refill that fails is told (once for one Enter) and leaves the types, and
// the one chosen, as they were (back on that category they count again).
class CmbCatTipoAsunto : public QWidget {
    Q_OBJECT
public:
    explicit CmbCatTipoAsunto(QWidget* padre = nullptr);

    // Fills the categories with the host's two-column query, key first (appending).
    void LlenaCmbCatTipoAsuntos(const QString& sentencia, const QVariantList& valores = {});
    QString ClaveCatAsunto() const;
    // The type's key, by its width (ClaveTipoAsunto) or of the item whose text
    // the list shows (TipoDelTexto); empty while the list holds the types of
    // another category than the one shown.
    QString ClaveTipoAsunto() const;
    QString TipoDelTexto() const;
    // The type shown is an item of the list left from another category than
    // the one shown (its refill failed): it is none of this one's.
    bool TipoDeOtraCategoria() const;
    bool SeleccionDeCategoriaYTipo() const { return seleccion_; }
    void LimpiaControles();
    // The caption beside the types, for a screen that names it otherwise.
    void PonEtiquetaTipo(const QString& texto);

    CmbClaveDescrip* categorias() const { return categorias_; }
    CmbClaveDescrip* tipos() const { return tipos_; }

private:
    void llenaTipos(bool alSalir);
    void actualizaSeleccion();

    CmbClaveDescrip* categorias_;
    CmbClaveDescrip* tipos_;
    QLabel* etiquetaTipo_;
    bool seleccion_ = false;
    // Whose types the list holds.
    ListaDependiente tiposDe_;
};
