#pragma once
#include "reports/ConsultaPorDelegaciones.h"
#include "reports/PantallaDeCriterios.h"

class CmbClaveDescrip;
class MarcoDePeriodo;
class QRadioButton;

// Routed matters of the home state by delegation and issue period.
class FrmReporteporDelegaciones : public PantallaDeCriterios {
    Q_OBJECT
public:
    explicit FrmReporteporDelegaciones(QWidget* padre = nullptr);

    MarcoDePeriodo* FraAlcanceDias;
    QRadioButton* OptAlcancedeleg_0;
    QRadioButton* OptAlcancedeleg_1;
    CmbClaveDescrip* CmbDelegacion;

    // The criteria as the screen holds them now, and how the report names them.
    informes::CriteriosDeDelegacion criterios() const;
    void Imprime() override;

private:
    void eligeDelegaciones();

    QDate hoy_;
    QString delegacion_;
    QString nombreDelegacion_;
};
