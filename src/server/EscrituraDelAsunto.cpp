/*
 * Implements the two ways of writing a matter row. asignaciones turns column values into SET
 * clauses and their bound parameters. escribeAsunto adds folio, year, the loaded version and the
 * action's condition to guard one UPDATE … RETURNING. Only when no row comes back does it read the
 * row's current version to choose the refusal it throws. escribeAsuntoSinCopia shares the SET
 * builder but matches on folio and year alone.
 */
#include "server/EscrituraDelAsunto.h"

#include "platform/db/Error.h"
#include "platform/db/Recordset.h"

#include <optional>

namespace servidor {

namespace {

const QString kSinVersion = QStringLiteral("@Version");

// A value with soloSiVale only replaces the column while the column is NULL or still equals
// soloSiVale; otherwise the column keeps its content. Such a value binds two parameters and a
// plain value binds one. For example, columna "X", soloSiVale "A" and valor "B" give "X = CASE
// WHEN X IS NULL OR X = ? THEN ? ELSE X END" with parameters A, B. Column names are spliced into
// the text unbound.
QString asignaciones(const QList<ValorColumna>& valores, QVariantList& parametros)
{
    QStringList a;
    for (const ValorColumna& v : valores) {
        if (v.soloSiVale.isValid()) {
            a << QStringLiteral("%1 = CASE WHEN %1 IS NULL OR %1 = ? THEN ? ELSE %1 END").arg(v.columna);
            parametros << v.soloSiVale << v.valor;
        } else {
            a << v.columna + QStringLiteral(" = ?");
            parametros << v.valor;
        }
    }
    return a.join(QStringLiteral(", "));
}

// Returns nullopt when no row has that folio and year.
std::optional<qint64> versionActual(db::Connection& c, const QString& folio, const QString& anio)
{
    const db::Recordset rs =
        c.consulta(QStringLiteral("SELECT Version FROM DetalleDelAsunto WHERE Folio = ? AND Anio = ?"), {folio, anio});
    if (rs.vacio())
        return std::nullopt;
    return rs.campo(0).toLongLong();
}

}  // namespace

qint64 versionCargada(const db::Llamada& l)
{
    const QVariant v = l.numEntradas() > 0 ? l.entrada(l.numEntradas() - 1) : QVariant();
    bool esNumero = false;
    const qint64 version = v.toLongLong(&esNumero);
    // Rows start at 1: a version of 0 is one nobody read.
    if (v.isNull() || !esNumero || version < 1)
        throw db::Error(db::ErrorDatoInvalido,
                        QStringLiteral("Falta la versión del asunto que se cargó (%1).").arg(kSinVersion));
    return version;
}

void escribeAsunto(db::Connection& c, db::Llamada& l, const EscrituraDelAsunto& e)
{
    const QString folio = l.texto(0).trimmed();
    const QString anio = l.texto(1).trimmed();
    const qint64 cargada = versionCargada(l);
    QVariantList parametros;
    const QString sets = asignaciones(e.valores, parametros);
    // Parameter order follows the placeholders left to right: the SET values first, then folio,
    // year and version, and last the condition's values. The condition itself is spliced into the
    // text.
    parametros << folio << anio << cargada << e.valoresCondicion;
    // The row's new version comes back with the write. PostgreSQL's trigger
    // moves it on before the row is stored, where RETURNING sees it; SQLite's
    // moves it on after the statement, past what RETURNING sees: one more
    // than the version the write matched.
    const QString nueva =
        c.engine() == db::Engine::PostgreSQL ? QStringLiteral("Version") : QStringLiteral("Version + 1");
    // Matching on Version makes this a compare-and-set. Once one writer moves the version on, a
    // second writer that loaded the same version matches nothing. For example, two screens that
    // both loaded 4: the first write succeeds, and on SQLite it returns 5.
    const db::Recordset escrita = c.consulta(
        QStringLiteral("UPDATE DetalleDelAsunto SET %1 WHERE Folio = ? AND Anio = ? AND Version = ? AND (%2) "
                       "RETURNING %3 AS Version")
            .arg(sets, e.condicion, nueva),
        parametros);
    if (!escrita.vacio()) {
        l.salida(kSinVersion, escrita.campo(0).toLongLong());
        return;
    }
    // Only to say why: nothing was written.
    const std::optional<qint64> ahora = versionActual(c, folio, anio);
    if (!ahora)
        throw db::Error(db::ErrorSinCambio, QStringLiteral("El asunto %1/%2 no existe.").arg(folio, anio));
    // If the version still equals the loaded one, the row was not changed by another user, so the
    // action's condition must have failed.
    if (*ahora != cargada)
        throw db::Error(db::ErrorSinCambio, e.cambiado);
    throw db::Error(db::ErrorSinCambio,
                    QStringLiteral("El asunto %1/%2 no está en un estado que permita %3.").arg(folio, anio, e.accion));
}

// Nothing guards against concurrent edits here, so the last write wins. The count comes from
// ejecuta.
int escribeAsuntoSinCopia(db::Connection& c, const QString& folio, const QString& anio,
                          const QList<ValorColumna>& valores)
{
    QVariantList parametros;
    const QString sets = asignaciones(valores, parametros);
    parametros << folio.trimmed() << anio.trimmed();
    return c.ejecuta(QStringLiteral("UPDATE DetalleDelAsunto SET %1 WHERE Folio = ? AND Anio = ?").arg(sets),
                     parametros);
}

}  // namespace servidor
