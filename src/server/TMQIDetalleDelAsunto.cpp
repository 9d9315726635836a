#include "platform/db/Dates.h"
#include "platform/db/Error.h"
#include "platform/db/Procedures.h"
#include "server/ClavesDelAsunto.h"
#include "server/ColumnasDelAsunto.h"
#include "server/SentenciasDeCaptura.h"

#include <QHash>
#include <mutex>
#include <vector>

namespace {

constexpr int kFolioMaximo = 99999;

QString marcas(int cuantas)
{
    QStringList m;
    for (int i = 0; i < cuantas; ++i)
        m << QStringLiteral("?");
    return m.join(QStringLiteral(", "));
}

// Its first capture creates the year's row; past the last folio the counter
// does not move at all. `fuente` gives the year and 1.
QString contadorDesde(const QString& fuente)
{
    return QStringLiteral("INSERT INTO ContadorFolios (Anio, UltimoFolio) %1 "
                          "ON CONFLICT (Anio) DO UPDATE SET UltimoFolio = ContadorFolios.UltimoFolio + 1 "
                          "WHERE ContadorFolios.UltimoFolio < %2 RETURNING UltimoFolio")
        .arg(fuente)
        .arg(kFolioMaximo);
}

}  // namespace

namespace servidor {

const QString& avanzaContador()
{
    static const QString sql = contadorDesde(QStringLiteral("VALUES (?, 1)"));
    return sql;
}

const QString& reclamaCaptura()
{
    static const QString sql = QStringLiteral("INSERT INTO CapturasReclamadas (IdCaptura) VALUES (?)");
    return sql;
}

const QString& insertaAsunto()
{
    static const QString sql = [] {
        const QStringList& columnas = columnasDelAsunto();
        return QStringLiteral("INSERT INTO DetalleDelAsunto (%1) VALUES (%2)")
            .arg(columnas.join(QStringLiteral(", ")), marcas(int(columnas.size())));
    }();
    return sql;
}

}  // namespace servidor

