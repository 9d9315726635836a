#include "server/Esquema.h"

#include "platform/db/Error.h"

namespace servidor {

namespace {

// The search's text criteria that a "contains" or "starts with" may name.
const QStringList& columnas()
{
    static const QStringList c = {QStringLiteral("ReferenciaAsunto"), QStringLiteral("NombreSuscriptor"),
                                  QStringLiteral("DependenciaSuscriptor"), QStringLiteral("NombreInteresado"),
                                  QStringLiteral("ResumenAsunto")};
    return c;
}

QString lista(const QString& molde)
{
    QStringList r;
    for (const QString& c : columnas())
        r << molde.arg(c);
    return r.join(QStringLiteral(", "));
}

// pg_trgm comes with the server's own package; a user without the right to
// add it keeps the search as it was, only slower. It lives in public so that
// every schema of the database shares it.
bool hayTrigramas(db::Connection& c)
{
    const QString hay = QStringLiteral("SELECT COUNT(*) FROM pg_extension WHERE extname = 'pg_trgm'");
    if (c.consulta(hay).campo(0).toInt() > 0)
        return true;
    if (c.consulta(QStringLiteral("SELECT COUNT(*) FROM pg_available_extensions WHERE name = 'pg_trgm'"))
            .campo(0)
            .toInt() == 0)
        return false;
    try {
        db::Transaction t(c);
        c.ejecuta(QStringLiteral("CREATE EXTENSION IF NOT EXISTS pg_trgm SCHEMA public"));
        t.commit();
        return true;
    } catch (const db::Error&) {
        // Refused, or another workstation added it at the same moment.
        return c.consulta(hay).campo(0).toInt() > 0;
    }
}

}  // namespace

// "Contains" and "starts with" searches over the folded text find their rows
// through trigrams: on PostgreSQL an index on the same expression the search
// compares; on SQLite a trigram full-text table kept by triggers, which the
// search uses to narrow the rows before its own comparison.
void indicesDeTrigramas(db::Connection& c)
{
    if (c.engine() == db::Engine::PostgreSQL) {
        if (!hayTrigramas(c))
            return;
        for (const QString& col : columnas())
            c.ejecuta(QStringLiteral("CREATE INDEX IX_Asunto_Trigramas%1 ON DetalleDelAsunto "
                                     "USING gin (tmq_normaliza(%1) public.gin_trgm_ops)")
                          .arg(col));
        return;
    }
    c.ejecuta(QStringLiteral("CREATE VIRTUAL TABLE TrigramasAsunto USING fts5(%1, tokenize = 'trigram', content = '')")
                  .arg(columnas().join(QStringLiteral(", "))));
    const QString nuevos = lista(QStringLiteral("tmq_normaliza(new.%1)"));
    const QString viejos = lista(QStringLiteral("tmq_normaliza(old.%1)"));
    const QString nombres = columnas().join(QStringLiteral(", "));
    c.ejecuta(QStringLiteral("INSERT INTO TrigramasAsunto (rowid, %1) SELECT rowid, %2 FROM DetalleDelAsunto")
                  .arg(nombres, lista(QStringLiteral("tmq_normaliza(%1)"))));
    // A table without content forgets a row only when told the values it indexed.
    const QString alta =
        QStringLiteral("INSERT INTO TrigramasAsunto (rowid, %1) VALUES (new.rowid, %2);").arg(nombres, nuevos);
    const QString baja =
        QStringLiteral("INSERT INTO TrigramasAsunto (TrigramasAsunto, rowid, %1) VALUES ('delete', old.rowid, %2);")
            .arg(nombres, viejos);
    c.ejecuta(
        QStringLiteral("CREATE TRIGGER TrigramasAsuntoAlta AFTER INSERT ON DetalleDelAsunto BEGIN %1 END").arg(alta));
    c.ejecuta(
        QStringLiteral("CREATE TRIGGER TrigramasAsuntoBaja AFTER DELETE ON DetalleDelAsunto BEGIN %1 END").arg(baja));
    c.ejecuta(
        QStringLiteral("CREATE TRIGGER TrigramasAsuntoCambio AFTER UPDATE OF %1 ON DetalleDelAsunto BEGIN %2 %3 END")
            .arg(nombres, baja, alta));
}

}  // namespace servidor
