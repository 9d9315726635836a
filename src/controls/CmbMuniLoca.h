#pragma once
#include <QWidget>

class CmbClaveDescrip;

// A municipality and then one of its localities: choosing (or leaving) the
// municipality refills the list of localities.
class CmbMuniLoca : public QWidget {
    Q_OBJECT
public:
    explicit CmbMuniLoca(QWidget* padre = nullptr);

    void LlenaCmbMunicipios();
    QString ClaveMunicipio() const;
    QString ClaveLocalidad() const;
    bool SeleccionDeMuniYLoca() const { return seleccion_; }
    void LimpiaControles();

    CmbClaveDescrip* municipios() const { return municipios_; }
    CmbClaveDescrip* localidades() const { return localidades_; }

private:
    void llenaLocalidades();
    void actualizaSeleccion();

    CmbClaveDescrip* municipios_;
    CmbClaveDescrip* localidades_;
    bool seleccion_ = false;
};
