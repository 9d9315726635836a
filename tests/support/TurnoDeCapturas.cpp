/*
 * Holds a PostgreSQL advisory lock on the key (kTurnoDeFolios, year) from construction, blocking
 * until granted, so later sessions asking for that key queue behind it. loEspera checks pg_locks
 * for one process's ungranted request on the key; sueltaCuandoEsperenA unlocks on a thread of its
 * own, which suelto or the destructor joins.
 */
#include "support/TurnoDeCapturas.h"

#include <QDeadlineTimer>

namespace {
// The turn's class of advisory lock (TMQIDetalleDelAsunto).
constexpr int kTurnoDeFolios = 7239152;
}  // namespace

TurnoDeCapturas::TurnoDeCapturas(std::unique_ptr<db::Connection> conexion, int anio)
    : conexion_(std::move(conexion)), anio_(anio)
{
    conexion_->consulta(QStringLiteral("SELECT pg_advisory_lock(?, ?)"), {kTurnoDeFolios, anio_});
}

TurnoDeCapturas::~TurnoDeCapturas()
{
    // A thread still joinable when destroyed would call std::terminate.
    suelto();
}

bool TurnoDeCapturas::loEspera(int proceso)
{
    return conexion_
               ->consulta(QStringLiteral("SELECT COUNT(*) FROM pg_locks WHERE locktype = 'advisory' AND classid = ? "
                                         "AND objid = ? AND NOT granted AND pid = ?"),
                          {kTurnoDeFolios, anio_, proceso})
               .campo(0)
               .toInt() == 1;
}

void TurnoDeCapturas::sueltaCuandoEsperenA(int proceso)
{
    suelta_ = std::thread([this, proceso] {
        const QDeadlineTimer limite(60000);
        // Polls with no pause until some session is blocked by `proceso`, or 60 s pass; the unlock
        // below runs either way.
        while (!limite.hasExpired() &&
               conexion_
                       ->consulta(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE ? = ANY "
                                                 "(pg_blocking_pids(pid))"),
                                  {proceso})
                       .campo(0)
                       .toInt() == 0) {}
        conexion_->consulta(QStringLiteral("SELECT pg_advisory_unlock(?, ?)"), {kTurnoDeFolios, anio_});
    });
}

void TurnoDeCapturas::suelto()
{
    if (suelta_.joinable())
        suelta_.join();
}
