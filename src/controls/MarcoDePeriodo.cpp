/*
 * Builds a period group box with radio options for today and for a date range, a third option
 * except in the row layout, and start and end date pickers. The grid row of the pickers depends on
 * the Forma. The pickers and their labels show only while the range option is checked. dias turns
 * the checked option into a first and last day, and gives no answer for the third option.
 */
#include "controls/MarcoDePeriodo.h"

#include "controls/ControlesConNombre.h"
#include "platform/desktop/Reloj.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>

using namespace controlesConNombre;

MarcoDePeriodo::MarcoDePeriodo(const QString& titulo, const QString& textoRango, Forma forma, QWidget* padre)
    : QGroupBox(titulo, padre)
{
    setObjectName(QStringLiteral("FraAlcanceDias"));
    OptAlcanceDias_0 = opcion(QStringLiteral("Del día de hoy"), "OptAlcanceDias_0", this);
    OptAlcanceDias_1 = opcion(textoRango, "OptAlcanceDias_1", this);
    if (forma != Forma::EnRenglon)
        OptAlcanceDias_2 = opcion(QStringLiteral("Desde el 19 de Abril 2005 (Inicio)"), "OptAlcanceDias_2", this);
    LblFechaIni = etiqueta(QStringLiteral("Inicial:"), "LblFechaIni", this);
    LblFechaFin = etiqueta(QStringLiteral("Final:"), "LblFechaFin", this);
    DTPFechaIni = fecha("DTPFechaIni", this);
    DTPFechaFin = fecha("DTPFechaFin", this);

    auto* g = new QGridLayout(this);
    // The row layout puts both options in row 0, so the pickers sit in row 1; RangoEnMedio puts
    // the pickers in row 2 and the third option in row 3, and RangoAlFinal swaps those two.
    int renglonDelRango = 1;
    if (forma == Forma::EnRenglon) {
        g->addWidget(OptAlcanceDias_0, 0, 0, 1, 2);
        g->addWidget(OptAlcanceDias_1, 0, 2, 1, 2);
    } else {
        const bool enMedio = forma == Forma::RangoEnMedio;
        renglonDelRango = enMedio ? 2 : 3;
        g->addWidget(OptAlcanceDias_0, 0, 0, 1, 4);
        g->addWidget(OptAlcanceDias_1, 1, 0, 1, 4);
        g->addWidget(OptAlcanceDias_2, enMedio ? 3 : 2, 0, 1, 4);
    }
    g->addWidget(LblFechaIni, renglonDelRango, 0);
    g->addWidget(DTPFechaIni, renglonDelRango, 1);
    g->addWidget(LblFechaFin, renglonDelRango, 2);
    g->addWidget(DTPFechaFin, renglonDelRango, 3);

    // Hidden, the range keeps its place: choosing it moves nothing from under the pointer.
    for (QWidget* w : std::initializer_list<QWidget*>{LblFechaIni, LblFechaFin, DTPFechaIni, DTPFechaFin}) {
        QSizePolicy politica = w->sizePolicy();
        politica.setRetainSizeWhenHidden(true);
        w->setSizePolicy(politica);
    }
    // toggled fires when the range option is checked and when it is unchecked, so one slot both
    // shows and hides the range.
    connect(OptAlcanceDias_1, &QRadioButton::toggled, this, &MarcoDePeriodo::muestraRango);
    DTPFechaIni->setDate(reloj::hoy());
    DTPFechaFin->setDate(reloj::hoy());
    OptAlcanceDias_0->setChecked(true);
    // Called directly because checking today's option never toggles the range option; without this
    // call the pickers would start visible.
    muestraRango();
}

void MarcoDePeriodo::reinicia()
{
    OptAlcanceDias_0->setChecked(true);
    setEnabled(true);
}

std::optional<DiasElegidos> MarcoDePeriodo::dias(const QDate& hoy) const
{
    // With today's option checked the pickers are ignored, so `hoy` is both the first and the last
    // day.
    if (OptAlcanceDias_0->isChecked())
        return DiasElegidos{hoy, hoy};
    if (OptAlcanceDias_1->isChecked())
        return DiasElegidos{DTPFechaIni->date(), DTPFechaFin->date()};
    return std::nullopt;
}

void MarcoDePeriodo::muestraRango()
{
    const bool rango = OptAlcanceDias_1->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{LblFechaIni, LblFechaFin, DTPFechaIni, DTPFechaFin})
        w->setVisible(rango);
}
