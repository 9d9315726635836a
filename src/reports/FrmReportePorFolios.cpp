#include "reports/FrmReportePorFolios.h"

#include "controls/BotonesComunes.h"
#include "controls/CmbClaveDescrip.h"
#include "controls/EjecutaReporte.h"
#include "controls/MensajeTemporal.h"
#include "controls/TextoFechas.h"
#include "platform/db/Error.h"
#include "platform/desktop/Reloj.h"
#include "platform/dialogs/Dialogos.h"
#include "controls/ControlesConNombre.h"
#include "startup/Generales.h"
#include "startup/Imagenes.h"
#include "startup/Pantallas.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace informes;
using namespace controlesConNombre;

namespace {

const bool registrada = pantallas::registra(QStringLiteral("MnuRepPorFolios"),
                                            [](QWidget* padre) { return new FrmReportePorFolios(padre); });

enum Dato { DatoFolio = Qt::UserRole, DatoAnio };

}  // namespace

FrmReportePorFolios::FrmReportePorFolios(QWidget* padre) : QDialog(padre)
{
    setObjectName(QStringLiteral("FrmReportePorFolios"));
    setWindowTitle(QStringLiteral("Reporte Por Folios"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    imagenes::ponFondo(this, Generales::FondoFormularios);

    FraAlcanceUsuarios = new QGroupBox(QStringLiteral("Alcance de usuarios"), this);
    FraAlcanceUsuarios->setObjectName(QStringLiteral("FraAlcanceUsuarios"));
    OptalcanceUsuarios_0 = opcion(QStringLiteral("Del usuario que capturó el asunto"), "OptalcanceUsuarios_0", FraAlcanceUsuarios);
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
    LblFechaIni = etiqueta(QStringLiteral("Inicial:"), "LblFechaIni", FraAlcanceDias);
    LblFechaFin = etiqueta(QStringLiteral("Final:"), "LblFechaFin", FraAlcanceDias);
    DTPFechaIni = fecha("DTPFechaIni", FraAlcanceDias);
    DTPFechaFin = fecha("DTPFechaFin", FraAlcanceDias);
    auto* gDias = new QGridLayout(FraAlcanceDias);
    gDias->addWidget(OptAlcanceDias_0, 0, 0, 1, 4);
    gDias->addWidget(OptAlcanceDias_1, 1, 0, 1, 4);
    gDias->addWidget(OptAlcanceDias_2, 2, 0, 1, 4);
    gDias->addWidget(LblFechaIni, 3, 0);
    gDias->addWidget(DTPFechaIni, 3, 1);
    gDias->addWidget(LblFechaFin, 3, 2);
    gDias->addWidget(DTPFechaFin, 3, 3);

    CmbFoliosASeleccionar = new QListWidget(this);
    CmbFoliosASeleccionar->setObjectName(QStringLiteral("CmbFoliosASeleccionar"));
    CmbFoliosASeleccionar->setToolTip(QStringLiteral("Haga clic para agregar el folio"));
    LblTotalDeFolios = etiqueta(QStringLiteral("0"), "LblTotalDeFolios", this);
    LstFoliosSeleccionados = new QListWidget(this);
    LstFoliosSeleccionados->setObjectName(QStringLiteral("LstFoliosSeleccionados"));
    LstFoliosSeleccionados->setSortingEnabled(true);
    LstFoliosSeleccionados->setToolTip(QStringLiteral("Haga clic para quitar el folio"));
    LblTotalAProcesar = etiqueta(QStringLiteral("0"), "LblTotalAProcesar", this);
    CmdAgregarTodos = boton(QStringLiteral("Agregar Todos >>"), "CmdAgregarTodos", this);
    CmdQuitarTodos = boton(QStringLiteral("Quitar Todos <<"), "CmdQuitarTodos", this);

    FraReporte = new QGroupBox(QStringLiteral("Seleccione el reporte a generar"), this);
    FraReporte->setObjectName(QStringLiteral("FraReporte"));
    OptRepDeFoliosCapturados = opcion(QStringLiteral("Generar reporte de folios capturados"), "OptRepDeFoliosCapturados", FraReporte);
    OptRepDeFoliosTurnados = opcion(QStringLiteral("Generar reporte de folios turnados"), "OptRepDeFoliosTurnados", FraReporte);
    auto* vReporte = new QVBoxLayout(FraReporte);
    vReporte->addWidget(OptRepDeFoliosCapturados);
    vReporte->addWidget(OptRepDeFoliosTurnados);

    CmdMostrarFolios = boton(QStringLiteral("&Mostrar Folios"), "CmdMostrarFolios", this);
    CmdLimpiarControles = boton(QStringLiteral("&Limpiar"), "CmdLimpiarControles", this);
    CmdLimpiarControles->setToolTip(QStringLiteral("Limpiar Controles"));
    CmdImprimir = new ::CmdImprimir(this);
    CmdCerrar = new ::CmdCerrar(this);
    mensajeTemporal = new MensajeTemporal(this);

    auto* criterios = new QVBoxLayout;
    criterios->addWidget(new QLabel(QStringLiteral("Folios a consultar:"), this));
    criterios->addWidget(FraAlcanceUsuarios);
    criterios->addWidget(FraAlcanceDias);
    criterios->addWidget(FraReporte);
    criterios->addStretch();
    auto* listas = new QGridLayout;
    listas->addWidget(new QLabel(QStringLiteral("Folios a Seleccionar:"), this), 0, 0, 1, 2);
    listas->addWidget(new QLabel(QStringLiteral("Folios Seleccionados:"), this), 0, 2, 1, 2);
    listas->addWidget(CmbFoliosASeleccionar, 1, 0, 1, 2);
    listas->addWidget(LstFoliosSeleccionados, 1, 2, 1, 2);
    listas->addWidget(new QLabel(QStringLiteral("Total:"), this), 2, 0, Qt::AlignRight);
    listas->addWidget(LblTotalDeFolios, 2, 1);
    listas->addWidget(new QLabel(QStringLiteral("Total:"), this), 2, 2, Qt::AlignRight);
    listas->addWidget(LblTotalAProcesar, 2, 3);
    listas->addWidget(CmdAgregarTodos, 3, 0, 1, 2);
    listas->addWidget(CmdQuitarTodos, 3, 2, 1, 2);
    auto* cuerpo = new QHBoxLayout;
    cuerpo->addLayout(criterios);
    cuerpo->addLayout(listas, 1);
    auto* botones = new QHBoxLayout;
    botones->addWidget(CmdMostrarFolios);
    botones->addWidget(CmdLimpiarControles);
    botones->addStretch();
    botones->addWidget(CmdImprimir);
    botones->addWidget(CmdCerrar);
    auto* l = new QVBoxLayout(this);
    l->addLayout(cuerpo, 1);
    l->addLayout(botones);
    resize(760, 520);

    connect(OptalcanceUsuarios_0, &QRadioButton::toggled, this, [this](bool si) { CmbUsuario->setEnabled(si); });
    connect(OptAlcanceDias_0, &QRadioButton::toggled, this, &FrmReportePorFolios::eligeAlcanceDias);
    connect(OptAlcanceDias_1, &QRadioButton::toggled, this, &FrmReportePorFolios::eligeAlcanceDias);
    connect(OptAlcanceDias_2, &QRadioButton::toggled, this, &FrmReportePorFolios::eligeAlcanceDias);
    connect(CmbFoliosASeleccionar, &QListWidget::itemClicked, this, &FrmReportePorFolios::agrega);
    connect(LstFoliosSeleccionados, &QListWidget::itemClicked, this, &FrmReportePorFolios::quita);
    connect(CmdAgregarTodos, &QPushButton::clicked, this, &FrmReportePorFolios::agregaTodos);
    connect(CmdQuitarTodos, &QPushButton::clicked, this, [this] {
        LstFoliosSeleccionados->clear();
        cuenta();
    });
    connect(CmdMostrarFolios, &QPushButton::clicked, this, &FrmReportePorFolios::MostrarFolios);
    connect(CmdLimpiarControles, &QPushButton::clicked, this, &FrmReportePorFolios::Limpia);
    connect(CmdImprimir, &BotonImagen::Click, this, &FrmReportePorFolios::Imprime);
    connect(CmdCerrar, &BotonImagen::Click, this, &QDialog::reject);

    CmbUsuario->LLenaCmbDescripClave(QStringLiteral("SELECT CveUsuario, Nombre FROM Usuarios ORDER BY Nombre"));
    DTPFechaIni->setDate(reloj::hoy());
    DTPFechaFin->setDate(reloj::hoy());
    Limpia();
    Generales::CentraFormulario(this);
}

ReporteDeFolios FrmReportePorFolios::tipo() const
{
    return OptRepDeFoliosTurnados->isChecked() ? ReporteDeFolios::Turnados : ReporteDeFolios::Capturados;
}

void FrmReportePorFolios::eligeAlcanceDias()
{
    const bool rango = OptAlcanceDias_1->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{LblFechaIni, LblFechaFin, DTPFechaIni, DTPFechaFin})
        w->setVisible(rango);
}

void FrmReportePorFolios::Limpia()
{
    OptalcanceUsuarios_0->setChecked(true);
    CmbUsuario->setEnabled(true);
    OptAlcanceDias_0->setChecked(true);
    eligeAlcanceDias();
    FraAlcanceDias->setEnabled(true);
    FraAlcanceUsuarios->setEnabled(true);
    CmbFoliosASeleccionar->clear();
    LstFoliosSeleccionados->clear();
    OptRepDeFoliosCapturados->setChecked(true);
    criterios_ = {};
    cuenta();
}

void FrmReportePorFolios::MostrarFolios()
{
    CriteriosDeFolios criterios;
    textoUsuario_ = QStringLiteral("Todos los usuarios");
    if (OptalcanceUsuarios_0->isChecked()) {
        criterios.usuario = CmbUsuario->ClaveElegida();
        if (criterios.usuario.isEmpty()) {
            Generales::MensajeError(QStringLiteral("Es necesario seleccionar un usuario. :("));
            CmbUsuario->setFocus();
            return;
        }
        textoUsuario_ = CmbUsuario->Text();
    }
    if (OptAlcanceDias_0->isChecked()) {
        criterios.periodo = periodoDeDias(reloj::hoy(), reloj::hoy());
        textoPeriodo_ = QStringLiteral("el día ") + textoFechas::corta(QDateTime(reloj::hoy(), QTime(0, 0)));
    } else if (OptAlcanceDias_1->isChecked()) {
        criterios.periodo = periodoDeDias(DTPFechaIni->date(), DTPFechaFin->date());
        textoPeriodo_ = QStringLiteral("del ") + textoFechas::corta(QDateTime(DTPFechaIni->date(), QTime(0, 0))) +
                        QStringLiteral(" al ") + textoFechas::corta(QDateTime(DTPFechaFin->date(), QTime(0, 0)));
    } else {
        textoPeriodo_ = QStringLiteral("desde el inicio");
    }

    db::Recordset rs;
    try {
        const Consulta c = consultaDeCandidatos(tipo(), criterios);
        rs = Generales::conexion().consulta(c.sql, c.valores);
    } catch (const db::Error& e) {
        Generales::MensajeErrorBD(e);
        return;
    }
    criterios_ = criterios;
    if (rs.vacio()) {
        Generales::MensajeError(QStringLiteral("No existen folios con los criterios seleccionados. ;("));
    } else {
        CmbFoliosASeleccionar->clear();
        for (const QVariantList& fila : rs.filas()) {
            const QString folio = fila.value(0).toString();
            const QString anio = fila.value(1).toString();
            auto* e = new QListWidgetItem(folio + QLatin1Char('/') + anio, CmbFoliosASeleccionar);
            e->setData(DatoFolio, folio);
            e->setData(DatoAnio, anio);
        }
    }
    FraAlcanceUsuarios->setEnabled(false);
    FraAlcanceDias->setEnabled(false);
    cuenta();
}

void FrmReportePorFolios::agrega(QListWidgetItem* candidato)
{
    if (!LstFoliosSeleccionados->findItems(candidato->text(), Qt::MatchExactly).isEmpty()) {
        dialogos::mensaje({QStringLiteral("El folio ya fue seleccionado, verifique. ;)"), QStringLiteral("Tramiq"),
                           dialogos::Icono::Ninguno, dialogos::Botones::Aceptar, {}});
        return;
    }
    LstFoliosSeleccionados->addItem(candidato->clone());
    cuenta();
}

void FrmReportePorFolios::agregaTodos()
{
    if (CmbFoliosASeleccionar->count() > 0) {
        LstFoliosSeleccionados->clear();
        for (int i = 0; i < CmbFoliosASeleccionar->count(); ++i)
            LstFoliosSeleccionados->addItem(CmbFoliosASeleccionar->item(i)->clone());
    }
    cuenta();
}

void FrmReportePorFolios::quita(QListWidgetItem* elegido)
{
    delete elegido;
    cuenta();
}

void FrmReportePorFolios::cuenta()
{
    LblTotalDeFolios->setText(QString::number(CmbFoliosASeleccionar->count()));
    LblTotalAProcesar->setText(QString::number(LstFoliosSeleccionados->count()));
}

void FrmReportePorFolios::Imprime()
{
    if (LstFoliosSeleccionados->count() == 0) {
        Generales::MensajeError(QStringLiteral("Es necesario seleccionar al menos un folio. :("));
        return;
    }
    QList<FolioAnio> elegidos;
    for (int i = 0; i < LstFoliosSeleccionados->count(); ++i) {
        const QListWidgetItem* e = LstFoliosSeleccionados->item(i);
        elegidos << FolioAnio{e->data(DatoFolio).toString(), e->data(DatoAnio).toString()};
    }
    const Consulta c = consultaDelReporte(tipo(), criterios_, elegidos);
    EjecutaReporte(archivoDeReporte(tipo()), {{textoUsuario_, textoPeriodo_}, c.sql, c.valores}, mensajeTemporal);
}
