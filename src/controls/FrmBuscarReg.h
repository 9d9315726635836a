#pragma once
#include <QDialog>
#include <QPointer>
#include <memory>

class BuscarReg;
class CmdCerrar;
class DatosCapturaInicial;

// The window of the matter search. It writes the chosen folio and year into
// the matter panel of the screen that opened it and hides; it keeps its
// criteria and results for the next opening until its own "&Cerrar".
class FrmBuscarReg : public QDialog {
    Q_OBJECT
public:
    // `destino` is the opening screen's matter panel. Throws db::Error.
    explicit FrmBuscarReg(DatosCapturaInicial* destino, QWidget* padre = nullptr);

    BuscarReg* buscarReg() const { return buscarReg_; }
    // True once "&Cerrar" was pressed: the window is to be unloaded.
    bool descargada() const { return descargada_; }

    // The F2 of a matter panel: shows the search modally for that panel,
    // creating it when `ventana` holds none, and unloads it when it was closed.
    static void muestra(std::unique_ptr<FrmBuscarReg>& ventana, DatosCapturaInicial* destino, QWidget* padre);

private:
    void entregaFolio();

    BuscarReg* buscarReg_;
    ::CmdCerrar* CmdCerrar;
    QPointer<DatosCapturaInicial> destino_;
    bool descargada_ = false;
};
