#pragma once
#include "reports/ConsultaPorDelegaciones.h"

#include <QDialog>

class BotonImagen;
class CmbClaveDescrip;
class MensajeTemporal;
class QDateEdit;
class QGroupBox;
class QLabel;
class QRadioButton;

// Routed matters of the home state by delegation and issue period.
class FrmReporteporDelegaciones : public QDialog {
    Q_OBJECT
public:
    explicit FrmReporteporDelegaciones(QWidget* padre = nullptr);

    QGroupBox* FraAlcanceDias;
    QRadioButton* OptAlcanceDias_0;
    QRadioButton* OptAlcanceDias_1;
    QLabel* LblFechaIni;
    QLabel* LblFechaFin;
    QDateEdit* DTPFechaIni;
    QDateEdit* DTPFechaFin;
    QRadioButton* OptAlcancedeleg_0;
    QRadioButton* OptAlcancedeleg_1;
    CmbClaveDescrip* CmbDelegacion;
    BotonImagen* CmdImprimir;
    BotonImagen* CmdCerrar;
    MensajeTemporal* mensajeTemporal;

    // The criteria as the screen holds them now, and how the report names them.
    informes::CriteriosDeDelegacion criterios() const;
    void Imprime();

private:
    void eligePeriodo();
    void eligeDelegaciones();

    QDate hoy_;
    QString delegacion_;
    QString nombreDelegacion_;
};
