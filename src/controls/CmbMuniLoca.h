#pragma once
#include "controls/ListaDependiente.h"

#include <QWidget>
#include <functional>

class CmbClaveDescrip;
class QLabel;

// A municipality and then one of its localities: choosing (or leaving) the
// municipality refills the list of localities, only when the municipality
// changed; a refill that fails is told (once for one Enter) and leaves the
// localities, and the one chosen, as they were (back on that municipality
// they count again).
class CmbMuniLoca : public QWidget {
    Q_OBJECT
public:
    explicit CmbMuniLoca(QWidget* padre = nullptr);

    void LlenaCmbMunicipios();
    QString ClaveMunicipio() const;
    // The locality's key, by its width (ClaveLocalidad) or of the item whose
    // text the list shows (LocalidadDelTexto); empty while the list holds the
    // localities of another municipality than the one shown.
    QString ClaveLocalidad() const;
    QString LocalidadDelTexto() const;
    // The locality shown is an item of the list left from another
    // municipality than the one shown (its refill failed): it is none of
    // this one's.
    bool LocalidadDeOtroMunicipio() const;
    bool SeleccionDeMuniYLoca() const { return seleccion_; }
    void LimpiaControles();
    // An empty municipality list keeps the focus when it is about to leave,
    // without a word; a host's rule may say why it stays (and return false)
    // or let it go (true).
    void SiQuedaVacio(std::function<bool()> regla) { siQuedaVacio_ = std::move(regla); }
    // The captions beside the two lists, for a screen that names them otherwise.
    void PonEtiquetas(const QString& municipio, const QString& localidad);

    CmbClaveDescrip* municipios() const { return municipios_; }
    CmbClaveDescrip* localidades() const { return localidades_; }

private:
    void llenaLocalidades(bool alSalir);
    void actualizaSeleccion();

    CmbClaveDescrip* municipios_;
    CmbClaveDescrip* localidades_;
    QLabel* etiquetaMunicipio_;
    QLabel* etiquetaLocalidad_;
    bool seleccion_ = false;
    // Whose localities the list holds.
    ListaDependiente localidadesDe_;
    std::function<bool()> siQuedaVacio_;
};
