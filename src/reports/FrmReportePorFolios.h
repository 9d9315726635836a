#pragma once
#include "reports/ConsultaPorFolios.h"

#include <QDialog>

class BotonImagen;
class ListaDeAsuntos;
class MarcoDePeriodo;
class MarcoDeUsuarios;
class MensajeTemporal;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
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
    ListaDeAsuntos* CmbFoliosASeleccionar;
    QLabel* LblTotalDeFolios;
    ListaDeAsuntos* LstFoliosSeleccionados;
    QLabel* LblTotalAProcesar;
    QPushButton* CmdAgregarTodos;
    QPushButton* CmdQuitarTodos;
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
    QGridLayout* creaListas();
    void creaReporte();
    QHBoxLayout* creaBotones();
    void dispone(QGridLayout* listas, QHBoxLayout* botones);
    void conecta();
    informes::ReporteDeFolios tipo() const;
    void agrega(int candidato);
    void agregaTodos();
    void quita(int elegido);
    void cuenta();

    // The criteria of the last listing, and how the report names them.
    informes::CriteriosDeFolios criterios_;
    QString textoUsuario_;
    QString textoPeriodo_;
};
