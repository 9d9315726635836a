#pragma once
#include "reports/CorridasFrecuentes.h"
#include "reports/PantallaDeCriterios.h"

class CmbClaveDescrip;
class MarcoDePeriodo;
class QDateEdit;
class QLabel;
class QRadioButton;

// The four reports the office runs most often, each with its criteria.
class FrmReportesFrecuentes : public PantallaDeCriterios {
    Q_OBJECT
public:
    explicit FrmReportesFrecuentes(QWidget* padre = nullptr);

    QRadioButton* OptReporte_0;
    QRadioButton* OptReporte_1;
    QRadioButton* OptReporte_2;
    QRadioButton* OptReporte_5;
    QDateEdit* DTPDia;
    QLabel* LblUsuario;
    CmbClaveDescrip* CmbUsuario;
    CmbClaveDescrip* CmbArea_0;
    CmbClaveDescrip* CmbArea_1;
    QLabel* LblMpio;
    CmbClaveDescrip* CmbMunicipio;
    MarcoDePeriodo* FraAlcanceDias;

    informes::ReporteFrecuente reporte() const;
    // The criteria as the screen holds them now.
    informes::CriteriosFrecuentes criterios() const;
    void Imprime() override;

private:
    void eligeReporte();

    QString usuario_;
    bool areasLlenas_ = false;
    bool areasYMunicipiosLlenos_ = false;
};
