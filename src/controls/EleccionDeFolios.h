#pragma once
#include "controls/EntradaDeImpresion.h"

#include <QList>
#include <QWidget>

class ListaDeAsuntos;
class QLabel;
class QPushButton;

// The matters a screen picks one by one from a listing (the agenda of folios,
// the report by folios): the candidates under "Folios a Seleccionar:", in the
// listing's order, and the chosen under "Folios Seleccionados:", sorted, each
// with its total under it, and between them "Agregar Todos >>" and "Quitar
// Todos <<". A click on a candidate adds it, unless the chosen list holds its
// text already: then a plain box says so, in the screen's words. Either list
// may hold every matter of the database.
class EleccionDeFolios : public QWidget {
    Q_OBJECT
public:
    // How a chosen entry leaves its list: at a click; or, where a click
    // selects it for the screen's own use, at a double click or with
    // "<< &Quitar" on the selected one.
    enum class Quitar { AlClic, ConDobleClicOBoton };

    EleccionDeFolios(Quitar quitar, const QString& yaElegido, QWidget* padre);

    ListaDeAsuntos* CmbFoliosASeleccionar;
    QLabel* LblTotalDeFolios;
    ListaDeAsuntos* LstFoliosSeleccionados;
    QLabel* LblTotalAProcesar;
    QPushButton* CmdAgregarTodos;
    QPushButton* CmdQuitar = nullptr;
    QPushButton* CmdQuitarTodos;

    // The listing's matters in place of the candidates.
    void ponCandidatos(QList<informes::EntradaDeImpresion> candidatos);
    // Both lists emptied.
    void limpia();

private:
    void agrega(int fila);
    void agregaTodos();
    void quita(int fila);
    void cuenta();

    QString yaElegido_;
};
