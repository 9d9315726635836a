#pragma once
#include "reports/ListadoDelSecretario.h"

#include <QDialog>

class BotonImagen;
class EntradaDeFolio;
class ListaDeAsuntos;
class MensajeTemporal;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// What the agreement-template list and the secretary's listing share: a
// list of matters gathered by typing folio and year (Enter in either box) or
// by copying the folio agenda's work list, a click on an entry removing it,
// and a print button whose action is the screen's own.
class PantallaDeListaDeImpresion : public QDialog {
    Q_OBJECT
public:
    // The entries in list order, each with its folio and year as data.
    QList<informes::EntradaDeImpresion> entradas() const;

    QLineEdit* txtFolio;
    QComboBox* CboAnio;
    QLineEdit* TxtSec;
    ListaDeAsuntos* lstImprime;
    QPushButton* CmdFoliosAgenda;
    BotonImagen* CmdImprimir;
    BotonImagen* CmdCerrar;
    MensajeTemporal* mensajeTemporal;
    QLabel* lblEstado;

    // Enter in the folio or year box: the typed matter, when it exists, goes
    // into the list (a sorted list puts it in its place, another at the end).
    void AgregaFolio();
    // Appends the agenda's work list as it stands.
    void CargaAgenda();

protected:
    PantallaDeListaDeImpresion(const QString& nombre, const QString& titulo, bool ordenada, QWidget* padre);
    virtual void imprime() = 0;
    // Runs the print action once at a time, with the button off meanwhile.
    void corre();

private:
    EntradaDeFolio* entrada_;
    bool corriendo_ = false;
};
