#pragma once
#include "controls/ListaDependiente.h"

#include <QVariantList>
#include <QWidget>
#include <functional>

class CmbClaveDescrip;
class QLabel;

// Two lists, the second of the items that belong to what the first shows (a
// municipality's localities, a category's types): choosing (or leaving) the
// first refills the second, only when what it shows changed; a refill that
// fails is told (once for one Enter) and leaves the second list, and the item
// chosen, as they were (back on that first item they count again). Each
// control that is one names its lists and their query (Definicion).
class ListaDeDosNiveles : public QWidget {
    Q_OBJECT
public:
    void LimpiaControles();
    // An empty first list keeps the focus when it is about to leave, without
    // a word; a host's rule may say why it stays (and return false) or let it
    // go (true).
    void SiQuedaVacio(std::function<bool()> regla) { siQuedaVacio_ = std::move(regla); }
    // The captions beside the two lists, for a screen that names them otherwise.
    void PonEtiquetas(const QString& primera, const QString& segunda);

protected:
    // One of the lists: its name, its caption's name and text, and the width
    // of its keys.
    struct Nivel {
        QString nombre;
        QString nombreEtiqueta;
        QString etiqueta;
        int anchoClave;
    };
    struct Definicion {
        Nivel primera;
        Nivel segunda;
        // Each item reads "description key", its key cut from the right,
        // rather than "key description".
        bool descripcionPrimero;
        // The second list's items (key, description) of the first's key, its one '?'.
        QString sentenciaDeLaSegunda;
        // Told first when the second list could not be read.
        QString siNoSeLee;
        int anchoMinimo;
    };
    ListaDeDosNiveles(Definicion d, QWidget* padre);

    CmbClaveDescrip* primera() const { return primera_; }
    CmbClaveDescrip* segunda() const { return segunda_; }
    // Appends the items of a two-column query, key first, to the first list.
    void llenaPrimera(const QString& sentencia, const QVariantList& valores = {});
    QString clavePrimera() const;
    // The second's key, by its width (claveSegunda) or of the item whose text
    // the list shows (segundaDelTexto); empty while the list holds the items
    // of another than the one the first shows.
    QString claveSegunda() const;
    QString segundaDelTexto() const;
    // The second shows an item of the list left from another than the one
    // the first shows (its refill failed): it is none of this one's.
    bool segundaDeOtra() const;
    bool seleccion() const { return seleccion_; }

private:
    QString clave(const CmbClaveDescrip& lista, const Nivel& nivel) const;
    void llenaSegunda(bool alSalir);
    void actualizaSeleccion();

    const Definicion d_;
    CmbClaveDescrip* primera_;
    CmbClaveDescrip* segunda_;
    QLabel* etiquetaPrimera_;
    QLabel* etiquetaSegunda_;
    bool seleccion_ = false;
    // Whose items the second list holds.
    ListaDependiente segundaDe_;
    std::function<bool()> siQuedaVacio_;
};
