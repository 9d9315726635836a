#include "corrections/FrmFoliosATrabajar.h"

#include "controls/BotonesComunes.h"
#include "controls/ControlesConNombre.h"
#include "controls/MarcoDePeriodo.h"
#include "controls/MarcoDeUsuarios.h"
#include "nucleo/Generales.h"
#include "nucleo/Imagenes.h"
#include "platform/desktop/Reloj.h"
#include "platform/dialogs/Dialogos.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Generales;
using namespace controlesConNombre;

namespace {

QPointer<FrmFoliosATrabajar> laAgenda;

enum Dato { DatoFolio = Qt::UserRole, DatoAnio, DatoMarcas };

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
    for (int i = 0; i < laAgenda->LstFoliosSeleccionados->count(); ++i)
        entradas.append(entradaDe(laAgenda->LstFoliosSeleccionados->item(i)));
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

    auto* titulo = new QLabel(QStringLiteral("Folios a consultar:"), this);
    titulo->setStyleSheet(QStringLiteral("font-weight: bold;"));

    FraAlcanceUsuarios = new MarcoDeUsuarios(this);
    FraAlcanceDias = new MarcoDePeriodo(QStringLiteral("Período"), QStringLiteral("Un rango de fechas"),
                                        MarcoDePeriodo::Forma::RangoEnMedio, this);

    CmbFoliosASeleccionar = new QListWidget(this);
    CmbFoliosASeleccionar->setObjectName(QStringLiteral("CmbFoliosASeleccionar"));
    LblTotalDeFolios = new QLabel(QStringLiteral("0"), this);
    LblTotalDeFolios->setObjectName(QStringLiteral("LblTotalDeFolios"));
    LstFoliosSeleccionados = new QListWidget(this);
    LstFoliosSeleccionados->setObjectName(QStringLiteral("LstFoliosSeleccionados"));
    LstFoliosSeleccionados->setSortingEnabled(true);
    LstFoliosSeleccionados->setToolTip(QStringLiteral("Doble clic quita el folio de la lista."));
    LblTotalAProcesar = new QLabel(QStringLiteral("0"), this);
    LblTotalAProcesar->setObjectName(QStringLiteral("LblTotalAProcesar"));

    CmdAgregarTodos = boton(QStringLiteral("Agregar Todos >>"), "CmdAgregarTodos", this);
    CmdQuitar = boton(QStringLiteral("<< &Quitar"), "CmdQuitar", this);
    CmdQuitarTodos = boton(QStringLiteral("Quitar Todos <<"), "CmdQuitarTodos", this);
    CmdMostrarFolios = boton(QStringLiteral("&Mostrar Folios"), "CmdMostrarFolios", this);
    CmdLimpiarControles = boton(QStringLiteral("&Limpiar"), "CmdLimpiarControles", this);
    CmdLimpiarControles->setToolTip(QStringLiteral("Limpiar Controles"));
    CmdSeleccionar = new ::CmdSeleccionar(this);
    CmdCerrar = new ::CmdCerrar(this);
    CmdSeleccionar->setAutoDefault(false);
    CmdCerrar->setAutoDefault(false);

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

    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(titulo);
    auto* criterios = new QHBoxLayout;
    criterios->addWidget(FraAlcanceUsuarios, 1);
    criterios->addWidget(FraAlcanceDias, 1);
    izquierda->addLayout(criterios);
    izquierda->addLayout(listas, 1);
    auto* botones = new QVBoxLayout;
    botones->addWidget(CmdMostrarFolios);
    botones->addWidget(CmdLimpiarControles);
    botones->addWidget(CmdSeleccionar);
    botones->addWidget(CmdCerrar);
    botones->addStretch();
    auto* disposicion = new QHBoxLayout(this);
    disposicion->addLayout(izquierda, 1);
    disposicion->addLayout(botones);
    resize(900, 560);

