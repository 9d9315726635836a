#include "server/ReferenciasEnUso.h"

namespace servidor {

namespace {

// "a = OLD.x AND b = OLD.y": the referring row names the deleted key.
QString condicion(const ReferenciaEnUso& r, const QString& prefijo)
{
    QStringList partes;
    for (int i = 0; i < r.claves.size(); ++i)
        partes << QStringLiteral("%1 = %2.%3").arg(r.columnas[i], prefijo, r.claves[i]);
    return partes.join(QStringLiteral(" AND "));
}

}  // namespace

QString literalSql(const QString& texto)
{
    QString t = texto;
    return QLatin1Char('\'') + t.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

void protegeReferencia(db::Connection& c, const ReferenciaEnUso& r)
{
    const QString existe =
        QStringLiteral("EXISTS (SELECT 1 FROM %1 WHERE %2)").arg(r.tablaQueRefiere, condicion(r, "OLD"));
    if (c.engine() == db::Engine::SQLite) {
        // One writer at a time: the check inside the delete sees every stored row.
        c.ejecuta(QStringLiteral("CREATE TRIGGER %1 BEFORE DELETE ON %2 WHEN %3 BEGIN SELECT RAISE(ABORT, %4); END")
                      .arg(r.nombre, r.catalogo, existe, literalSql(r.mensaje)));
        return;
    }
    c.ejecuta(QStringLiteral("CREATE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $f$ BEGIN "
                             "IF %2 THEN RAISE EXCEPTION USING ERRCODE = '23503', MESSAGE = %3; END IF; "
                             "RETURN OLD; END $f$")
                  .arg(r.nombre, existe, literalSql(r.mensaje)));
    c.ejecuta(QStringLiteral("CREATE TRIGGER %1 BEFORE DELETE ON %2 FOR EACH ROW EXECUTE FUNCTION %1()")
                  .arg(r.nombre, r.catalogo));
    // A row that starts naming the key holds the catalog row as a foreign key
    // would, so a delete running at the same time waits for it and then sees it.
    QStringList claves;
    for (int i = 0; i < r.claves.size(); ++i)
        claves << QStringLiteral("%1 = NEW.%2").arg(r.claves[i], r.columnas[i]);
    c.ejecuta(QStringLiteral("CREATE FUNCTION %1_usa() RETURNS trigger LANGUAGE plpgsql AS $f$ BEGIN "
                             "PERFORM 1 FROM %2 WHERE %3 FOR KEY SHARE; RETURN NEW; END $f$")
                  .arg(r.nombre, r.catalogo, claves.join(QStringLiteral(" AND "))));
    c.ejecuta(QStringLiteral("CREATE TRIGGER %1_usa BEFORE INSERT OR UPDATE OF %2 ON %3 FOR EACH ROW "
                             "EXECUTE FUNCTION %1_usa()")
                  .arg(r.nombre, r.columnas.join(QStringLiteral(", ")), r.tablaQueRefiere));
}

}  // namespace servidor
