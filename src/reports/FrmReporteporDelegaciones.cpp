#include "reports/FrmReporteporDelegaciones.h"

#include "controls/BotonesComunes.h"
#include "controls/CmbClaveDescrip.h"
#include "controls/EjecutaReporte.h"
#include "controls/MensajeTemporal.h"
#include "controls/TextoFechas.h"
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

const bool registrada = pantallas::registra(QStringLiteral("mnuRepDelegaciones"),
                                            [](QWidget* padre) { return new FrmReporteporDelegaciones(padre); });

QString textoDia(const QDate& d)
{
    return textoFechas::corta(QDateTime(d, QTime(0, 0)));
}

}  // namespace

FrmReporteporDelegaciones::FrmReporteporDelegaciones(QWidget* padre) : QDialog(padre), hoy_(reloj::hoy())
{
    setObjectName(QStringLiteral("FrmReporteporDelegaciones"));
    setWindowTitle(QStringLiteral("Reporte de Solicitudes por Delegacion"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    imagenes::ponFondo(this, Generales::FondoFormularios);

    FraAlcanceDias = new QGroupBox(QStringLiteral("Seleccione el periodo :"), this);
    FraAlcanceDias->setObjectName(QStringLiteral("FraAlcanceDias"));
    OptAlcanceDias_0 = opcion(QStringLiteral("Del día de hoy"), "OptAlcanceDias_0", FraAlcanceDias);
    OptAlcanceDias_1 = opcion(QStringLiteral("Un rango de fechas"), "OptAlcanceDias_1", FraAlcanceDias);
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

    auto* marco = new QGroupBox(QStringLiteral("Seleccione el municipio :"), this);
    OptAlcancedeleg_0 = opcion(QStringLiteral("Todas las delegaciones"), "OptAlcancedeleg_0", marco);
    OptAlcancedeleg_1 = opcion(QStringLiteral("Solo la delegación :"), "OptAlcancedeleg_1", marco);
    CmbDelegacion = new CmbClaveDescrip(marco);
    CmbDelegacion->setObjectName(QStringLiteral("CmbDelegacion"));
    CmbDelegacion->setMinimumWidth(240);
    auto* gDeleg = new QGridLayout(marco);
    gDeleg->addWidget(OptAlcancedeleg_0, 0, 0);
    gDeleg->addWidget(OptAlcancedeleg_1, 1, 0);
    gDeleg->addWidget(CmbDelegacion, 1, 1);
    gDeleg->setColumnStretch(1, 1);

    CmdImprimir = new ::CmdImprimir(this);
    CmdCerrar = new ::CmdCerrar(this);
    mensajeTemporal = new MensajeTemporal(this);

    auto* criterios = new QVBoxLayout;
    criterios->addWidget(FraAlcanceDias);
    criterios->addWidget(marco);
    criterios->addStretch();
    auto* botones = new QVBoxLayout;
    botones->addWidget(CmdImprimir);
    botones->addWidget(CmdCerrar);
    botones->addStretch();
    auto* l = new QHBoxLayout(this);
    l->addLayout(criterios, 1);
    l->addLayout(botones);

    connect(OptAlcanceDias_1, &QRadioButton::toggled, this, &FrmReporteporDelegaciones::eligePeriodo);
    connect(OptAlcancedeleg_0, &QRadioButton::toggled, this, &FrmReporteporDelegaciones::eligeDelegaciones);
    connect(OptAlcancedeleg_1, &QRadioButton::toggled, this, &FrmReporteporDelegaciones::eligeDelegaciones);
    connect(CmbDelegacion, &CmbClaveDescrip::Click, this, [this] {
        delegacion_ = CmbDelegacion->ClaveElegida();
        nombreDelegacion_ = CmbDelegacion->Text();
    });
    connect(CmdImprimir, &BotonImagen::Click, this, &FrmReporteporDelegaciones::Imprime);
    connect(CmdCerrar, &BotonImagen::Click, this, &QDialog::reject);

    DTPFechaIni->setDate(hoy_);
    DTPFechaFin->setDate(hoy_);
    const Consulta delegaciones = consultaDeDelegaciones();
    CmbDelegacion->LLenaCmbDescripClave(delegaciones.sql, delegaciones.valores);
    CmbDelegacion->hide();
    OptAlcanceDias_0->setChecked(true);
    eligePeriodo();
    adjustSize();
    Generales::CentraFormulario(this);
}

void FrmReporteporDelegaciones::eligePeriodo()
{
    const bool rango = OptAlcanceDias_1->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{LblFechaIni, LblFechaFin, DTPFechaIni, DTPFechaFin})
        w->setVisible(rango);
}

void FrmReporteporDelegaciones::eligeDelegaciones()
{
    const bool una = OptAlcancedeleg_1->isChecked();
    CmbDelegacion->setVisible(una);
    CmbDelegacion->setEnabled(una);
}

CriteriosDeDelegacion FrmReporteporDelegaciones::criterios() const
{
    CriteriosDeDelegacion c;
    c.periodo = OptAlcanceDias_1->isChecked() ? periodoDeDias(DTPFechaIni->date(), DTPFechaFin->date())
                                              : periodoDeDias(hoy_, hoy_);
    // Neither option chosen yet is every delegation, as at the screen's opening.
    if (OptAlcancedeleg_1->isChecked())
        c.delegacion = delegacion_;
    return c;
}

void FrmReporteporDelegaciones::Imprime()
{
    const CriteriosDeDelegacion c = criterios();
    const QDate primero = c.periodo.desde.date();
    const QDate ultimo = c.periodo.hasta.date().addDays(-1);
    const QString periodo = primero == ultimo ? QStringLiteral("el ") + textoDia(primero)
                                              : QStringLiteral("del ") + textoDia(primero) + QStringLiteral(" al ") +
                                                    textoDia(ultimo);
    const QString delegacion = !c.delegacion ? QStringLiteral("Todas las delegaciones")
                               : c.delegacion->isEmpty() ? QStringLiteral("Ninguna delegación elegida")
                                                         : nombreDelegacion_;
    const Consulta consulta = consultaPorDelegaciones(c);
    EjecutaReporte(ReporteDeDelegaciones, {{periodo, delegacion}, consulta.sql, consulta.valores}, mensajeTemporal);
}
