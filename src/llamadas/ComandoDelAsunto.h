#pragma once
#include "llamadas/GuardadoIncierto.h"
#include "platform/db/Command.h"

#include <QDateTime>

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

// A store of a matter as its screen sends it, for finding out what became of
// it when its answer was lost: the version the screen loaded, how many writes
// move it on, and what the row holds once it landed. What it writes tells one
// store from another (statuses, texts, the dates the clerk chose); its stamp
// (its user and moment, a date of the server's, a history line made of them) a
// repetition of the same store stamps anew.
struct EnvioDelAsunto {
    QString folio;
    QString anio;
    qint64 cargada = 0;
    int escrituras = 1;
    Columnas escribe;
    Columnas sello;

    qint64 deja() const { return cargada + escrituras; }
    // The row as the store leaves it: the version after it, what it writes and its stamp.
    Guardado guardado() const;
    // Of the same matter, from the same version.
    bool mismaCarga(const EnvioDelAsunto& otro) const;
};

// The stamp of a clerk's store: the user, the operation's code and the moment.
Columnas selloDelAsunto(const QString& usuario, const QString& operacion, const QDateTime& momento);

// That store failed: when its outcome never came back the matter may have
// been written, and the session remembers it for nombraVersion.
void anotaSiFueIncierto(const db::Error& falla, const QString& folio, const QString& anio, qint64 cargada);

// A screen's store of the matter failed: noted when its outcome never came
// back (anotaSiFueIncierto, with the row it writes). True when the screen keeps what the clerk typed,
// to put it back over the matter loaded again: something was typed, and the
// store was refused because the matter is no longer as it was loaded.
bool conservaLoTecleado(const db::Error& falla, const Guardado& guardado, bool huboTecleado);

}  // namespace llamadas
