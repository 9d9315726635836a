#include "reports/TablaDeTrabajo.h"

#include <QStringList>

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

}  // namespace

void llenaTablaDeTrabajo(db::Connection& c, const QList<FolioAnio>& folios)
{
    c.ejecuta(QStringLiteral("CREATE TEMPORARY TABLE IF NOT EXISTS TMQSTablaTmp ("
                             "Orden INTEGER NOT NULL, Folio VARCHAR(5) NOT NULL, Anio VARCHAR(4) NOT NULL)"));
    db::Transaction t(c);
    c.ejecuta(QStringLiteral("DELETE FROM TMQSTablaTmp"));
    int hechos = 0;
    for (const int tanda : kTandas) {
        while (folios.size() - hechos >= tanda) {
            QVariantList valores;
            valores.reserve(3 * tanda);
            for (int i = 0; i < tanda; ++i, ++hechos)
                valores << hechos + 1 << folios[hechos].folio << folios[hechos].anio;
            c.ejecuta(insercion(tanda), valores);
        }
    }
    // The server's planner knows nothing of a temporary table until it is
    // measured: a list of thousands would be read once per matter.
    if (c.engine() == db::Engine::PostgreSQL)
        c.ejecuta(QStringLiteral("ANALYZE TMQSTablaTmp"));
    t.commit();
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
