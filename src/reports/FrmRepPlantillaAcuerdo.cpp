/*
 * Registers and builds the screen that prints the agreement-template report for the matters
 * gathered in the print list it inherits. imprime turns the list's entries into folio and year
 * pairs for the report's selection.
 */
#include "reports/FrmRepPlantillaAcuerdo.h"

#include "controls/EjecutaReporte.h"
#include "nucleo/Generales.h"
#include "nucleo/Pantallas.h"
#include "platform/db/Error.h"
#include "reports/TablaDeTrabajo.h"

namespace {

const bool registrada = pantallas::registra(QStringLiteral("MnuPlantillaAcuerdo"),
                                            [](QWidget* padre) { return new FrmRepPlantillaAcuerdo(padre); });

}  // namespace

FrmRepPlantillaAcuerdo::FrmRepPlantillaAcuerdo(QWidget* padre)
    : PantallaDeListaDeImpresion(QStringLiteral("FrmRepPlantillaAcuerdo"),
                                 QStringLiteral("Reporte por folio (Plantilla de Acuerdo)"), true, padre)
{
}

void FrmRepPlantillaAcuerdo::imprime()
{
    const QList<informes::EntradaDeImpresion> lista = entradas();
    // An empty list shows an error, and no report runs.
    if (lista.isEmpty()) {
        Generales::MensajeError(QStringLiteral("Es necesario capturar al menos un folio. ;("));
        return;
    }
    QList<informes::FolioAnio> folios;
    for (const informes::EntradaDeImpresion& e : lista)
        folios << e.asunto;
    // The print list keeps its entries after the report runs.
    EjecutaReporte(informes::ReportePlantillaAcuerdo, informes::seleccionConFolios(folios), mensajeTemporal);
}