    connect(FraAlcanceDias->OptAlcanceDias_0, &QRadioButton::toggled, this, [this](bool si) {
        if (si)
            TomaElDiaDeHoy();
    });
    connect(CmdMostrarFolios, &QPushButton::clicked, this, &FrmFoliosATrabajar::MuestraFolios);
    connect(CmbFoliosASeleccionar, &QListWidget::itemClicked, this, &FrmFoliosATrabajar::Agrega);
    connect(CmdAgregarTodos, &QPushButton::clicked, this, &FrmFoliosATrabajar::AgregaTodos);
    connect(LstFoliosSeleccionados, &QListWidget::itemDoubleClicked, this, &FrmFoliosATrabajar::Quita);
    connect(CmdQuitar, &QPushButton::clicked, this, [this] { Quita(LstFoliosSeleccionados->currentItem()); });
    connect(CmdQuitarTodos, &QPushButton::clicked, this, &FrmFoliosATrabajar::QuitaTodos);
    connect(CmdLimpiarControles, &QPushButton::clicked, this, &FrmFoliosATrabajar::Limpia);
    connect(CmdSeleccionar, &::CmdSeleccionar::Click, this, &FrmFoliosATrabajar::Selecciona);
    connect(CmdCerrar, &::CmdCerrar::Click, this, &FrmFoliosATrabajar::reject);

    Carga();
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
    const QList<EntradaAgenda> entradas = BuscaFoliosDeAgenda(conexion(), criterios);
    if (entradas.isEmpty()) {
        MensajeError(QStringLiteral("No existen folios con los criterios seleccionados. ;("));
    } else {
        CmbFoliosASeleccionar->clear();
        for (const EntradaAgenda& e : entradas)
            CmbFoliosASeleccionar->addItem(nuevoElemento(e));
    }
    FraAlcanceUsuarios->setEnabled(false);
    FraAlcanceDias->setEnabled(false);
    ActualizaTotales();
}

void FrmFoliosATrabajar::Agrega(QListWidgetItem* elemento)
{
    if (!elemento)
        return;
    const EntradaAgenda e = entradaDe(elemento);
    for (int i = 0; i < LstFoliosSeleccionados->count(); ++i)
        if (entradaDe(LstFoliosSeleccionados->item(i)) == e) {
            dialogos::mensaje({QStringLiteral("El folio ya fue seleccionado"), QStringLiteral("Tramiq"),
                               dialogos::Icono::Ninguno, dialogos::Botones::Aceptar, {}});
            return;
        }
    LstFoliosSeleccionados->addItem(nuevoElemento(e));
    ActualizaTotales();
}

void FrmFoliosATrabajar::AgregaTodos()
{
    if (CmbFoliosASeleccionar->count() > 0) {
        LstFoliosSeleccionados->clear();
        for (int i = 0; i < CmbFoliosASeleccionar->count(); ++i)
            LstFoliosSeleccionados->addItem(nuevoElemento(entradaDe(CmbFoliosASeleccionar->item(i))));
    }
    ActualizaTotales();
}

void FrmFoliosATrabajar::Quita(QListWidgetItem* elemento)
{
    if (!elemento)
        return;
    delete LstFoliosSeleccionados->takeItem(LstFoliosSeleccionados->row(elemento));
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
    QListWidgetItem* elegido = LstFoliosSeleccionados->currentItem();
    if (!elegido || !elegido->isSelected()) {
        MensajeError(QStringLiteral("Seleccione un folio de la lista de folios seleccionados. :("));
        return;
    }
    EntradaAgenda e = entradaDe(elegido);
    ++e.marcas;
    elegido->setText(e.texto());
    elegido->setData(DatoMarcas, e.marcas);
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

QListWidgetItem* FrmFoliosATrabajar::nuevoElemento(const EntradaAgenda& e) const
{
    auto* elemento = new QListWidgetItem(e.texto());
    elemento->setData(DatoFolio, e.folio);
    elemento->setData(DatoAnio, e.anio);
    elemento->setData(DatoMarcas, e.marcas);
    return elemento;
}

EntradaAgenda FrmFoliosATrabajar::entradaDe(const QListWidgetItem* elemento)
{
    return {elemento->data(DatoFolio).toString(), elemento->data(DatoAnio).toString(),
            elemento->data(DatoMarcas).toInt()};
}
