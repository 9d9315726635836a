/*
 * Reads a whole matter's row from a recordset into FilaDelAsunto by walking three tables that pair
 * a column name with a pointer to the field that holds it: texts, moments and days.
 * leeFilaDelAsunto assigns each table's fields in one loop through the pointer-to-member, then
 * fills the destination and the version separately. Adding a column means adding the field and one
 * pair to the right table; a field left out of every table keeps its default.
 */
#include "registration/FilaDelAsunto.h"

#include <utility>

namespace {

using F = FilaDelAsunto;

// Each column and the field that holds it.
const std::pair<const char*, QString F::*> kTextos[] = {
    {"Folio", &F::Folio},
    {"Anio", &F::Anio},
    {"CveCatAsunto", &F::CveCatAsunto},
    {"CveTipoDocto", &F::CveTipoDocto},
    {"CveTipoAsunto", &F::CveTipoAsunto},
    {"ReferenciaAsunto", &F::ReferenciaAsunto},
    {"CveOrigenDocto", &F::CveOrigenDocto},
    {"NombreSuscriptor", &F::NombreSuscriptor},
    {"CargoSuscriptor", &F::CargoSuscriptor},
    {"DependenciaSuscriptor", &F::DependenciaSuscriptor},
    {"GeneroSuscriptor", &F::GeneroSuscriptor},
    {"CveMuniSuscriptor", &F::CveMuniSuscriptor},
    {"CveLocaSuscriptor", &F::CveLocaSuscriptor},
    {"NombreInteresado", &F::NombreInteresado},
    {"CalleYNumInteresado", &F::CalleYNumInteresado},
    {"ColoniaInteresado", &F::ColoniaInteresado},
    {"CveEstadoRepublica", &F::CveEstadoRepublica},
    {"CPInteresado", &F::CPInteresado},
    {"CveMuniInteresado", &F::CveMuniInteresado},
    {"CveLocaInteresado", &F::CveLocaInteresado},
    {"ResumenAsunto", &F::ResumenAsunto},
    {"Indicacion", &F::Indicacion},
    {"ComenAceptaRechazaTurno", &F::ComenAceptaRechazaTurno},
    {"ComenActEdoAsunto", &F::ComenActEdoAsunto},
    {"ReferDoctoSecretaria", &F::ReferDoctoSecretaria},
    {"ReferDoctoRespuesta", &F::ReferDoctoRespuesta},
    {"ResumenRespuesta", &F::ResumenRespuesta},
    {"TurnadoAlSec", &F::TurnadoAlSec},
    {"InstrucComenSec", &F::InstrucComenSec},
    {"CveEstatusSegui", &F::CveEstatusSegui},
    {"CveEstatusAsunto", &F::CveEstatusAsunto},
    {"TipoDeRespuesta", &F::TipoDeRespuesta},
    {"MensajeSegui", &F::MensajeSegui},
    {"TieneArchivoAdjunto", &F::TieneArchivoAdjunto},
    {"CveUsuario", &F::CveUsuario},
    {"TipoOperacion", &F::TipoOperacion},
    {"AsuntoAceptado", &F::AsuntoAceptado},
    {"UsuarioCaptura", &F::UsuarioCaptura},
    {"Antecedentes", &F::Antecedentes},
};
// The FechaOperacion column fills Momento, the moment the capture inherits, so the row's last
// operation stands as its moment.
const std::pair<const char*, QDateTime F::*> kMomentos[] = {
    {"FechaEnvioALaQEM", &F::FechaEnvioALaQEM},   {"FechaEntregaFisica", &F::FechaEntregaFisica},
    {"FechaDeAcuerdo", &F::FechaDeAcuerdo},       {"FechaAceptaRechazaTurno", &F::FechaAceptaRechazaTurno},
    {"FechaActEdoAsunto", &F::FechaActEdoAsunto}, {"FechaRespuesta", &F::FechaRespuesta},
    {"FechaReturno", &F::FechaReturno},           {"FechaOperacion", &F::Momento},
    {"FechaRecordatorio", &F::FechaRecordatorio},
};
// Days are stored as dates only; they are read as moments and cut to their date.
const std::pair<const char*, QDate F::*> kDias[] = {
    {"FechaEmision", &F::FechaEmision},
    {"FechaRecepcion", &F::FechaRecepcion},
};

}  // namespace

FilaDelAsunto leeFilaDelAsunto(const db::Recordset& rs)
{
    FilaDelAsunto f;
    // Each pair assigns through a pointer-to-member, so one loop serves every text field.
    for (const auto& [columna, campo] : kTextos)
        f.*campo = rs.texto(QLatin1String(columna));
    for (const auto& [columna, campo] : kMomentos)
        f.*campo = rs.fecha(QLatin1String(columna));
    for (const auto& [columna, campo] : kDias)
        f.*campo = rs.fecha(QLatin1String(columna)).date();
    // The destination fields are read by their own reader rather than by a table.
    f.Destino = llamadas::leeDestino(rs);
    // The row's version is read as a 64-bit integer.
    f.Version = rs.campo(QStringLiteral("Version")).toLongLong();
    return f;
}
