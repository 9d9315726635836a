#include "reports/PantallaDeCriterios.h"

#include "controls/BotonesComunes.h"
#include "controls/MensajeTemporal.h"
#include "nucleo/Generales.h"
#include "nucleo/Imagenes.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

PantallaDeCriterios::PantallaDeCriterios(const QString& nombre, const QString& titulo, QWidget* padre) : QDialog(padre)
{
    setObjectName(nombre);
    setWindowTitle(titulo);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    imagenes::ponFondo(this, Generales::sesion().FondoFormularios);
}

void PantallaDeCriterios::colocaCriterios(QLayout* criterios)
{
    CmdImprimir = new ::CmdImprimir(this);
    CmdCerrar = new ::CmdCerrar(this);
    mensajeTemporal = new MensajeTemporal(this);
    auto* botones = new QVBoxLayout;
    botones->addWidget(CmdImprimir);
    botones->addWidget(CmdCerrar);
    botones->addStretch();
    auto* l = new QHBoxLayout(this);
    l->addLayout(criterios, 1);
    l->addLayout(botones);
    connect(CmdImprimir, &BotonImagen::Click, this, &PantallaDeCriterios::Imprime);
    connect(CmdCerrar, &BotonImagen::Click, this, &QDialog::reject);
}

void PantallaDeCriterios::ajustaYCentra()
{
    // Opened at the size of its largest state, every option tried in turn
    // (each fills what it shows): choosing one later never resizes the
    // window nor moves its buttons from under the pointer.
    const QList<QRadioButton*> opciones = findChildren<QRadioButton*>();
    QList<QRadioButton*> elegidas;
    for (QRadioButton* o : opciones)
        if (o->isChecked())
            elegidas << o;
    // A list is as wide as its entries from the start, not only once shown.
    for (QComboBox* c : findChildren<QComboBox*>())
        c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // What an option hides keeps its place, so that choosing one never
    // moves another option, or a list, from under the pointer.
    // (Only the window's own widgets: a list's drop-down lays out its own.)
    for (QWidget* w : findChildren<QWidget*>()) {
        if (w->window() != this)
            continue;
        QSizePolicy politica = w->sizePolicy();
        politica.setRetainSizeWhenHidden(true);
        w->setSizePolicy(politica);
    }
    // Hidden, the window's layouts keep what they measured last: every
    // measure is taken again.
    const auto tamanio = [this] {
        for (QWidget* w : findChildren<QWidget*>())
            w->updateGeometry();
        for (QLayout* l : findChildren<QLayout*>())
            l->invalidate();
        return sizeHint();
    };
    // Every combination of the options of every group (a group being the
    // options of one frame): a frame that one option shows may hold options
    // of its own.
    QList<QList<QRadioButton*>> grupos;
    for (QRadioButton* o : opciones) {
        if (!o->isEnabled())
            continue;
        auto grupo = std::find_if(grupos.begin(), grupos.end(), [o](const QList<QRadioButton*>& g) {
            return g.first()->parentWidget() == o->parentWidget();
        });
        if (grupo == grupos.end())
            grupos.append({o});
        else
            grupo->append(o);
    }
    QSize mayor = tamanio();
    const std::function<void(int)> recorre = [&](int g) {
        if (g == grupos.size()) {
            mayor = mayor.expandedTo(tamanio());
            return;
        }
        for (QRadioButton* o : grupos[g]) {
            o->setChecked(true);
            recorre(g + 1);
        }
    };
    recorre(0);
    // Back as it was, also where no option of a group was chosen.
    for (QRadioButton* o : opciones) {
        if (elegidas.contains(o) || !o->isChecked())
            continue;
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
    }
    for (QRadioButton* o : elegidas)
        o->setChecked(true);
    resize(mayor);
    Generales::CentraFormulario(this);
}
