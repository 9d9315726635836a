#pragma once
#include "controls/ConsultaBuscarReg.h"
#include "platform/db/Recordset.h"

#include <QWidget>

class BotonImagen;
class CmbClaveDescrip;
class CmbMuniLoca;
class CmdSeleccionar;
class MensajeTemporal;
class ModeloDeFilas;
class QComboBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTextEdit;

// The matter search: the most recent matters, or the matters that meet up to
// ten criteria, in a grid with the current row's summary. Either lists no
// more than RegsARecuperar matters, the newest; a search that matched more
// says so.
class BuscarReg : public QWidget {
    Q_OBJECT
public:
    explicit BuscarReg(QWidget* padre = nullptr);

    // Lists the RegsARecuperar most recent matters. Throws db::Error.
    void ConsultaInicial();
    void PreparaMpioLocaInteres();
    void LimpiaControles();

    // The folio and year of the row last selected.
    QString Folio() const { return folio_; }
    QString Anio() const { return anio_; }
    void setRegsARecuperar(qint16 n) { regsARecuperar_ = n; }

    // The criteria as the screen holds them.
    buscarReg::Criterios criterios() const;
    // The rows listed now.
    int filasListadas() const;

    static const QColor kColorIncompleto;

signals:
    void ClickEnBtnSeleccionar();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // One builder per frame, in the order the search is made.
    void creaCriterios();
    void creaOtraConsulta();
    QLabel* creaResultados();
    void dispone(QLabel* tituloGrid);
    void conecta();

    void asuntosRecientes();
    void busca();
    void nuevaConsulta();
    void selecciona();
    void muestraFilas(db::Recordset filas);
    void muestraResumen();
    void listaFuncionarios();
    void extiendeGrid(bool extender);
    void anchoDeTitulos();

    QGroupBox* FraCriterios;
    QComboBox* CmbCriterio[5];
    QLineEdit* txtCriterio_[5];
    QComboBox* CmbCriterioFecha[3];
    QDateEdit* dtpFecha_[3];
    QComboBox* CmbTurnado;
    CmbClaveDescrip* CmbFuncionario;
    CmbMuniLoca* CmbMuniLocaInteresado;
    QFrame* FraOtraConsulta;
    QTableView* DGBusqueda;
    ModeloDeFilas* modelo_;
    QTextEdit* TxtResumenAsunto;
    QPushButton* CmdExtenderContraerGrid[2];
    BotonImagen* CmdAsuntosRecientes;
    BotonImagen* CmdNuevaConsulta;
    BotonImagen* CmdBuscar;
    ::CmdSeleccionar* CmdSeleccionar;
    ::MensajeTemporal* MensajeTemporal;

    QString folio_;
    QString anio_;
    qint16 regsARecuperar_ = 0;
};
