#pragma once
#include "reports/CorridasFrecuentes.h"

#include <QDialog>

class BotonImagen;
class CmbClaveDescrip;
class MensajeTemporal;
class QDateEdit;
class QGroupBox;
class QLabel;
class QRadioButton;

// The four reports the office runs most often, each with its criteria.
class FrmReportesFrecuentes : public QDialog {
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
    QGroupBox* FraAlcanceDias;
    QRadioButton* OptAlcanceDias_0;
    QRadioButton* OptAlcanceDias_1;
    QLabel* LblFechaIni;
    QLabel* LblFechaFin;
    QDateEdit* DTPFechaIni;
    QDateEdit* DTPFechaFin;
    BotonImagen* CmdImprimir;
    BotonImagen* CmdCerrar;
    MensajeTemporal* mensajeTemporal;

    informes::ReporteFrecuente reporte() const;
    // The criteria as the screen holds them now.
    informes::CriteriosFrecuentes criterios() const;
    void Imprime();

private:
    void eligeReporte();
    void eligePeriodo();

    QString usuario_;
    bool areasLlenas_ = false;
    bool areasYMunicipiosLlenos_ = false;
};
