#include "reports/TablaDeTrabajo.h"

#include <QStringList>
#include <vector>

namespace informes {

namespace {

// Rows of one INSERT, from the largest down: a list of any length takes few
// statements, and only these few texts are ever prepared.
constexpr int kTandas[] = {256, 64, 16, 4, 1};

QString insercion(int filas)
{
    QStringList tuplas;
    for (int i = 0; i < filas; ++i)
        tuplas << QStringLiteral("(?, ?, ?)");
    return QStringLiteral("INSERT INTO TMQSTablaTmp (Orden, Folio, Anio) VALUES ") + tuplas.join(QStringLiteral(", "));
}

void agregaPorTandas(std::vector<db::Sentencia>& lote, const QList<FolioAnio>& folios)
{
    int hechos = 0;
    for (const int tanda : kTandas) {
        while (folios.size() - hechos >= tanda) {
            QVariantList valores;
            valores.reserve(3 * tanda);
            for (int i = 0; i < tanda; ++i, ++hechos)
                valores << hechos + 1 << folios[hechos].folio << folios[hechos].anio;
            lote.push_back({insercion(tanda), valores, true});
        }
    }
}

// A PostgreSQL array literal of texts: each one quoted, its quotes and
// backslashes escaped, so every character stands for itself.
QString arregloDeTextos(const QList<FolioAnio>& folios, QString FolioAnio::*campo)
{
    QString a;
    a.reserve(folios.size() * 8 + 2);
    a += QLatin1Char('{');
    for (const FolioAnio& f : folios) {
        if (a.size() > 1)
            a += QLatin1Char(',');
        a += QLatin1Char('"');
        for (const QChar ch : f.*campo) {
            if (ch == QLatin1Char('"') || ch == QLatin1Char('\\'))
                a += QLatin1Char('\\');
            a += ch;
        }
        a += QLatin1Char('"');
    }
    a += QLatin1Char('}');
    return a;
}

}  // namespace

void llenaTablaDeTrabajo(db::Connection& c, const QList<FolioAnio>& folios)
{
    const bool postgres = c.engine() == db::Engine::PostgreSQL;
    // Made when the session has none yet: the statements that fill it name it.
    c.ejecuta(QStringLiteral("CREATE TEMPORARY TABLE IF NOT EXISTS TMQSTablaTmp ("
                             "Orden INTEGER NOT NULL, Folio VARCHAR(5) NOT NULL, Anio VARCHAR(4) NOT NULL)"));
    // Emptied and filled in one transaction, in one trip to the server.
    std::vector<db::Sentencia> lote;
    if (!postgres) {
        lote.push_back({QStringLiteral("DELETE FROM TMQSTablaTmp"), {}, true});
        agregaPorTandas(lote, folios);
    } else {
        // What it writes ends with the session: its commit need not wait for the disk.
        lote.push_back({QStringLiteral("SELECT set_config('synchronous_commit', 'off', true)"), {}, true});
        // A DELETE would leave its rows' pages behind, and with no vacuum for a
        // temporary table every print of the session would make it longer.
        lote.push_back({QStringLiteral("TRUNCATE TMQSTablaTmp"), {}, true});
        // The whole list in one statement: two arrays, numbered in their order.
        lote.push_back({QStringLiteral("INSERT INTO TMQSTablaTmp (Folio, Anio, Orden) SELECT f, a, n "
                                       "FROM unnest(?::varchar[], ?::varchar[]) WITH ORDINALITY AS l(f, a, n)"),
                        {arregloDeTextos(folios, &FolioAnio::folio), arregloDeTextos(folios, &FolioAnio::anio)},
                        true});
        // The planner knows nothing of a temporary table until it is measured:
        // a list of thousands would be read once per matter. What it learns
        // (how much the pairs differ) outlives the emptying and holds for any
        // later list, so a session measures its table once, when it first
        // holds rows.
        if (!folios.isEmpty())
            lote.push_back({QStringLiteral("DO $$BEGIN IF pg_stat_get_analyze_count('tmqstablatmp'::regclass) = 0 "
                                           "THEN ANALYZE TMQSTablaTmp; END IF; END$$"),
                            {},
                            true});
    }
    lote.back().conLaSiguiente = false;
    for (const db::Respuesta& r : c.consultasEnUnaIda(lote))
        if (r.error)
            throw *r.error;
}

void agregaFoliosElegidos(Consulta& consulta, const QString& columnaFolio, const QString& columnaAnio)
{
    consulta.sql +=
        QStringLiteral(" AND (%1, %2) IN (SELECT Folio, Anio FROM TMQSTablaTmp)").arg(columnaFolio, columnaAnio);
}

reportes::Seleccion seleccionConFolios(const QList<FolioAnio>& folios, const QVariantList& parametros,
                                       const std::optional<Consulta>& consulta)
{
    reportes::Seleccion s;
    s.parametros = parametros;
    if (consulta) {
        s.consulta = consulta->sql;
        s.valoresConsulta = consulta->valores;
    }
    s.prepara = [folios](db::Connection& c) { llenaTablaDeTrabajo(c, folios); };
    return s;
}

}  // namespace informes
