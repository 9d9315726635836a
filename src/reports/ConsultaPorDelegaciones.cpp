/*
 * Builds the parameterised queries of the delegation report: the list of delegations, and the
 * matters of a period joined to their official, area, municipality, locality and delegation. The
 * SQL text and its values grow side by side. Each appended condition must add its values in the
 * order of its placeholders.
 */
#include "reports/ConsultaPorDelegaciones.h"

#include "platform/db/Dialect.h"

namespace informes {

namespace {

// The home state, a municipality left out, and the officials whose matters
// are not the delegations' business.
const QString kEstado = QStringLiteral("QN");
const QString kMunicipioExcluido = QStringLiteral("197");
const QString kFuncionariosExcluidos[] = {QStringLiteral("084"), QStringLiteral("012"), QStringLiteral("066")};

}  // namespace

Consulta consultaDeDelegaciones()
{
    // The one left-out delegation key is bound as a value; the dialect's Spanish suffix is
    // appended right after ordering by name.
    return {QStringLiteral("SELECT CveDeleg, Nombre FROM Delegaciones WHERE CveDeleg <> ? GROUP BY CveDeleg, Nombre "
                           "ORDER BY Nombre") +
                db::dialect::enEspanol(),
            {QStringLiteral("08")}};
}

// Inner joins drop matters whose official, area, municipality or delegation has no row. The left
// join keeps matters with no known locality, giving a null locality. The period is half-open: from
// desde, up to but not including hasta.
Consulta consultaPorDelegaciones(const CriteriosDeDelegacion& criterios)
{
    // The matters are read in one pass and then ordered: asked for in the
    // delegations' order, SQLite reads every matter once per delegation.
    Consulta c{
        QStringLiteral("WITH Filas AS MATERIALIZED (SELECT f.CveFuncionario, d.Folio, d.Anio, d.Folio || '/' || d.Anio "
                       "AS FolioAnio, "
                       "d.NombreSuscriptor, d.NombreInteresado, d.ResumenAsunto, d.FechaEmision, a.Nombre AS Area, "
                       "f.Nombre AS Funcionario, m.Nombre AS Municipio, l.Nombre AS Localidad, g.CveDeleg, "
                       "g.Nombre AS Delegacion "
                       "FROM DetalleDelAsunto d "
                       "INNER JOIN Funcionarios f ON f.CveFuncionario = d.CveFuncionario "
                       "INNER JOIN Areas a ON a.CveArea = d.CveArea "
                       "INNER JOIN Municipios m ON m.CveMunicipio = d.CveMuniInteresado "
                       "INNER JOIN Delegaciones g ON g.CveMun = m.CveMunicipio "
                       "LEFT JOIN Localidades l ON l.CveMunicipio = d.CveMuniInteresado "
                       "AND l.CveLocalidad = d.CveLocaInteresado "
                       "WHERE d.FechaEmision >= ? AND d.FechaEmision < ?"),
        {criterios.periodo.desde, criterios.periodo.hasta}};
    // Added before the text below closes the WITH clause; an engaged empty key still adds the
    // condition and so matches no row.
    if (criterios.delegacion) {
        c.sql += QStringLiteral(" AND g.CveDeleg = ?");
        c.valores << *criterios.delegacion;
    }
    c.sql += QStringLiteral(" AND d.CveEstadoRepublica = ? AND d.CveMuniInteresado <> ? "
                            "AND d.CveFuncionario NOT IN (?, ?, ?)) "
                            "SELECT * FROM Filas ORDER BY CveDeleg, Anio, Folio");
    // Values for the placeholders just appended, in their order: state, municipality, then the
    // three officials.
    c.valores << kEstado << kMunicipioExcluido;
    for (const QString& f : kFuncionariosExcluidos)
        c.valores << f;
    return c;
}

reportes::Seleccion seleccionPorDelegaciones(const CriteriosDeDelegacion& criterios, const QString& periodo,
                                             const QString& delegacion)
{
    const Consulta c = consultaPorDelegaciones(criterios);
    reportes::Seleccion s{{periodo, delegacion}, c.sql, c.valores};
    s.porGrupo = true;
    return s;
}

}  // namespace informes
