/*
 * Keeps a single agenda dialog per run behind a guarded pointer. instancia builds it under the
 * main window on first use, descarta deletes it, and FoliosSeleccionados reads its work list
 * without building it. Searching fills the candidate list through BuscaFoliosDeAgenda from the
 * chosen user and period. Selecciona adds a mark to the chosen work-list entry, emits FolioElegido
 * and accepts the dialog. Entries travel between EntradaAgenda and list items through elementoDe
 * and entradaDe, with marks counted back from the text.
 */
#include "corrections/FrmFoliosATrabajar.h"

#include "controls/BotonesComunes.h"
#include "controls/ControlesConNombre.h"
#include "controls/EleccionDeFolios.h"
#include "controls/ListaDeAsuntos.h"
#include "controls/MarcoDePeriodo.h"
#include "controls/MarcoDeUsuarios.h"
#include "nucleo/Generales.h"
#include "nucleo/Imagenes.h"
#include "platform/desktop/Reloj.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Generales;
using namespace controlesConNombre;

namespace {

// QPointer goes null when the dialog is destroyed, by descarta or with its parent, and instancia
// then builds a fresh one.
QPointer<FrmFoliosATrabajar> laAgenda;

}  // namespace

FrmFoliosATrabajar& FrmFoliosATrabajar::instancia()
{
    // Parented to the main window, so the agenda is destroyed with it.
    if (!laAgenda)
        laAgenda = new FrmFoliosATrabajar(sesion().VentanaPrincipal);
    return *laAgenda;
}

QList<EntradaAgenda> FrmFoliosATrabajar::FoliosSeleccionados()
{
    QList<EntradaAgenda> entradas;
    // With no agenda, an empty list is returned and none is created.
    if (!laAgenda)
        return entradas;
    const ListaDeAsuntos* lista = laAgenda->folios_->LstFoliosSeleccionados;
    entradas.reserve(lista->count());
    for (const informes::EntradaDeImpresion& e : lista->entradas())
        entradas.append(entradaDe(e));
    return entradas;
}

void FrmFoliosATrabajar::descarta()
{
    // Deleting through a null QPointer does nothing, and the pointer clears itself after a
    // deletion.
    delete laAgenda.data();
}

FrmFoliosATrabajar::FrmFoliosATrabajar(QWidget* padre) : QDialog(padre)
{
    setObjectName(QStringLiteral("FrmFoliosATrabajar"));
    setWindowTitle(QStringLiteral("Agenda de folios a dar seguimiento"));
    // CustomizeWindowHint with only a title hint leaves no close button, so closing goes through
    // Cerrar or Escape, both ending in reject.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto* izquierda = new QVBoxLayout;
    izquierda->addLayout(creaCriterios());
    izquierda->addWidget(creaListas(), 1);
    auto* disposicion = new QHBoxLayout(this);
    disposicion->addLayout(izquierda, 1);
    disposicion->addLayout(creaBotones());
    resize(900, 560);
    conecta();
    Carga();
}

// The title, and whose matters of which days.
QVBoxLayout* FrmFoliosATrabajar::creaCriterios()
{
    auto* titulo = new QLabel(QStringLiteral("Folios a consultar:"), this);
    titulo->setStyleSheet(QStringLiteral("font-weight: bold;"));
    FraAlcanceUsuarios = new MarcoDeUsuarios(this);
    FraAlcanceDias = new MarcoDePeriodo(QStringLiteral("Período"), QStringLiteral("Un rango de fechas"),
                                        MarcoDePeriodo::Forma::RangoEnMedio, this);
    auto* criterios = new QHBoxLayout;
    criterios->addWidget(FraAlcanceUsuarios, 1);
    criterios->addWidget(FraAlcanceDias, 1);
    auto* arriba = new QVBoxLayout;
    arriba->addWidget(titulo);
    arriba->addLayout(criterios);
    return arriba;
}

// The matters found, the buttons that move them and the work list, each list with its total.
EleccionDeFolios* FrmFoliosATrabajar::creaListas()
{
    folios_ = new EleccionDeFolios(EleccionDeFolios::Quitar::ConDobleClicOBoton,
                                   QStringLiteral("El folio ya fue seleccionado"), this);
    folios_->LstFoliosSeleccionados->setToolTip(QStringLiteral("Doble clic quita el folio de la lista."));
    return folios_;
}

// The column of buttons on the right.
QVBoxLayout* FrmFoliosATrabajar::creaBotones()
{
    CmdMostrarFolios = boton(QStringLiteral("&Mostrar Folios"), "CmdMostrarFolios", this);
    CmdLimpiarControles = boton(QStringLiteral("&Limpiar"), "CmdLimpiarControles", this);
    CmdLimpiarControles->setToolTip(QStringLiteral("Limpiar Controles"));
    CmdSeleccionar = new ::CmdSeleccionar(this);
    CmdCerrar = new ::CmdCerrar(this);
    CmdSeleccionar->setAutoDefault(false);
    CmdCerrar->setAutoDefault(false);
    auto* botones = new QVBoxLayout;
    botones->addWidget(CmdMostrarFolios);
    botones->addWidget(CmdLimpiarControles);
    botones->addWidget(CmdSeleccionar);
    botones->addWidget(CmdCerrar);
    botones->addStretch();
    return botones;
}

