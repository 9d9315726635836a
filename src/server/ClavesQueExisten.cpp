#include "server/ClavesDelAsunto.h"
#include "server/Esquema.h"

namespace servidor {

namespace {

// "NEW.a IS DISTINCT FROM OLD.a OR ...": the store changes the key.
QString cambiaLaClave(const ClaveDelAsunto& r, db::Engine motor)
{
    const QString distinto =
        motor == db::Engine::PostgreSQL ? QStringLiteral("IS DISTINCT FROM") : QStringLiteral("IS NOT");
    QStringList partes;
    for (const QString& columna : r.columnas)
        partes << QStringLiteral("NEW.%1 %2 OLD.%1").arg(columna, distinto);
    return QLatin1Char('(') + partes.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

// PostgreSQL: the capture checks its keys itself, before it takes the year's
// counter (see TMQIDetalleDelAsunto), so the checks here are for updates only.
// They replace the triggers that took the catalog row without failing when it
// was missing.
void enPostgres(db::Connection& c)
{
    c.ejecuta(QStringLiteral("CREATE FUNCTION tmq_rechaza(texto TEXT) RETURNS BOOLEAN LANGUAGE plpgsql AS $f$ BEGIN "
                             "RAISE EXCEPTION USING ERRCODE = '23503', MESSAGE = texto; END $f$"));
    // The year may be missing from its catalog: the capture takes its row when it is there.
    c.ejecuta(QStringLiteral("DROP TRIGGER tmq_asunto_anio_usa ON DetalleDelAsunto"));
    c.ejecuta(QStringLiteral("DROP FUNCTION tmq_asunto_anio_usa()"));
    for (const ClaveDelAsunto& r : clavesDelAsunto()) {
        c.ejecuta(QStringLiteral("DROP TRIGGER %1_usa ON DetalleDelAsunto").arg(r.nombre));
        c.ejecuta(QStringLiteral("CREATE OR REPLACE FUNCTION %1_usa() RETURNS trigger LANGUAGE plpgsql AS $f$ BEGIN "
                                 "IF NOT %2 THEN PERFORM tmq_rechaza(%3); END IF; RETURN NEW; END $f$")
                      .arg(r.nombre, existeClave(r, QStringLiteral("NEW"), bloqueoDeUso(c.engine())),
                           claveInexistente(r, QStringLiteral("NEW"))));
        c.ejecuta(QStringLiteral("CREATE TRIGGER %1_usa BEFORE UPDATE OF %2 ON DetalleDelAsunto FOR EACH ROW "
                                 "WHEN (%3 AND %4) EXECUTE FUNCTION %1_usa()")
                      .arg(r.nombre, r.columnas.join(QStringLiteral(", ")), cambiaLaClave(r, c.engine()),
                           nombraClave(r, QStringLiteral("NEW"))));
    }
}

// SQLite: one writer at a time, so the check inside the store sees every
// catalog row as it stands.
void enSqlite(db::Connection& c)
{
    for (const ClaveDelAsunto& r : clavesDelAsunto()) {
        const QString falta = QStringLiteral("%1 AND NOT %2")
                                  .arg(nombraClave(r, QStringLiteral("NEW")),
                                       existeClave(r, QStringLiteral("NEW"), bloqueoDeUso(c.engine())));
        const QString rechaza =
            QStringLiteral("BEGIN SELECT tmq_rechaza(%1); END").arg(claveInexistente(r, QStringLiteral("NEW")));
        c.ejecuta(QStringLiteral("CREATE TRIGGER %1_alta BEFORE INSERT ON DetalleDelAsunto WHEN %2 %3")
                      .arg(r.nombre, falta, rechaza));
        c.ejecuta(
            QStringLiteral("CREATE TRIGGER %1_cambio BEFORE UPDATE OF %2 ON DetalleDelAsunto WHEN %3 AND %4 %5")
                .arg(r.nombre, r.columnas.join(QStringLiteral(", ")), cambiaLaClave(r, c.engine()), falta, rechaza));
    }
}

}  // namespace

// A store that names a catalog key that is not there is refused, whatever
// happens at the same time on another workstation. A store that leaves a key
// as it was is not checked again: the matter already named it.
void clavesQueExisten(db::Connection& c)
{
    if (c.engine() == db::Engine::PostgreSQL)
        enPostgres(c);
    else
        enSqlite(c);
}

// PostgreSQL: a delete of a catalog key first takes the matters in share mode,
// before it takes any catalog row: it waits for the stores of matters in
// flight, keeps new ones waiting until it commits, and its check (the
// reference guards) then sees every matter stored. So a capture checks its
// keys without taking their rows, and captures do not contend on the same
// catalog rows. SQLite has one writer at a time.
void borradoQueEsperaALosAsuntos(db::Connection& c)
{
    if (c.engine() != db::Engine::PostgreSQL)
        return;
    c.ejecuta(QStringLiteral("CREATE FUNCTION tmq_espera_asuntos() RETURNS trigger LANGUAGE plpgsql AS $f$ BEGIN "
                             "LOCK TABLE DetalleDelAsunto IN SHARE MODE; RETURN NULL; END $f$"));
    for (const QString& catalogo : catalogosDelAsunto())
        c.ejecuta(QStringLiteral("CREATE TRIGGER tmq_espera_asuntos BEFORE DELETE ON %1 FOR EACH STATEMENT "
                                 "EXECUTE FUNCTION tmq_espera_asuntos()")
                      .arg(catalogo));
}

}  // namespace servidor
