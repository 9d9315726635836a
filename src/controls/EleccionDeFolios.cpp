/*
 * Builds the two-list picker: candidates on the left, chosen entries on the right, and a column of
 * buttons between them. Each list has a total label that cuenta refreshes after every change.
 * Entries move through agrega, agregaTodos, quita and the clear-all lambda, and the row-based ones
 * check the row before touching a list. The Quitar mode decides at construction whether CmdQuitar
 * exists, and so which signal removes a chosen entry.
 */
#include "controls/EleccionDeFolios.h"

#include "controls/ControlesConNombre.h"
#include "controls/ListaDeAsuntos.h"
#include "platform/dialogs/Dialogos.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace controlesConNombre;

namespace {

// A list under its caption, with its total beside "Total:" under it.
QVBoxLayout* conTotal(const QString& titulo, ListaDeAsuntos* lista, QLabel* total, QWidget* padre)
{
    // The list gets stretch factor 1, so it takes the spare height above its total line.
    auto* columna = new QVBoxLayout;
    columna->addWidget(new QLabel(titulo, padre));
    columna->addWidget(lista, 1);
    auto* renglon = new QHBoxLayout;
    renglon->addWidget(new QLabel(QStringLiteral("Total:"), padre));
    renglon->addWidget(total);
    renglon->addStretch();
    columna->addLayout(renglon);
    return columna;
}

}  // namespace

EleccionDeFolios::EleccionDeFolios(Quitar quitar, const QString& yaElegido, QWidget* padre)
    : QWidget(padre), yaElegido_(yaElegido)
{
    setObjectName(QStringLiteral("EleccionDeFolios"));
    CmbFoliosASeleccionar = new ListaDeAsuntos(false, this);
    CmbFoliosASeleccionar->setObjectName(QStringLiteral("CmbFoliosASeleccionar"));
    // Both totals read "0" until the first cuenta.
    LblTotalDeFolios = etiqueta(QStringLiteral("0"), "LblTotalDeFolios", this);
    LstFoliosSeleccionados = new ListaDeAsuntos(true, this);
    LstFoliosSeleccionados->setObjectName(QStringLiteral("LstFoliosSeleccionados"));
    LblTotalAProcesar = etiqueta(QStringLiteral("0"), "LblTotalAProcesar", this);
    CmdAgregarTodos = boton(QStringLiteral("Agregar Todos >>"), "CmdAgregarTodos", this);
    // In AlClic mode CmdQuitar stays nullptr, so the button loop skips it and only two buttons are
    // laid out.
    if (quitar == Quitar::ConDobleClicOBoton)
        CmdQuitar = boton(QStringLiteral("<< &Quitar"), "CmdQuitar", this);
    CmdQuitarTodos = boton(QStringLiteral("Quitar Todos <<"), "CmdQuitarTodos", this);

    auto* medio = new QVBoxLayout;
    medio->addStretch();
    for (QPushButton* b : {CmdAgregarTodos, CmdQuitar, CmdQuitarTodos})
        if (b)
            medio->addWidget(b);
    medio->addStretch();
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    // Both list columns stretch equally; the middle column keeps only the width its buttons need.
    l->addLayout(conTotal(QStringLiteral("Folios a Seleccionar:"), CmbFoliosASeleccionar, LblTotalDeFolios, this), 1);
    l->addLayout(medio);
    l->addLayout(conTotal(QStringLiteral("Folios Seleccionados:"), LstFoliosSeleccionados, LblTotalAProcesar, this), 1);

    // entradaElegida carries the row of the candidate that was chosen.
    connect(CmbFoliosASeleccionar, &ListaDeAsuntos::entradaElegida, this, &EleccionDeFolios::agrega);
    connect(CmdAgregarTodos, &QPushButton::clicked, this, &EleccionDeFolios::agregaTodos);
    // Only the chosen list is emptied; the candidates stay as they are.
    connect(CmdQuitarTodos, &QPushButton::clicked, this, [this] {
        LstFoliosSeleccionados->clear();
        cuenta();
    });
    if (CmdQuitar) {
        connect(LstFoliosSeleccionados, &QListView::doubleClicked, this,
                [this](const QModelIndex& i) { quita(i.row()); });
        connect(CmdQuitar, &QPushButton::clicked, this,
                [this] { quita(LstFoliosSeleccionados->currentIndex().row()); });
    } else {
        // With no Quitar button, a single choice on a chosen entry removes it.
        connect(LstFoliosSeleccionados, &ListaDeAsuntos::entradaElegida, this, &EleccionDeFolios::quita);
    }
}

void EleccionDeFolios::ponCandidatos(QList<informes::EntradaDeImpresion> candidatos)
{
    CmbFoliosASeleccionar->ponTodas(std::move(candidatos));
    cuenta();
}

void EleccionDeFolios::limpia()
{
    CmbFoliosASeleccionar->clear();
    LstFoliosSeleccionados->clear();
    cuenta();
}

void EleccionDeFolios::agrega(int fila)
{
    // Rejects -1 and rows beyond the list, so a signal with a stale row does nothing.
    if (fila < 0 || fila >= CmbFoliosASeleccionar->count())
        return;
    // The text holds the matter and its marks: equal texts are equal entries.
    const informes::EntradaDeImpresion& e = CmbFoliosASeleccionar->entrada(fila);
    // Duplicates are found by text, not by folio and year. A repeat only shows the screen's
    // message with an OK button and adds nothing.
    if (LstFoliosSeleccionados->contiene(e.texto)) {
        dialogos::mensaje(
            {yaElegido_, QStringLiteral("Tramiq"), dialogos::Icono::Ninguno, dialogos::Botones::Aceptar, {}});
        return;
    }
    LstFoliosSeleccionados->agrega(e);
    cuenta();
}

void EleccionDeFolios::agregaTodos()
{
    // ponTodas replaces the chosen list with every candidate instead of appending, so earlier
    // picks are not doubled. With no candidates, the chosen list is left untouched.
    if (CmbFoliosASeleccionar->count() > 0)
        LstFoliosSeleccionados->ponTodas(CmbFoliosASeleccionar->entradas());
    cuenta();
}

void EleccionDeFolios::quita(int fila)
{
    if (fila < 0 || fila >= LstFoliosSeleccionados->count())
        return;
    LstFoliosSeleccionados->quita(fila);
    cuenta();
}

void EleccionDeFolios::cuenta()
{
    // Both totals are recounted from the lists themselves rather than kept as running counts.
    LblTotalDeFolios->setText(QString::number(CmbFoliosASeleccionar->count()));
    LblTotalAProcesar->setText(QString::number(LstFoliosSeleccionados->count()));
}
