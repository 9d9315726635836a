#pragma once
#include "platform/db/Connection.h"
#include "platform/db/Error.h"

#include <QPair>
#include <QString>
#include <QVariant>
#include <QVector>
#include <optional>

// A store whose answer never came back (db::Error::desenlaceIncierto): the
// server may have stored it or not. Every store that can meet it, a matter's,
// a catalog row's, a password's, the preferences', a comment,
// the configuration, a delivery date, is told the same way: the
// session remembers it, and the next store of the same row first reads the
// row to find out, so that it neither stores twice nor takes its own earlier
// store for another user's. (A capture is kept on the workstation instead,
// registration/CapturasPendientes.h, and settled by its identifier, which the
// database claims once.)
namespace llamadas {

// Columns of one table, with their values (always bound).
using Columnas = QVector<QPair<QString, QVariant>>;

// The one row a store writes.
struct Guardado {
    QString tabla;
    // What finds the row: its key (a matter's folio and year, a catalog's key);
    // none: the store rewrites every row of the table (the preferences).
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

// What finds the store's row by its key, for a WHERE (no key: the table's one
// row); its values are appended to `valores`, in order. A text without a value
// finds an empty text or none.
QString condicionDeLaFila(const Guardado& g, QVariantList& valores);

enum class Desenlace {
    Sabido,      // no store of that row, from where this one starts, is pending
    NoSeGuardo,  // the row holds what the store started from (a row it adds is not there; of every row, one does)
    SeGuardo,    // the row holds what the store wrote (a row it adds is there; every row does)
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

// The server's session that was sent that store (the last of the same row
// whose outcome was unknown) may outlive its lost link for a while, queued on
// a lock say, and store it after the row was read: what the row holds tells
// nothing until that session has ended. Waits for it, as long as a call may
// wait (averigua does so itself); still there, throws db::Error
// (Causa::SesionSinTerminar) and the outcome stays unknown.
void esperaASuSesion(db::Connection& c, const Guardado& g);

// Before a store that only sets values (nothing read before, nothing added:
// the office's configuration, a matter's delivery date): true when the last
// one of that row whose answer was lost landed writing just what this one
// writes, so that nothing is written again. Once read, that one is forgotten
// whatever it found: this store takes its place. A read that fails throws
// db::Error and leaves it remembered.
bool yaQuedo(db::Connection& c, const Guardado& siguiente);

// The oldest pending store that adds a row to `tabla` whose key holds `parte`;
// none when there is none. A row added under a moment of its own (a comment),
// which a later screen cannot tell: it finds the store by part of its key, to
// find it out before storing.
std::optional<Guardado> pendienteQueAgrega(const QString& tabla, const Columnas& parte);

// The session ends: nothing of it is pending any more.
void olvidaGuardadosInciertos();

}  // namespace llamadas
