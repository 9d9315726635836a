#pragma once
#include <QWidget>

class CmbClaveDescrip;
class QLabel;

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
    // The captions beside the two lists, for a screen that names them otherwise.
    void PonEtiquetas(const QString& municipio, const QString& localidad);

    CmbClaveDescrip* municipios() const { return municipios_; }
    CmbClaveDescrip* localidades() const { return localidades_; }

private:
    void llenaLocalidades();
    void actualizaSeleccion();

    CmbClaveDescrip* municipios_;
    CmbClaveDescrip* localidades_;
    QLabel* etiquetaMunicipio_;
    QLabel* etiquetaLocalidad_;
    bool seleccion_ = false;
};
