#include "corrections/FrmFoliosATrabajar.h"

#include "controls/BotonesComunes.h"
#include "controls/ControlesConNombre.h"
#include "controls/ListaDeAsuntos.h"
#include "controls/MarcoDePeriodo.h"
#include "controls/MarcoDeUsuarios.h"
#include "nucleo/Generales.h"
#include "nucleo/Imagenes.h"
#include "platform/desktop/Reloj.h"
#include "platform/dialogs/Dialogos.h"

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

QPointer<FrmFoliosATrabajar> laAgenda;

}  // namespace

FrmFoliosATrabajar& FrmFoliosATrabajar::instancia()
{
    if (!laAgenda)
        laAgenda = new FrmFoliosATrabajar(sesion().VentanaPrincipal);
    return *laAgenda;
}

QList<EntradaAgenda> FrmFoliosATrabajar::FoliosSeleccionados()
{
    QList<EntradaAgenda> entradas;
    if (!laAgenda)
        return entradas;
    entradas.reserve(laAgenda->LstFoliosSeleccionados->count());
    for (const informes::EntradaDeImpresion& e : laAgenda->LstFoliosSeleccionados->entradas())
        entradas.append(entradaDe(e));
    return entradas;
}

void FrmFoliosATrabajar::descarta()
{
    delete laAgenda.data();
}

