/*
 * Builds the agenda query from whichever criteria are set, binding each value in the same order as
 * its placeholder, and turns each returned row into an entry.
 */
#include "corrections/AgendaDeFolios.h"

#include "platform/db/Dates.h"

QString EntradaAgenda::texto() const
{
    // For folio 00012, year 2009 and marcas 2 this gives "00012/2009 * *"; with 0 marks it gives
    // just the folio and year.
    return folio + QLatin1Char('/') + anio + QStringLiteral(" *").repeated(marcas);
}

QList<EntradaAgenda> BuscaFoliosDeAgenda(db::Connection& c, const CriteriosAgenda& criterios)
{
    // The WHERE 1=1 lets each criterion be appended with AND.
    QString sql = QStringLiteral("SELECT Folio, Anio FROM DetalleDelAsunto WHERE 1=1");
    QVariantList valores;
    if (!criterios.usuario.isEmpty()) {
        sql += QStringLiteral(" AND UsuarioCaptura = ?");
        valores << criterios.usuario;
    }
    if (criterios.desde) {
        sql += QStringLiteral(" AND FechaEnvioALaQEM >= ?");
        valores << db::aBD(criterios.desde->startOfDay());
    }
    if (criterios.hasta) {
        sql += QStringLiteral(" AND FechaEnvioALaQEM < ?");
        valores << db::aBD(criterios.hasta->addDays(1).startOfDay());
    }
    sql += QStringLiteral(" ORDER BY Folio, Anio");
    QList<EntradaAgenda> entradas;
    for (db::Recordset rs = c.consulta(sql, valores); !rs.eof(); rs.moveNext())
        entradas.append({rs.texto(QStringLiteral("Folio")), rs.texto(QStringLiteral("Anio"))});
    return entradas;
}
