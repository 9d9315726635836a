/*
 * Builds the queries of the captured-folio and routed-folio reports, which share filters and
 * ordering. A base query chosen by kind is narrowed by capturing user and send period. The
 * candidate query then gets the order; the report query first adds the chosen folios and then the
 * order.
 */
#include "reports/ConsultaPorFolios.h"

#include "reports/TablaDeTrabajo.h"

namespace informes {

namespace {

// WHERE 1 = 1 lets every optional condition be appended with AND.
const QString kCapturados =
    QStringLiteral("SELECT d.Folio, d.Anio, d.Folio || '/' || d.Anio || '/VOQ' AS FolioCompleto, d.ReferenciaAsunto, "
                   "d.NombreSuscriptor, d.NombreInteresado, d.ResumenAsunto, d.FechaEnvioALaQEM, d.UsuarioCaptura "
                   "FROM DetalleDelAsunto d WHERE 1 = 1");

const QString kTurnados =
    QStringLiteral("SELECT d.Folio, d.Anio, d.Folio || '/' || d.Anio || '/VOQ' AS FolioCompleto, d.FechaEnvioALaQEM, "
                   "d.ReferenciaAsunto, d.NombreSuscriptor, d.NombreInteresado, d.ResumenAsunto, d.UsuarioCaptura, "
                   "f.Nombre AS Funcionario, dp.Nombre AS Dependencia, c.Descripcion AS Cargo "
                   "FROM DetalleDelAsunto d "
                   "INNER JOIN Funcionarios f ON f.CveFuncionario = d.CveFuncionario "
                   "INNER JOIN Dependencias dp ON dp.CveDependencia = d.CveDependencia "
                   "INNER JOIN Cargos c ON c.CveCargo = d.CveCargo "
                   "WHERE 1 = 1");

Consulta base(ReporteDeFolios tipo, const CriteriosDeFolios& criterios)
{
    Consulta c{tipo == ReporteDeFolios::Capturados ? kCapturados : kTurnados, {}};
    // An empty user sets no condition; a non-empty one must match exactly.
    if (!criterios.usuario.isEmpty()) {
        c.sql += QStringLiteral(" AND d.UsuarioCaptura = ?");
        c.valores << criterios.usuario;
    }
    // Half-open on the send date: desde included, hasta excluded.
    if (criterios.periodo) {
        c.sql += QStringLiteral(" AND d.FechaEnvioALaQEM >= ? AND d.FechaEnvioALaQEM < ?");
        c.valores << criterios.periodo->desde << criterios.periodo->hasta;
    }
    return c;
}

const QString kOrden = QStringLiteral(" ORDER BY d.Anio, d.Folio");

}  // namespace

QString archivoDeReporte(ReporteDeFolios tipo)
{
    // Only Capturados picks the captured template; every other kind gets the routed one.
    return tipo == ReporteDeFolios::Capturados ? QStringLiteral("TMQRRepDeFoliosCapturados.rpt")
                                               : QStringLiteral("TMQRRepDeFoliosTurnados.rpt");
}

Consulta consultaDeCandidatos(ReporteDeFolios tipo, const CriteriosDeFolios& criterios)
{
    Consulta c = base(tipo, criterios);
    c.sql += kOrden;
    return c;
}

Consulta consultaDelReporte(ReporteDeFolios tipo, const CriteriosDeFolios& criterios)
{
    Consulta c = base(tipo, criterios);
    // The chosen-folio condition goes in before the order, which must stay the last clause.
    agregaFoliosElegidos(c, QStringLiteral("d.Folio"), QStringLiteral("d.Anio"));
    c.sql += kOrden;
    return c;
}

}  // namespace informes
