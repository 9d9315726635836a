#include "corrections/FrmFoliosATrabajar.h"

#include "controls/BotonesComunes.h"
#include "controls/CmbClaveDescrip.h"
#include "controls/ControlesConNombre.h"
#include "platform/desktop/Reloj.h"
#include "platform/dialogs/Dialogos.h"
#include "startup/Generales.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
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
        laAgenda = new FrmFoliosATrabajar(VentanaPrincipal);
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

    FraAlcanceUsuarios = new QGroupBox(QStringLiteral("Alcance de usuarios"), this);
    FraAlcanceUsuarios->setObjectName(QStringLiteral("FraAlcanceUsuarios"));
    OptalcanceUsuarios_0 = opcion(QStringLiteral("Del usuario que capturó el asunto"), "OptalcanceUsuarios_0",
                                  FraAlcanceUsuarios);
    OptalcanceUsuarios_1 = opcion(QStringLiteral("De todos los usuarios"), "OptalcanceUsuarios_1", FraAlcanceUsuarios);
    CmbUsuario = new CmbClaveDescrip(FraAlcanceUsuarios);
    CmbUsuario->setObjectName(QStringLiteral("CmbUsuario"));
    auto* gUsuarios = new QGridLayout(FraAlcanceUsuarios);
    gUsuarios->addWidget(OptalcanceUsuarios_0, 0, 0, 1, 2);
    gUsuarios->addWidget(OptalcanceUsuarios_1, 1, 0, 1, 2);
    gUsuarios->addWidget(new QLabel(QStringLiteral("Usuario:"), FraAlcanceUsuarios), 2, 0);
    gUsuarios->addWidget(CmbUsuario, 2, 1);

    FraAlcanceDias = new QGroupBox(QStringLiteral("Período"), this);
    FraAlcanceDias->setObjectName(QStringLiteral("FraAlcanceDias"));
    OptAlcanceDias_0 = opcion(QStringLiteral("Del día de hoy"), "OptAlcanceDias_0", FraAlcanceDias);
    OptAlcanceDias_1 = opcion(QStringLiteral("Un rango de fechas"), "OptAlcanceDias_1", FraAlcanceDias);
    OptAlcanceDias_2 = opcion(QStringLiteral("Desde el 19 de Abril 2005 (Inicio)"), "OptAlcanceDias_2", FraAlcanceDias);
    LblFechaIni = new QLabel(QStringLiteral("Inicial:"), FraAlcanceDias);
    LblFechaIni->setObjectName(QStringLiteral("LblFechaIni"));
    LblFechaFin = new QLabel(QStringLiteral("Final:"), FraAlcanceDias);
    LblFechaFin->setObjectName(QStringLiteral("LblFechaFin"));
    DTPFechaIni = fecha("DTPFechaIni", FraAlcanceDias);
    DTPFechaFin = fecha("DTPFechaFin", FraAlcanceDias);
    auto* gDias = new QGridLayout(FraAlcanceDias);
    gDias->addWidget(OptAlcanceDias_0, 0, 0, 1, 4);
    gDias->addWidget(OptAlcanceDias_1, 1, 0, 1, 4);
    gDias->addWidget(LblFechaIni, 2, 0);
    gDias->addWidget(DTPFechaIni, 2, 1);
    gDias->addWidget(LblFechaFin, 2, 2);
    gDias->addWidget(DTPFechaFin, 2, 3);
    gDias->addWidget(OptAlcanceDias_2, 3, 0, 1, 4);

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
    CmdSeleccionar_ = new CmdSeleccionar(this);
    CmdCerrar_ = new CmdCerrar(this);
    CmdSeleccionar_->setAutoDefault(false);
    CmdCerrar_->setAutoDefault(false);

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
    botones->addWidget(CmdSeleccionar_);
    botones->addWidget(CmdCerrar_);
    botones->addStretch();
    auto* disposicion = new QHBoxLayout(this);
    disposicion->addLayout(izquierda, 1);
    disposicion->addLayout(botones);
    resize(900, 560);

    connect(OptalcanceUsuarios_0, &QRadioButton::toggled, this, [this](bool si) { if (si) EligeAlcanceUsuarios(); });
    connect(OptalcanceUsuarios_1, &QRadioButton::toggled, this, [this](bool si) { if (si) EligeAlcanceUsuarios(); });
    for (QRadioButton* o : {OptAlcanceDias_0, OptAlcanceDias_1, OptAlcanceDias_2})
        connect(o, &QRadioButton::toggled, this, [this](bool si) { if (si) EligeAlcanceDias(); });
    connect(CmdMostrarFolios, &QPushButton::clicked, this, &FrmFoliosATrabajar::MuestraFolios);
    connect(CmbFoliosASeleccionar, &QListWidget::itemClicked, this, &FrmFoliosATrabajar::Agrega);
    connect(CmdAgregarTodos, &QPushButton::clicked, this, &FrmFoliosATrabajar::AgregaTodos);
    connect(LstFoliosSeleccionados, &QListWidget::itemDoubleClicked, this, &FrmFoliosATrabajar::Quita);
    connect(CmdQuitar, &QPushButton::clicked, this, [this] { Quita(LstFoliosSeleccionados->currentItem()); });
    connect(CmdQuitarTodos, &QPushButton::clicked, this, &FrmFoliosATrabajar::QuitaTodos);
    connect(CmdLimpiarControles, &QPushButton::clicked, this, &FrmFoliosATrabajar::Limpia);
    connect(CmdSeleccionar_, &CmdSeleccionar::Click, this, &FrmFoliosATrabajar::Selecciona);
    connect(CmdCerrar_, &CmdCerrar::Click, this, &FrmFoliosATrabajar::reject);

    Carga();
}

