#include "reports/FrmReportesFrecuentes.h"

#include "controls/BotonesComunes.h"
#include "controls/CmbClaveDescrip.h"
#include "controls/EjecutaReporte.h"
#include "controls/MensajeTemporal.h"
#include "platform/db/Error.h"
#include "platform/desktop/Reloj.h"
#include "controls/ControlesConNombre.h"
#include "startup/Generales.h"
#include "startup/Imagenes.h"
#include "startup/Pantallas.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace informes;
using namespace controlesConNombre;

namespace {

const bool registrada = pantallas::registra(QStringLiteral("MnuReportesFrecuentes"),
                                            [](QWidget* padre) { return new FrmReportesFrecuentes(padre); });

const QString kAreas = QStringLiteral("SELECT CveArea, Nombre FROM Areas ORDER BY Nombre");

}  // namespace

FrmReportesFrecuentes::FrmReportesFrecuentes(QWidget* padre) : QDialog(padre)
{
    setObjectName(QStringLiteral("FrmReportesFrecuentes"));
    setWindowTitle(QStringLiteral("Reportes Frecuentes"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    imagenes::ponFondo(this, Generales::FondoFormularios);

    OptReporte_0 = opcion(QStringLiteral("Folios capturados del día:"), "OptReporte_0", this);
    OptReporte_5 = opcion(QStringLiteral("Resumen de Asuntos por área"), "OptReporte_5", this);
    OptReporte_1 = opcion(QStringLiteral("Asuntos turnados al área:"), "OptReporte_1", this);
    OptReporte_2 = opcion(QStringLiteral("Asuntos turnados al área:"), "OptReporte_2", this);
    DTPDia = fecha("DTPDia", this);
    LblUsuario = etiqueta(QStringLiteral("Usuario:"), "LblUsuario", this);
    const auto lista = [this](const char* nombre) {
        auto* c = new CmbClaveDescrip(this);
        c->setObjectName(QString::fromLatin1(nombre));
        c->setMinimumWidth(260);
        return c;
    };
    CmbUsuario = lista("CmbUsuario");
    CmbArea_0 = lista("CmbArea_0");
    CmbArea_1 = lista("CmbArea_1");
    LblMpio = etiqueta(QStringLiteral("Del Mpio:"), "LblMpio", this);
    CmbMunicipio = lista("CmbMunicipio");

    FraAlcanceDias = new QGroupBox(QStringLiteral("Período de Entrega Física :"), this);
    FraAlcanceDias->setObjectName(QStringLiteral("FraAlcanceDias"));
    OptAlcanceDias_0 = opcion(QStringLiteral("Del día de hoy"), "OptAlcanceDias_0", FraAlcanceDias);
    OptAlcanceDias_1 = opcion(QStringLiteral("Rango de fechas :"), "OptAlcanceDias_1", FraAlcanceDias);
    LblFechaIni = etiqueta(QStringLiteral("Inicial:"), "LblFechaIni", FraAlcanceDias);
    LblFechaFin = etiqueta(QStringLiteral("Final:"), "LblFechaFin", FraAlcanceDias);
    DTPFechaIni = fecha("DTPFechaIni", FraAlcanceDias);
    DTPFechaFin = fecha("DTPFechaFin", FraAlcanceDias);
    auto* gDias = new QGridLayout(FraAlcanceDias);
    gDias->addWidget(OptAlcanceDias_0, 0, 0, 1, 2);
    gDias->addWidget(OptAlcanceDias_1, 0, 2, 1, 2);
    gDias->addWidget(LblFechaIni, 1, 0);
    gDias->addWidget(DTPFechaIni, 1, 1);
    gDias->addWidget(LblFechaFin, 1, 2);
    gDias->addWidget(DTPFechaFin, 1, 3);

    CmdImprimir = new ::CmdImprimir(this);
    CmdCerrar = new ::CmdCerrar(this);
    mensajeTemporal = new MensajeTemporal(this);

    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Seleccione el reporte a imprimir:"), this), 0, 0, 1, 4);
    g->addWidget(OptReporte_0, 1, 0);
    g->addWidget(DTPDia, 1, 1);
    g->addWidget(LblUsuario, 1, 2);
    g->addWidget(CmbUsuario, 1, 3);
    g->addWidget(OptReporte_5, 2, 0, 1, 2);
    g->addWidget(OptReporte_1, 3, 0);
    g->addWidget(CmbArea_0, 3, 1, 1, 3);
    g->addWidget(OptReporte_2, 4, 0);
    g->addWidget(CmbArea_1, 4, 1);
    g->addWidget(LblMpio, 4, 2);
    g->addWidget(CmbMunicipio, 4, 3);
    g->addWidget(FraAlcanceDias, 5, 0, 1, 4);
    g->setColumnStretch(3, 1);
    g->setRowStretch(6, 1);
    auto* botones = new QVBoxLayout;
    botones->addWidget(CmdImprimir);
    botones->addWidget(CmdCerrar);
    botones->addStretch();
    auto* l = new QHBoxLayout(this);
    l->addLayout(g, 1);
    l->addLayout(botones);

    for (QRadioButton* o : {OptReporte_0, OptReporte_1, OptReporte_2, OptReporte_5})
        connect(o, &QRadioButton::toggled, this, [this](bool si) {
            if (si)
                eligeReporte();
        });
    connect(OptAlcanceDias_1, &QRadioButton::toggled, this, &FrmReportesFrecuentes::eligePeriodo);
    connect(CmbUsuario, &CmbClaveDescrip::Click, this, [this] { usuario_ = CmbUsuario->ClaveElegida(); });
    connect(CmdImprimir, &BotonImagen::Click, this, &FrmReportesFrecuentes::Imprime);
    connect(CmdCerrar, &BotonImagen::Click, this, &QDialog::reject);

    DTPDia->setDate(reloj::hoy());
    DTPFechaIni->setDate(reloj::hoy());
    DTPFechaFin->setDate(reloj::hoy());
    CmbUsuario->LLenaCmbDescripClave(QStringLiteral("SELECT CveUsuario, Nombre FROM Usuarios ORDER BY Nombre"));
    OptAlcanceDias_0->setChecked(true);
    OptReporte_0->setChecked(true);
    eligePeriodo();
    adjustSize();
    Generales::CentraFormulario(this);
}

ReporteFrecuente FrmReportesFrecuentes::reporte() const
{
    if (OptReporte_5->isChecked())
        return ReporteFrecuente::ResumenPorArea;
    if (OptReporte_1->isChecked())
        return ReporteFrecuente::AsuntosPorArea;
    if (OptReporte_2->isChecked())
        return ReporteFrecuente::AsuntosPorAreaYMunicipio;
    return ReporteFrecuente::FoliosPorDia;
}

void FrmReportesFrecuentes::eligeReporte()
{
    const ReporteFrecuente r = reporte();
    const bool porDia = r == ReporteFrecuente::FoliosPorDia;
    const bool porArea = r == ReporteFrecuente::AsuntosPorArea;
    const bool porMunicipio = r == ReporteFrecuente::AsuntosPorAreaYMunicipio;
    DTPDia->setVisible(porDia);
    LblUsuario->setVisible(porDia);
    CmbUsuario->setVisible(porDia);
    CmbArea_0->setVisible(porArea);
    FraAlcanceDias->setVisible(porArea);
    CmbArea_1->setVisible(porMunicipio);
    LblMpio->setVisible(porMunicipio);
    CmbMunicipio->setVisible(porMunicipio);
    // Each list is read once per opening, the first time its report is chosen.
    if (porArea && !areasLlenas_) {
        CmbArea_0->LLenaCmbDescripClave(kAreas);
        areasLlenas_ = true;
    }
    if (porMunicipio && !areasYMunicipiosLlenos_) {
        CmbArea_1->LLenaCmbDescripClave(kAreas);
        CmbMunicipio->LLenaCmbDescripClave(QStringLiteral("SELECT CveMunicipio, Nombre FROM Municipios ORDER BY Nombre"));
        areasYMunicipiosLlenos_ = true;
    }
}

void FrmReportesFrecuentes::eligePeriodo()
{
    const bool rango = OptAlcanceDias_1->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{LblFechaIni, LblFechaFin, DTPFechaIni, DTPFechaFin})
        w->setVisible(rango);
}

CriteriosFrecuentes FrmReportesFrecuentes::criterios() const
{
    CriteriosFrecuentes c;
    c.dia = DTPDia->date();
    c.usuario = usuario_;
    if (reporte() == ReporteFrecuente::AsuntosPorArea) {
        c.area = CmbArea_0->ClaveElegida();
        const bool hoy = OptAlcanceDias_0->isChecked();
        c.desde = hoy ? reloj::hoy() : DTPFechaIni->date();
        c.hasta = hoy ? reloj::hoy() : DTPFechaFin->date();
    } else {
        c.area = CmbArea_1->ClaveElegida();
        c.municipio = CmbMunicipio->ClaveElegida();
    }
    return c;
}

void FrmReportesFrecuentes::Imprime()
{
    const CorridaFrecuente corrida = corridaFrecuente(reporte(), criterios());
    EjecutaReporte(corrida.archivo, corrida.seleccion, mensajeTemporal);
}
