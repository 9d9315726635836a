#pragma once
#include "llamadas/GuardadoIncierto.h"
#include "platform/db/Command.h"

namespace llamadas {

// A stored-procedure command about one matter, with the return value and the
// two inputs every such procedure takes first: the folio (five characters)
// and the year (four digits: any other year is refused by the year's rule).
// The caller appends the rest in their defined order.
db::Command comandoDelAsunto(db::Connection& c, const QString& procedimiento, const QString& folio,
                             const QString& anio);

// Every procedure that writes a matter a screen loaded takes last the version
// of the matter's row the screen read ("@Version"): the write is made only
// while the row still has it. After the call the same parameter holds the
// row's version after the write, which the screen keeps for its next write.
// When an earlier store from that version had an unknown outcome
// (anotaSiFueIncierto), the matter's version is read first (averigua): still
// the same, that store did not land and this one goes on; another, this one
// is refused (ErrorSinCambio) saying that the earlier store may have landed
// and to load the matter again, never that another user changed it. A screen
// that noted what its store leaves looks first, and tells the clerk that it
// was stored.
void nombraVersion(db::Command& cmd, qint64 cargada);
qint64 versionEscrita(db::Command& cmd);

// A screen's store of the matter, from the version it had loaded. `deja` is
// the row as the store leaves it, when the screen can tell: the version after
// its writes and what it sets. Without it a store that landed cannot be told
// from a later one (Desenlace::Cambio); with it, the row holding all of it is
// that store's (Desenlace::SeGuardo).
Guardado guardadoDelAsunto(const QString& folio, const QString& anio, qint64 cargada, const Columnas& deja = {});
// That store failed: when its outcome never came back the matter may have
// been written, and the session remembers it for nombraVersion.
void anotaSiFueIncierto(const db::Error& falla, const QString& folio, const QString& anio, qint64 cargada);

// A screen's store of the matter failed: noted when its outcome never came
// back (anotaSiFueIncierto, with the row it writes). True when the screen keeps what the clerk typed,
// to put it back over the matter loaded again: something was typed, and the
// store was refused because the matter is no longer as it was loaded.
bool conservaLoTecleado(const db::Error& falla, const Guardado& guardado, bool huboTecleado);

}  // namespace llamadas