void FrmFoliosATrabajar::Carga()
{
    if (!FondoFormularios.isNull()) {
        QPalette p = palette();
        p.setBrush(QPalette::Window, QBrush(FondoFormularios));
        setPalette(p);
    }
    CmbUsuario->LLenaCmbDescripClave(QStringLiteral("SELECT CveUsuario, Nombre FROM Usuarios ORDER BY Nombre"));
    DTPFechaIni->setDate(reloj::hoy());
    DTPFechaFin->setDate(reloj::hoy());
    OptalcanceUsuarios_0->setChecked(true);
    OptAlcanceDias_0->setChecked(true);
    CentraFormulario(this);
}

void FrmFoliosATrabajar::EligeAlcanceUsuarios()
{
    CmbUsuario->setEnabled(OptalcanceUsuarios_0->isChecked());
}

void FrmFoliosATrabajar::EligeAlcanceDias()
{
    if (OptAlcanceDias_0->isChecked())
        diaDeHoy_ = reloj::hoy();
    const bool rango = OptAlcanceDias_1->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{LblFechaIni, LblFechaFin, DTPFechaIni, DTPFechaFin})
        w->setVisible(rango);
}

void FrmFoliosATrabajar::MuestraFolios()
{
    CriteriosAgenda criterios;
    if (OptalcanceUsuarios_0->isChecked()) {
        // Only a user chosen from the list counts; typed text is no user.
        criterios.usuario = CmbUsuario->ClaveElegida();
        if (criterios.usuario.isEmpty()) {
            MensajeError(QStringLiteral("Es necesario seleccionar un usuario. :("));
            CmbUsuario->setFocus();
            return;
        }
    }
    if (OptAlcanceDias_0->isChecked()) {
        criterios.desde = diaDeHoy_;
        criterios.hasta = diaDeHoy_;
    } else if (OptAlcanceDias_1->isChecked()) {
        criterios.desde = DTPFechaIni->date();
        criterios.hasta = DTPFechaFin->date();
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
    OptalcanceUsuarios_0->setChecked(true);
    EligeAlcanceUsuarios();
    OptAlcanceDias_0->setChecked(true);
    EligeAlcanceDias();
    FraAlcanceUsuarios->setEnabled(true);
    FraAlcanceDias->setEnabled(true);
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
    AgendaConFolios = LstFoliosSeleccionados->count() > 0 ? QStringLiteral("SI") : QStringLiteral("NO");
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
