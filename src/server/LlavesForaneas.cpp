/*
 * Dispatches on the engine: PostgreSQL gets one ALTER per constraint, while SQLite gets the table
 * rebuilt from its stored CREATE text. The rebuild's steps must run in the order given, because
 * the old table's indexes and triggers have to be read before the drop removes them.
 */
#include "server/LlavesForaneas.h"

#include "platform/db/Error.h"

namespace servidor {

namespace {

void reconstruyeEnSQLite(db::Connection& c, const QString& tabla, const QStringList& restricciones)
{
    db::Recordset definicion =
        c.consulta(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?"), {tabla});
    if (definicion.eof())
        throw db::Error(db::ErrorEsquema, QStringLiteral("No existe la tabla %1.").arg(tabla));
    const QString sql = definicion.campo(0).toString();
    // Everything between the first '(' and the last ')' is taken as the column list, so "CREATE
    // TABLE T (a, b)" gives "a, b".
    const qsizetype abre = sql.indexOf(QLatin1Char('('));
    const qsizetype cierra = sql.lastIndexOf(QLatin1Char(')'));
    if (abre < 0 || cierra < abre)
        throw db::Error(db::ErrorEsquema, QStringLiteral("No se entiende la definición de la tabla %1.").arg(tabla));

    QStringList indices;
    // Indexes and triggers are saved now because dropping the table drops them. Automatic key
    // indexes have no sql and come back from the copied definition.
    db::Recordset rs = c.consulta(QStringLiteral("SELECT sql FROM sqlite_master WHERE type IN ('index', 'trigger') "
                                                 "AND tbl_name = ? AND sql IS NOT NULL"),
                                  {tabla});
    for (; !rs.eof(); rs.moveNext())
        indices << rs.campo(0).toString();

    QString columnas = sql.mid(abre + 1, cierra - abre - 1);
    for (const QString& r : restricciones)
        columnas += QStringLiteral(", CONSTRAINT ") + r;
    const QString nueva = tabla + QStringLiteral("_Nueva");
    c.ejecuta(QStringLiteral("CREATE TABLE %1 (%2)").arg(nueva, columnas));
    // SELECT * fits because the new table has the old columns in the same order.
    c.ejecuta(QStringLiteral("INSERT INTO %1 SELECT * FROM %2").arg(nueva, tabla));
    c.ejecuta(QStringLiteral("DROP TABLE %1").arg(tabla));
    // Triggers of other tables may name the table: the legacy rename neither
    // checks nor rewrites them, and they find the new table by its old name.
    c.ejecuta(QStringLiteral("PRAGMA legacy_alter_table = ON"));
    c.ejecuta(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(nueva, tabla));
    c.ejecuta(QStringLiteral("PRAGMA legacy_alter_table = OFF"));
    // Each is recreated from its own text, under a name that is free again.
    for (const QString& indice : indices)
        c.ejecuta(indice);
}

}  // namespace

void agregaLlavesForaneas(db::Connection& c, const QString& tabla, const QStringList& restricciones)
{
    if (c.engine() == db::Engine::SQLite) {
        reconstruyeEnSQLite(c, tabla, restricciones);
        return;
    }
    for (const QString& r : restricciones)
        c.ejecuta(QStringLiteral("ALTER TABLE %1 ADD CONSTRAINT %2").arg(tabla, r));
}

}  // namespace servidor