FrmFoliosATrabajar::FrmFoliosATrabajar(QWidget* padre) : QDialog(padre)
{
    setObjectName(QStringLiteral("FrmFoliosATrabajar"));
    setWindowTitle(QStringLiteral("Agenda de folios a dar seguimiento"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto* izquierda = new QVBoxLayout;
    izquierda->addLayout(creaCriterios());
    izquierda->addLayout(creaListas(), 1);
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
QHBoxLayout* FrmFoliosATrabajar::creaListas()
{
    CmbFoliosASeleccionar = new ListaDeAsuntos(false, this);
    CmbFoliosASeleccionar->setObjectName(QStringLiteral("CmbFoliosASeleccionar"));
    LblTotalDeFolios = new QLabel(QStringLiteral("0"), this);
    LblTotalDeFolios->setObjectName(QStringLiteral("LblTotalDeFolios"));
    LstFoliosSeleccionados = new ListaDeAsuntos(true, this);
    LstFoliosSeleccionados->setObjectName(QStringLiteral("LstFoliosSeleccionados"));
    LstFoliosSeleccionados->setToolTip(QStringLiteral("Doble clic quita el folio de la lista."));
    LblTotalAProcesar = new QLabel(QStringLiteral("0"), this);
    LblTotalAProcesar->setObjectName(QStringLiteral("LblTotalAProcesar"));
    CmdAgregarTodos = boton(QStringLiteral("Agregar Todos >>"), "CmdAgregarTodos", this);
    CmdQuitar = boton(QStringLiteral("<< &Quitar"), "CmdQuitar", this);
    CmdQuitarTodos = boton(QStringLiteral("Quitar Todos <<"), "CmdQuitarTodos", this);

    auto* encontrados = new QVBoxLayout;
    encontrados->addWidget(new QLabel(QStringLiteral("Folios a Seleccionar:"), this));
    encontrados->addWidget(CmbFoliosASeleccionar, 1);
    auto* totalEncontrados = new QHBoxLayout;
    totalEncontrados->addWidget(new QLabel(QStringLiteral("Total:"), this));
    totalEncontrados->addWidget(LblTotalDeFolios);
    totalEncontrados->addStretch();
    encontrados->addLayout(totalEncontrados);
    auto* medio = new QVBoxLayout;
    medio->addStretch();
    medio->addWidget(CmdAgregarTodos);
    medio->addWidget(CmdQuitar);
    medio->addWidget(CmdQuitarTodos);
    medio->addStretch();
    auto* seleccionados = new QVBoxLayout;
    seleccionados->addWidget(new QLabel(QStringLiteral("Folios Seleccionados:"), this));
    seleccionados->addWidget(LstFoliosSeleccionados, 1);
    auto* totalSeleccionados = new QHBoxLayout;
    totalSeleccionados->addWidget(new QLabel(QStringLiteral("Total:"), this));
    totalSeleccionados->addWidget(LblTotalAProcesar);
    totalSeleccionados->addStretch();
    seleccionados->addLayout(totalSeleccionados);
    auto* listas = new QHBoxLayout;
    listas->addLayout(encontrados, 1);
    listas->addLayout(medio);
    listas->addLayout(seleccionados, 1);
    return listas;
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
    connect(FraAlcanceDias->OptAlcanceDias_0, &QRadioButton::toggled, this, [this](bool si) {
        if (si)
            TomaElDiaDeHoy();
    });
    connect(CmdMostrarFolios, &QPushButton::clicked, this, &FrmFoliosATrabajar::MuestraFolios);
    connect(CmbFoliosASeleccionar, &ListaDeAsuntos::entradaElegida, this, &FrmFoliosATrabajar::Agrega);
    connect(CmdAgregarTodos, &QPushButton::clicked, this, &FrmFoliosATrabajar::AgregaTodos);
    connect(LstFoliosSeleccionados, &QListView::doubleClicked, this, [this](const QModelIndex& i) { Quita(i.row()); });
    connect(CmdQuitar, &QPushButton::clicked, this, [this] { Quita(LstFoliosSeleccionados->currentIndex().row()); });
    connect(CmdQuitarTodos, &QPushButton::clicked, this, &FrmFoliosATrabajar::QuitaTodos);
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
    if (!usuario)
        return;
    CriteriosAgenda criterios;
    criterios.usuario = *usuario;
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
    if (entradas.isEmpty()) {
        MensajeError(QStringLiteral("No existen folios con los criterios seleccionados. ;("));
    } else {
        QList<informes::EntradaDeImpresion> elementos;
        elementos.reserve(entradas.size());
        for (const EntradaAgenda& e : entradas)
            elementos << elementoDe(e);
        CmbFoliosASeleccionar->ponTodas(std::move(elementos));
    }
    FraAlcanceUsuarios->setEnabled(false);
    FraAlcanceDias->setEnabled(false);
    ActualizaTotales();
}

void FrmFoliosATrabajar::Agrega(int fila)
{
    if (fila < 0 || fila >= CmbFoliosASeleccionar->count())
        return;
    // The text holds the matter and its marks: equal texts are equal entries.
    const informes::EntradaDeImpresion& e = CmbFoliosASeleccionar->entrada(fila);
    if (LstFoliosSeleccionados->contiene(e.texto)) {
        dialogos::mensaje({QStringLiteral("El folio ya fue seleccionado"),
                           QStringLiteral("Tramiq"),
                           dialogos::Icono::Ninguno,
                           dialogos::Botones::Aceptar,
                           {}});
        return;
    }
    LstFoliosSeleccionados->agrega(e);
    ActualizaTotales();
}

void FrmFoliosATrabajar::AgregaTodos()
{
    if (CmbFoliosASeleccionar->count() > 0)
        LstFoliosSeleccionados->ponTodas(CmbFoliosASeleccionar->entradas());
    ActualizaTotales();
}

void FrmFoliosATrabajar::Quita(int fila)
{
    if (fila < 0 || fila >= LstFoliosSeleccionados->count())
        return;
    LstFoliosSeleccionados->quita(fila);
    ActualizaTotales();
}

void FrmFoliosATrabajar::QuitaTodos()
{
    LstFoliosSeleccionados->clear();
    ActualizaTotales();
}

void FrmFoliosATrabajar::Limpia()
{
    FraAlcanceUsuarios->reinicia();
    FraAlcanceDias->reinicia();
    TomaElDiaDeHoy();
    CmbFoliosASeleccionar->clear();
    LstFoliosSeleccionados->clear();
    ActualizaTotales();
}

void FrmFoliosATrabajar::Selecciona()
{
    const QModelIndex elegido = LstFoliosSeleccionados->currentIndex();
    if (!elegido.isValid() || !LstFoliosSeleccionados->selectionModel()->isSelected(elegido)) {
        MensajeError(QStringLiteral("Seleccione un folio de la lista de folios seleccionados. :("));
        return;
    }
    EntradaAgenda e = entradaDe(LstFoliosSeleccionados->entrada(elegido.row()));
    ++e.marcas;
    LstFoliosSeleccionados->cambia(elegido.row(), elementoDe(e));
    emit FolioElegido(e.folio, e.anio);
    // Hidden, not closed: AgendaConFolios keeps what the last "Cerrar" left.
    QDialog::done(QDialog::Accepted);
}

void FrmFoliosATrabajar::reject()
{
    sesion().AgendaConFolios = LstFoliosSeleccionados->count() > 0 ? QStringLiteral("SI") : QStringLiteral("NO");
    QDialog::reject();
}

void FrmFoliosATrabajar::ActualizaTotales()
{
    LblTotalDeFolios->setText(QString::number(CmbFoliosASeleccionar->count()));
    LblTotalAProcesar->setText(QString::number(LstFoliosSeleccionados->count()));
}

informes::EntradaDeImpresion FrmFoliosATrabajar::elementoDe(const EntradaAgenda& e)
{
    return {{e.folio, e.anio}, e.texto()};
}

// The marks are the " *" the text carries after the matter.
EntradaAgenda FrmFoliosATrabajar::entradaDe(const informes::EntradaDeImpresion& elemento)
{
    return {elemento.asunto.folio, elemento.asunto.anio, int(elemento.texto.count(QStringLiteral(" *")))};
}
