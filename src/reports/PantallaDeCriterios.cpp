#include "reports/PantallaDeCriterios.h"

#include "controls/BotonesComunes.h"
#include "controls/MensajeTemporal.h"
#include "nucleo/Generales.h"
#include "nucleo/Imagenes.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

PantallaDeCriterios::PantallaDeCriterios(const QString& nombre, const QString& titulo, QWidget* padre)
    : QDialog(padre)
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
    adjustSize();
    Generales::CentraFormulario(this);
}