namespace {

db::Error foliosAgotados(const QString& anio)
{
    return db::Error(
        db::ErrorFoliosAgotados,
        QStringLiteral("Se agotaron los folios del año %1: no es posible registrar más de %2 asuntos en un año.")
            .arg(anio)
            .arg(kFolioMaximo));
}

// The claim of an identifier claimed before, by a capture that stored its
// matter or by a workstation that gave it up: the client looks for the matter.
db::Error reclamada(const QString& idCaptura)
{
    return db::Error(
        db::ErrorCapturaReclamada,
        QStringLiteral("La captura %1 ya se había recibido: o se guardó entonces, o se dio por no guardada.")
            .arg(idCaptura));
}

// The capture's statement refused by a rule of its own: the key of the claims
// (PostgreSQL names it), or the folio every matter has, which is missing past
// the year's last (the other values the rule asks for, the year and the
// statuses, are the caller's).
db::Error deLaCaptura(const db::Error& e, const QString& anio, const QString& idCaptura)
{
    if (e.estadoSql() == QLatin1String("23505") &&
        e.restriccion().compare(QLatin1String("PK_CapturasReclamadas"), Qt::CaseInsensitive) == 0)
        return reclamada(idCaptura);
    if (e.estadoSql() == QLatin1String("23502"))
        return foliosAgotados(anio);
    return e;
}

// Where the capture's identifier is among its inputs: the last column.
int entradaDelIdentificador()
{
    static const int i = int(servidor::columnasDelAsunto().indexOf(QStringLiteral("IdCaptura")));
    return i;
}

// The year and the catalog keys of the matter, as the capture checks them.
const QStringList& columnasRevisadas()
{
    static const QStringList lista = [] {
        QStringList r{QStringLiteral("Anio")};
        for (const servidor::ClaveDelAsunto& clave : servidor::clavesDelAsunto())
            for (const QString& columna : clave.columnas)
                if (!r.contains(columna))
                    r << columna;
        return r;
    }();
    return lista;
}

// Where each of columnasRevisadas() is among the capture's inputs.
const std::vector<int>& entradasRevisadas()
{
    static const std::vector<int> lista = [] {
        std::vector<int> r;
        for (const QString& columna : columnasRevisadas())
            r.push_back(int(servidor::columnasDelAsunto().indexOf(columna)));
        return r;
    }();
    return lista;
}

// Captures of a year wait their turn on this lock (its second key is the
// year) before they touch the counter, and hold it to their commit. Queued on
// the counter row itself, every hand-off woke the next waiter to re-read the
// row and queue again on the lock manager, which at 32 clerks cost more than
// the capture; this queue hands over with one grant. The row lock still
// guards the counter.
constexpr int kTurnoDeFolios = 7239152;

// The keys the matter names, a bit each in clavesDelAsunto()'s order. The
// check of a key that names nothing could never refuse, so the capture leaves
// it out rather than plan it and run it to no end: the statement ends, and
// lets go of what its checks opened, while it holds the year's turn.
quint32 clavesNombradas(const db::Llamada& llamada)
{
    static const std::vector<int> decisivas = [] {
        std::vector<int> r;
        for (const servidor::ClaveDelAsunto& clave : servidor::clavesDelAsunto())
            r.push_back(int(servidor::columnasDelAsunto().indexOf(clave.columnas.last())));
        return r;
    }();
    quint32 nombradas = 0;
    for (size_t i = 0; i < decisivas.size(); ++i)
        if (servidor::nombraAlgo(llamada.entrada(decisivas[i])))
            nombradas |= 1u << i;
    return nombradas;
}

// PostgreSQL, in one statement: each catalog key the matter names (the bits
// of `nombradas`) must be there, then the capture claims its identifier,
// takes its turn, the year's counter moves on and feeds the insert, which
// takes the identifier from the claim. Captures wait for each other only from
// their turn to their commit, so the checks and the claim stay outside it.
// The checks take no row: the statement holds its lock on the matters before
// it reads, and a catalog delete first takes the matters in share mode (see
// borradoQueEsperaALosAsuntos), so either the delete waits for this capture
// and then finds it, or this capture waits for the delete and then finds the
// key gone.
// The claim waits, as a unique key does, for a send of the same identifier
// still on its way (queued for its turn, say), and is refused once that one,
// or a workstation that gave it up, has committed: the second send never takes
// the turn. Refused by a key or by its claim, the statement has taken no turn,
// so the session of a lost link that meets it, whose transaction stays open
// until the server notices, holds nothing another capture waits for. Past the
// year's last folio the insert gets none, and the rule that every matter has
// one refuses it, claim and all.
// Its values: those of columnasRevisadas(), the identifier, then the 56
// columns between the folio and the identifier.
// `confirmaAparte`: it commits without waiting for the disk, and is confirmed
// by kConfirmaEnDisco before anyone is told its folio.
QString armaSentenciaDeCaptura(bool confirmaAparte, quint32 nombradas)
{
    const QString v = QStringLiteral("v");
    QStringList revisiones;
    const QList<servidor::ClaveDelAsunto>& claves = servidor::clavesDelAsunto();
    for (qsizetype i = 0; i < claves.size(); ++i)
        if (nombradas & (1u << i))
            revisiones << QStringLiteral("CASE WHEN %1 AND NOT %2 THEN tmq_rechaza(%3) ELSE true END")
                              .arg(servidor::nombraClave(claves[i], v), servidor::existeClave(claves[i], v),
                                   servidor::claveInexistente(claves[i], v));
    QStringList valores;
    for (int i = 0; i < columnasRevisadas().size(); ++i)
        valores << QStringLiteral("CAST(? AS VARCHAR)");
    const QStringList& columnas = servidor::columnasDelAsunto();
    QStringList insertados;
    for (int i = 1; i < columnas.size(); ++i)
        insertados << (i == entradaDelIdentificador() ? QStringLiteral("reclamo.IdCaptura") : QStringLiteral("?"));
    return QStringLiteral(
               "WITH %1claves AS MATERIALIZED (SELECT v.Anio, CAST(ARRAY[%2] AS BOOLEAN[]) AS revisadas "
               "FROM (VALUES (%3)) AS v (%4)%5), "
               "reclamo AS (INSERT INTO CapturasReclamadas (IdCaptura) SELECT CAST(? AS VARCHAR) FROM claves "
               "RETURNING IdCaptura), "
               "turno AS MATERIALIZED (SELECT pg_advisory_xact_lock(%9, CAST(Anio AS INTEGER)) AS t "
               "FROM claves, reclamo), "
               "contador AS (%6) "
               "INSERT INTO DetalleDelAsunto (%7) "
               "SELECT lpad(CAST(UltimoFolio AS VARCHAR), 5, '0'), %8 FROM reclamo LEFT JOIN contador ON true "
               "RETURNING Folio")
        .arg(confirmaAparte ? QStringLiteral("ajuste AS MATERIALIZED (SELECT set_config('synchronous_commit', 'off', "
                                             "true) AS valor), ")
                            : QString(),
             revisiones.join(QStringLiteral(", ")), valores.join(QStringLiteral(", ")),
             columnasRevisadas().join(QStringLiteral(", ")), confirmaAparte ? QStringLiteral(", ajuste") : QString(),
             contadorDesde(QStringLiteral("SELECT Anio, 1 FROM claves, turno")), columnas.join(QStringLiteral(", ")),
             insertados.join(QStringLiteral(", ")), QString::number(kTurnoDeFolios));
}

// Made once for each set of keys and kept: every capture naming the same keys
// sends the very same text, which its session finds prepared by identity.
QString sentenciaDeCaptura(bool confirmaAparte, quint32 nombradas)
{
    static std::mutex candado;
    static QHash<quint32, QString> hechas[2];
    const std::lock_guard<std::mutex> cerrado(candado);
    QString& sql = hechas[confirmaAparte ? 1 : 0][nombradas];
    if (sql.isNull())
        sql = armaSentenciaDeCaptura(confirmaAparte, nombradas);
    return sql;
}

// Returns once everything committed before it, the capture included, is on
// disk as every commit is on this server: a transaction of its own that writes
// to the log, so its commit waits for the log's flush. Captures commit one
// after the other in folio order, so a crash before this point can lose only
// the last captures, whose folios nobody was told: never one in the middle.
// It goes with the capture, in the capture's session: a new session after a
// crash would confirm what the crash lost.
const QString kConfirmaEnDisco = QStringLiteral("SELECT pg_logical_emit_message(true, 'tramiq', 'captura')");

// The capture's plan is made once for the session (for each set of keys it
// names) and kept: planned anew for each capture's values, as the server
// otherwise chooses, it cost about as much as the capture itself. Set for the capture's own transaction only, so
// that the session plans everything else as before, however the trip ends.
const QString kPlanGuardado = QStringLiteral("SELECT set_config('plan_cache_mode', 'force_generic_plan', true)");

// The capture may be stored, or lost by a crash: nobody can say which yet.
db::Error sinConfirmar(const db::Error& e)
{
    return db::
        Error(e.number(),
              QStringLiteral(
                  "No se pudo confirmar que el asunto quedó registrado; «Guardar» lo busca antes de guardarlo otra vez. (%1)")
                  .arg(e.description()),
              e.estadoSql())
            .conCausa(e.causa())
            .conDesenlaceIncierto()
            .enLaSesion(e.sesionDelServidor());
}

QString capturaEnPostgres(db::Connection& c, const QString& anio, const QString& idCaptura, const db::Llamada& llamada,
                          const QVariantList& resto)
{
    const quint32 nombradas = clavesNombradas(llamada);
    QVariantList valores;
    valores.reserve(qsizetype(entradasRevisadas().size()) + 1 + resto.size());
    for (const int entrada : entradasRevisadas())
        valores << llamada.entrada(entrada);
    valores << idCaptura;
    // The rest but the identifier, which the insert takes from the claim.
    valores << resto.mid(0, entradaDelIdentificador() - 1) << resto.mid(entradaDelIdentificador());
    // Inside a caller's transaction its commit is the caller's, and waits for the disk.
    if (c.transactionDepth() > 0) {
        try {
            return c.consulta(sentenciaDeCaptura(false, nombradas), valores).texto(QStringLiteral("Folio"));
        } catch (const db::Error& e) {
            throw deLaCaptura(e, anio, idCaptura);
        }
    }
    // The capture and its confirmation, in one trip.
    std::vector<db::Respuesta> r;
    try {
        r = c.consultasEnUnaIda(
            {{kPlanGuardado, {}, true}, {sentenciaDeCaptura(true, nombradas), valores}, {kConfirmaEnDisco, {}}});
    } catch (const db::Error& e) {
        if (e.desenlaceIncierto())
            throw sinConfirmar(e);
        throw;
    }
    // Each answer in order: a setting that failed kept the capture from running.
    if (r[0].error)
        throw *r[0].error;
    const db::Respuesta& captura = r[1];
    if (captura.error)
        throw deLaCaptura(*captura.error, anio, idCaptura);
    if (r[2].error)
        throw sinConfirmar(*r[2].error);
    return captura.filas.texto(QStringLiteral("Folio"));
}

// SQLite: the write lock taken at the transaction's start keeps other
// captures out until this one is stored; its claim goes in the same
// transaction, and refused, nothing of the capture stays.
QString capturaEnTransaccion(db::Connection& c, const QString& anio, const QString& idCaptura,
                             const QVariantList& resto)
{
    db::Transaction t(c);
    db::Recordset contador = c.consulta(servidor::avanzaContador(), {anio});
    if (contador.vacio())
        throw foliosAgotados(anio);
    const QString folio = QStringLiteral("%1").arg(contador.campo(0).toInt(), 5, 10, QLatin1Char('0'));
    try {
        c.ejecuta(servidor::reclamaCaptura(), {idCaptura});
    } catch (const db::Error& e) {
        // Its only key refused it.
        if (e.estadoSql() == QLatin1String("23505"))
            throw reclamada(idCaptura);
        throw;
    }
    c.ejecuta(servidor::insertaAsunto(), QVariantList{folio} + resto);
    t.commit();
    return folio;
}

db::Recordset TMQIDetalleDelAsunto(db::Connection& c, db::Llamada& llamada)
{
    const QStringList& columnas = servidor::columnasDelAsunto();
    if (llamada.numEntradas() != columnas.size())
        throw db::Error(db::ErrorDatoInvalido, QStringLiteral("TMQIDetalleDelAsunto espera %1 parámetros y recibió %2.")
                                                   .arg(columnas.size())
                                                   .arg(llamada.numEntradas()));
    const QString anio = llamada.texto(1);
    if (!db::esAnioDeCuatroCifras(anio))
        throw db::Error(db::ErrorDatoInvalido, db::textoAnioNoValido());
    const QString idCaptura = llamada.texto(entradaDelIdentificador());
    if (idCaptura.trimmed().isEmpty())
        throw db::Error(db::ErrorDatoInvalido, QStringLiteral("La captura no trae su identificador."));
    // The year, then the 56 columns after it.
    QVariantList resto{anio};
    resto.reserve(columnas.size() - 1);
    for (int i = 2; i < columnas.size(); ++i)
        resto << llamada.entrada(i);
    const QString folio = c.engine() == db::Engine::PostgreSQL ? capturaEnPostgres(c, anio, idCaptura, llamada, resto)
                                                               : capturaEnTransaccion(c, anio, idCaptura, resto);
    llamada.salida(QStringLiteral("@SiguienteFolio"), folio);
    llamada.retorno(1);
    return {};
}

const bool registrado =
    db::registraProcedimiento(QStringLiteral("TMQIDetalleDelAsunto"), &TMQIDetalleDelAsunto, db::Acceso::Propia);

}  // namespace
