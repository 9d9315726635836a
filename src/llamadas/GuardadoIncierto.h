#pragma once
#include "platform/db/Connection.h"
#include "platform/db/Error.h"

#include <QPair>
#include <QString>
#include <QVariant>
#include <QVector>

// A store whose answer never came back (db::Error::desenlaceIncierto): the
// server may have stored it or not. Every store that can meet it, a matter's,
// a catalog row's, a password's, the capture's, is told the same way: the
// session remembers it, and the next store of the same row first reads the
// row to find out, so that it neither stores twice nor takes its own earlier
// store for another user's.
namespace llamadas {

// Columns of one table, with their values (always bound).
using Columnas = QVector<QPair<QString, QVariant>>;

// The one row a store writes.
struct Guardado {
    QString tabla;
    // What finds the row: its key (a matter's folio and year, a catalog's key).
    Columnas fila;
    // What the row held when the screen read it (a matter's version, a
    // catalog's row); empty when the store starts from nothing read (a row it
    // adds, a password typed outright).
    Columnas desde;
    // What the store writes, as the row keeps it; empty when that cannot be
    // told beforehand (a matter's new version).
    Columnas hacia;
    // The store adds the row: found, it is the store's unless it holds
    // something else than `hacia`.
    bool agrega = false;

    bool operator==(const Guardado&) const = default;
};

// What finds the store's row by its key, for a WHERE; its values are appended
// to `valores`, in order.
QString condicionDeLaFila(const Guardado& g, QVariantList& valores);

enum class Desenlace {
    Sabido,      // no store of that row, from where this one starts, is pending
    NoSeGuardo,  // the row holds what the store started from (a row it adds is not there)
    SeGuardo,    // the row holds what the store wrote (a row it adds is there)
    Cambio,      // neither: written since, by that store or by another, or gone
};

// Remembers the store when its failure left its outcome unknown; nothing
// otherwise.
void anotaSiFueIncierto(const db::Error& falla, const Guardado& guardado);

// Before a store: what became of the last store of the same row (table and
// key) whose outcome was unknown, when it started from where this one starts
// (`desde` and `agrega`; what this one writes is not looked at); one that
// started elsewhere is forgotten, its screen having read the row again since. Reads the row when there is something to
// find out, once the server's session that was sent the earlier store has ended (waiting for it as long as a call may
// wait), and forgets the earlier store once it knows whether it landed (not on Cambio). A read that fails, or a
// session still there (Causa::SesionSinTerminar), throws db::Error and leaves it remembered.
Desenlace averigua(db::Connection& c, const Guardado& siguiente);

// The session ends: nothing of it is pending any more.
void olvidaGuardadosInciertos();

}  // namespace llamadas
