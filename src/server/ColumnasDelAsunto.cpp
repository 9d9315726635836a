/*
 * Keeps the matter's column names in one static list and cuts from it, by position, the run of
 * columns that the routing and the follow-up write, so both follow any change to the list.
 */
#include "server/ColumnasDelAsunto.h"

namespace servidor {

const QStringList& columnasDelAsunto()
{
    // Position matters here: the insert binds its parameters in this order, and the routing run is
    // taken by position. A name moved between FechaVencimiento and AsuntoAceptado joins that run,
    // and a name moved out of that span leaves it.
    static const QStringList lista = {"Folio",
                                      "Anio",
                                      "CveCatAsunto",
                                      "CveTipoDocto",
                                      "CveTipoAsunto",
                                      "ReferenciaAsunto",
                                      "CveOrigenDocto",
                                      "FechaEmision",
                                      "FechaRecepcion",
                                      "NombreSuscriptor",
                                      "CargoSuscriptor",
                                      "DependenciaSuscriptor",
                                      "GeneroSuscriptor",
                                      "CveMuniSuscriptor",
                                      "CveLocaSuscriptor",
                                      "NombreInteresado",
                                      "CalleYNumInteresado",
                                      "ColoniaInteresado",
                                      "CveEstadoRepublica",
                                      "CPInteresado",
                                      "CveMuniInteresado",
                                      "CveLocaInteresado",
                                      "ResumenAsunto",
                                      "FechaEnvioALaQEM",
                                      "FechaVencimiento",
                                      "CveFuncionario",
                                      "CveCargo",
                                      "CveArea",
                                      "CveDependencia",
                                      "CveInstruccionAsunto",
                                      "CvePrioridadAsunto",
                                      "Indicacion",
                                      "FechaEntregaFisica",
                                      "FechaDeAcuerdo",
                                      "FechaAceptaRechazaTurno",
                                      "ComenAceptaRechazaTurno",
                                      "FechaActEdoAsunto",
                                      "ComenActEdoAsunto",
                                      "ReferDoctoSecretaria",
                                      "FechaRespuesta",
                                      "ReferDoctoRespuesta",
                                      "ResumenRespuesta",
                                      "TurnadoAlSec",
                                      "FechaReturno",
                                      "InstrucComenSec",
                                      "CveEstatusSegui",
                                      "CveEstatusAsunto",
                                      "TipoDeRespuesta",
                                      "MensajeSegui",
                                      "TieneArchivoAdjunto",
                                      "CveUsuario",
                                      "TipoOperacion",
                                      "FechaOperacion",
                                      "AsuntoAceptado",
                                      "UsuarioCaptura",
                                      "Antecedentes",
                                      "FechaRecordatorio",
                                      "IdCaptura"};
    // The list is built once, on the first call, and returned by reference to every caller.
    return lista;
}

QStringList columnasDelTurnoYSeguimiento()
{
    // This is a reference to the static list, so no copy is made before mid.
    const QStringList& todas = columnasDelAsunto();
    // Both names must be in the list, with FechaVencimiento first; here they sit at indexes 24 and
    // 53.
    const qsizetype desde = todas.indexOf(QStringLiteral("FechaVencimiento"));
    // mid takes a length, so end minus start plus one keeps AsuntoAceptado: 53 - 24 + 1 = 30
    // columns, with CveUsuario, TipoOperacion and FechaOperacion among them.
    return todas.mid(desde, todas.indexOf(QStringLiteral("AsuntoAceptado")) - desde + 1);
}

}  // namespace servidor
