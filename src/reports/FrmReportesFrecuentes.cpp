/*
 * A criteria screen offering four reports through radio options, each showing only its own inputs.
 * eligeReporte, run whenever an option turns on, shows the matching row of inputs and fills the
 * area and municipality lists the first time their report is chosen. reporte() maps the checked
 * option to a ReporteFrecuente, criterios() gathers the inputs, and Imprime asks corridaFrecuente
 * for the report file and selection to run. The chosen user is kept in usuario_ and changes only
 * when the user list is clicked.
 */
#include "reports/FrmReportesFrecuentes.h"

#include "controls/CmbClaveDescrip.h"
#include "controls/ControlesConNombre.h"
#include "controls/EjecutaReporte.h"
#include "controls/MarcoDePeriodo.h"
#include "nucleo/Pantallas.h"
#include "platform/db/Dialect.h"
#include "platform/desktop/Reloj.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>

using namespace informes;
using namespace controlesConNombre;

namespace {

const bool registrada = pantallas::registra(QStringLiteral("MnuReportesFrecuentes"),
                                            [](QWidget* padre) { return new FrmReportesFrecuentes(padre); });

// One query shared by both area lists, with the dialect suffix from enEspanol appended after ORDER
// BY Nombre.
const QString kAreas = QStringLiteral("SELECT CveArea, Nombre FROM Areas ORDER BY Nombre") + db::dialect::enEspanol();

}  // namespace

FrmReportesFrecuentes::FrmReportesFrecuentes(QWidget* padre)
    : PantallaDeCriterios(QStringLiteral("FrmReportesFrecuentes"), QStringLiteral("Reportes Frecuentes"), padre)
{
    OptReporte_0 = opcion(QStringLiteral("Folios capturados del día:"), "OptReporte_0", this);
    OptReporte_5 = opcion(QStringLiteral("Resumen de Asuntos por área"), "OptReporte_5", this);
    OptReporte_1 = opcion(QStringLiteral("Asuntos turnados al área:"), "OptReporte_1", this);
    // Options 1 and 2 carry the same label; their rows tell them apart, the first taking one area
    // and the second an area and a municipality.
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

    FraAlcanceDias = new MarcoDePeriodo(QStringLiteral("Período de Entrega Física :"),
                                        QStringLiteral("Rango de fechas :"), MarcoDePeriodo::Forma::EnRenglon, this);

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
    colocaCriterios(g);

    // Only the option turning on runs eligeReporte, so a switch between reports updates the screen
    // once and not twice.
    for (QRadioButton* o : {OptReporte_0, OptReporte_1, OptReporte_2, OptReporte_5})
        connect(o, &QRadioButton::toggled, this, [this](bool si) {
            if (si)
                eligeReporte();
        });
    // usuario_ stays empty until the user list is clicked.
    connect(CmbUsuario, &CmbClaveDescrip::Click, this, [this] { usuario_ = CmbUsuario->ClaveElegida(); });

    DTPDia->setDate(reloj::hoy());
    CmbUsuario->LLenaCmbDescripClave(QStringLiteral("SELECT CveUsuario, Nombre FROM Usuarios ORDER BY Nombre") +
                                     db::dialect::enEspanol());
    // Checking the option after the connections fires eligeReporte, which hides the inputs of the
    // other three reports.
    OptReporte_0->setChecked(true);
    ajustaYCentra();
}

ReporteFrecuente FrmReportesFrecuentes::reporte() const
{
    // The checks run in this order; with no option checked the result is FoliosPorDia.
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
        CmbMunicipio->LLenaCmbDescripClave(
            QStringLiteral("SELECT CveMunicipio, Nombre FROM Municipios ORDER BY Nombre") + db::dialect::enEspanol());
        areasYMunicipiosLlenos_ = true;
    }
}

CriteriosFrecuentes FrmReportesFrecuentes::criterios() const
{
    CriteriosFrecuentes c;
    c.dia = DTPDia->date();
    c.usuario = usuario_;
    // Every report other than AsuntosPorArea takes the area and municipality of the fourth row,
    // whether or not those lists were filled; dia and usuario are set for all.
    if (reporte() == ReporteFrecuente::AsuntosPorArea) {
        c.area = CmbArea_0->ClaveElegida();
        // Today is read at each call, unlike the delegation screen, which fixes it at opening.
        const DiasElegidos dias = *FraAlcanceDias->dias(reloj::hoy());
        c.desde = dias.desde;
        c.hasta = dias.hasta;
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
