#include "reports/FrmRepSec.h"

#include "nucleo/Pantallas.h"
#include "reports/ListadoDelSecretario.h"

#include "controls/ListaDeAsuntos.h"

namespace {

const bool registrada =
    pantallas::registra(QStringLiteral("MnuRepSec"), [](QWidget* padre) { return new FrmRepSec(padre); });

}  // namespace

FrmRepSec::FrmRepSec(QWidget* padre)
    : PantallaDeListaDeImpresion(QStringLiteral("FrmRepSec"),
                                 QStringLiteral("Plantilla en Word de los Asuntos del Secretario"), false, padre)
{
}

void FrmRepSec::imprime()
{
    // A document made empties the list; one refused keeps it for another try.
    if (!informes::GeneraListadoDelSecretario(entradas(), mensajeTemporal).isEmpty())
        lstImprime->clear();
}
