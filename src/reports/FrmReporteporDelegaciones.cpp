/*
 * A criteria screen for routed matters by delegation over a period, built on PantallaDeCriterios,
 * which supplies colocaCriterios, ajustaYCentra and mensajeTemporal. The constructor fills the
 * delegation list once and hides it until the "only one delegation" option is chosen. criterios()
 * reads the period frame and, if one delegation is wanted, the key last clicked in the list.
 * Imprime turns those criteria into the texts the report prints for the period and the delegation.
 */
#include "reports/FrmReporteporDelegaciones.h"

#include "controls/CmbClaveDescrip.h"
#include "controls/ControlesConNombre.h"
#include "controls/EjecutaReporte.h"
#include "controls/MarcoDePeriodo.h"
#include "controls/TextoFechas.h"
#include "nucleo/Pantallas.h"
#include "platform/desktop/Reloj.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace informes;
using namespace controlesConNombre;

namespace {

const bool registrada = pantallas::registra(QStringLiteral("mnuRepDelegaciones"),
                                            [](QWidget* padre) { return new FrmReporteporDelegaciones(padre); });

// The date at midnight, in the short format of textoFechas.
QString textoDia(const QDate& d)
{
    return textoFechas::corta(QDateTime(d, QTime(0, 0)));
}

}  // namespace

FrmReporteporDelegaciones::FrmReporteporDelegaciones(QWidget* padre)
    : PantallaDeCriterios(QStringLiteral("FrmReporteporDelegaciones"),
                          QStringLiteral("Reporte de Solicitudes por Delegacion"), padre),
      hoy_(reloj::hoy())
{
    FraAlcanceDias = new MarcoDePeriodo(QStringLiteral("Seleccione el periodo :"), QStringLiteral("Un rango de fechas"),
                                        MarcoDePeriodo::Forma::EnRenglon, this);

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

    auto* criterios = new QVBoxLayout;
    criterios->addWidget(FraAlcanceDias);
    criterios->addWidget(marco);
    criterios->addStretch();
    colocaCriterios(criterios);

    // Both options are connected because each toggle fires on the button turning on and on the one
    // turning off; eligeDelegaciones reads only the current state.
    connect(OptAlcancedeleg_0, &QRadioButton::toggled, this, &FrmReporteporDelegaciones::eligeDelegaciones);
    connect(OptAlcancedeleg_1, &QRadioButton::toggled, this, &FrmReporteporDelegaciones::eligeDelegaciones);
    // The key and name change only on Click, so until the user picks from the list delegacion_ is
    // empty.
    connect(CmbDelegacion, &CmbClaveDescrip::Click, this, [this] {
        delegacion_ = CmbDelegacion->ClaveElegida();
        nombreDelegacion_ = CmbDelegacion->Text();
    });

    const Consulta delegaciones = consultaDeDelegaciones();
    CmbDelegacion->LLenaCmbDescripClave(delegaciones.sql, delegaciones.valores);
    // Hidden until the second option is chosen, since no option starts checked.
    CmbDelegacion->hide();
    ajustaYCentra();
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
    const DiasElegidos dias = *FraAlcanceDias->dias(hoy_);
    c.periodo = periodoDeDias(dias.desde, dias.hasta);
    // Neither option chosen yet is every delegation, as at the screen's opening.
    if (OptAlcancedeleg_1->isChecked())
        c.delegacion = delegacion_;
    return c;
}

void FrmReporteporDelegaciones::Imprime()
{
    const CriteriosDeDelegacion c = criterios();
    const QDate primero = c.periodo.desde.date();
    // hasta is the start of the day after the last one; e.g. desde on the 5th and hasta on the 6th
    // give primero == ultimo, which is worded as a single day.
    const QDate ultimo = c.periodo.hasta.date().addDays(-1);
    const QString periodo =
        primero == ultimo ? QStringLiteral("el ") + textoDia(primero)
                          : QStringLiteral("del ") + textoDia(primero) + QStringLiteral(" al ") + textoDia(ultimo);
    // No value means all delegations; an empty key means the single-delegation option was chosen
    // but nothing was picked from the list.
    const QString delegacion = !c.delegacion             ? QStringLiteral("Todas las delegaciones")
                               : c.delegacion->isEmpty() ? QStringLiteral("Ninguna delegación elegida")
                                                         : nombreDelegacion_;
    EjecutaReporte(ReporteDeDelegaciones, seleccionPorDelegaciones(c, periodo, delegacion), mensajeTemporal);
}
