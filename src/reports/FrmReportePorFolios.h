#pragma once
#include "reports/ConsultaPorFolios.h"

#include <QDialog>

class BotonImagen;
class EleccionDeFolios;
class MarcoDePeriodo;
class MarcoDeUsuarios;
class MensajeTemporal;
class QGroupBox;
class QHBoxLayout;
class QPushButton;
class QRadioButton;

// The report of captured or routed folios: candidates listed by capturing
// user and capture period, picked one by one, printed.
class FrmReportePorFolios : public QDialog {
    Q_OBJECT
public:
    explicit FrmReportePorFolios(QWidget* padre = nullptr);

    MarcoDeUsuarios* FraAlcanceUsuarios;
    MarcoDePeriodo* FraAlcanceDias;
    // The candidates and the chosen matters: a click on a chosen one removes it.
    EleccionDeFolios* folios;
    QGroupBox* FraReporte;
    QRadioButton* OptRepDeFoliosCapturados;
    QRadioButton* OptRepDeFoliosTurnados;
    QPushButton* CmdMostrarFolios;
    QPushButton* CmdLimpiarControles;
    BotonImagen* CmdImprimir;
    BotonImagen* CmdCerrar;
    MensajeTemporal* mensajeTemporal;

    void MostrarFolios();
    void Imprime();
    void Limpia();

private:
    void creaAlcance();
    void creaListas();
    void creaReporte();
    QHBoxLayout* creaBotones();
    void dispone(QHBoxLayout* botones);
    void conecta();
    informes::ReporteDeFolios tipo() const;

    // The criteria of the last listing, and how the report names them.
    informes::CriteriosDeFolios criterios_;
    QString textoUsuario_;
    QString textoPeriodo_;
};