void FrmFoliosATrabajar::conecta()
{
    // Choosing "today" again takes the clock's date anew, so an agenda left open past midnight
    // searches the new day.
    connect(FraAlcanceDias->OptAlcanceDias_0, &QRadioButton::toggled, this, [this](bool si) {
        if (si)
            TomaElDiaDeHoy();
    });
    connect(CmdMostrarFolios, &QPushButton::clicked, this, &FrmFoliosATrabajar::MuestraFolios);
    connect(CmdLimpiarControles, &QPushButton::clicked, this, &FrmFoliosATrabajar::Limpia);
    connect(CmdSeleccionar, &::CmdSeleccionar::Click, this, &FrmFoliosATrabajar::Selecciona);
    connect(CmdCerrar, &::CmdCerrar::Click, this, &FrmFoliosATrabajar::reject);
}

void FrmFoliosATrabajar::Carga()
{
    imagenes::ponFondo(this, sesion().FondoFormularios);
    TomaElDiaDeHoy();
    CentraFormulario(this);
}

void FrmFoliosATrabajar::TomaElDiaDeHoy()
{
    diaDeHoy_ = reloj::hoy();
}

void FrmFoliosATrabajar::MuestraFolios()
{
    const std::optional<QString> usuario = FraAlcanceUsuarios->usuario();
    // With no user from the user frame, nothing changes.
    if (!usuario)
        return;
    CriteriosAgenda criterios;
    criterios.usuario = *usuario;
    // When the period frame gives no days, desde and hasta keep the values CriteriosAgenda starts
    // with.
    if (const std::optional<DiasElegidos> dias = FraAlcanceDias->dias(diaDeHoy_)) {
        criterios.desde = dias->desde;
        criterios.hasta = dias->hasta;
    }
    QList<EntradaAgenda> entradas;
    try {
        entradas = BuscaFoliosDeAgenda(conexion(), criterios);
    } catch (const db::Error& e) {
        // The lists and the criteria stay as they were, for another try.
        MensajeErrorBD(e, QStringLiteral("No se pudieron buscar los folios con los criterios elegidos."));
        return;
    }
    // The candidate list is replaced only when something was found; an empty result leaves it.
    if (entradas.isEmpty()) {
        MensajeError(QStringLiteral("No existen folios con los criterios seleccionados. ;("));
    } else {
        QList<informes::EntradaDeImpresion> elementos;
        elementos.reserve(entradas.size());
        for (const EntradaAgenda& e : entradas)
            elementos << elementoDe(e);
        folios_->ponCandidatos(std::move(elementos));
    }
    // The criteria are locked after any completed search, empty or not, until Limpia resets them.
    FraAlcanceUsuarios->setEnabled(false);
    FraAlcanceDias->setEnabled(false);
}

void FrmFoliosATrabajar::Limpia()
{
    FraAlcanceUsuarios->reinicia();
    FraAlcanceDias->reinicia();
    TomaElDiaDeHoy();
    folios_->limpia();
}

void FrmFoliosATrabajar::Selecciona()
{
    ListaDeAsuntos* lista = folios_->LstFoliosSeleccionados;
    const QModelIndex elegido = lista->currentIndex();
    // The current row must also be selected, so a focused but unselected entry is refused.
    if (!elegido.isValid() || !lista->selectionModel()->isSelected(elegido)) {
        MensajeError(QStringLiteral("Seleccione un folio de la lista de folios seleccionados. :("));
        return;
    }
    EntradaAgenda e = entradaDe(lista->entrada(elegido.row()));
    // Each hand-over adds one mark: an entry with one " *" is redrawn with two.
    ++e.marcas;
    lista->cambia(elegido.row(), elementoDe(e));
    emit FolioElegido(e.folio, e.anio);
    // Hidden, not closed: AgendaConFolios keeps what the last "Cerrar" left.
    QDialog::done(QDialog::Accepted);
}

void FrmFoliosATrabajar::reject()
{
    // Report screens read this to decide whether to copy the work list: "SI" when it holds at
    // least one entry.
    sesion().AgendaConFolios =
        folios_->LstFoliosSeleccionados->count() > 0 ? QStringLiteral("SI") : QStringLiteral("NO");
    QDialog::reject();
}

informes::EntradaDeImpresion FrmFoliosATrabajar::elementoDe(const EntradaAgenda& e)
{
    return {{e.folio, e.anio}, e.texto()};
}

// The marks are the " *" the text carries after the matter.
EntradaAgenda FrmFoliosATrabajar::entradaDe(const informes::EntradaDeImpresion& elemento)
{
    // Counts " *" occurrences: text ending in " * *" gives 2 marks.
    return {elemento.asunto.folio, elemento.asunto.anio, int(elemento.texto.count(QStringLiteral(" *")))};
}
