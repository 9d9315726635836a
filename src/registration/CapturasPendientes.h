#pragma once
#include "platform/archivos/Candado.h"
#include "platform/db/Connection.h"
#include "registration/RegistroDeAsunto.h"

#include <QDateTime>
#include <QString>
#include <optional>

// A capture whose answer may never come back is kept on the workstation,
// beside its settings, from before it is sent until its outcome is known:
// after a lost answer, a crash or the program's end, the next Guardar of the
// same user on the same database, in this session or a later one, finds it
// there and looks for it first, so that it is stored once. The file is the
// workstation user's alone and holds nothing the clerk typed but the
// document's reference, which names it.
struct CapturaPendiente {
    QString IdCaptura;   // written with the matter
    QDateTime Momento;   // when it was sent, by the workstation's clock
    QString Referencia;  // the document's reference
    QString Huella;      // HuellaDeLaCaptura: whether a screen holds the same document
    int Sesion = 0;      // the server's session that was sent it, once known; 0 when none

    // The capture about to be sent.
    static CapturaPendiente de(const NuevoAsunto& a);
    bool operator==(const CapturaPendiente&) const = default;
};

namespace capturasPendientes {

// The file, in the folder of the settings file.
QString archivo();

// What the database the connection points at is, as its server tells it (the
// cluster, the database and the schema; SQLite: the file), so that another
// office's database is never taken for this one, whatever the settings call
// it. Throws db::Error.
QString baseDeDatos(db::Connection& c);
// The key of a user's captures on a database, which names neither.
QString login(const QString& base, const QString& usuario);
// The session's user on the session's database, asked of the server once per
// session (EstadoDeSesion::BaseDeLaSesion). Throws db::Error.
QString loginDeLaSesion();

// The login's pending capture; none when there is none or the file cannot be
// read.
std::optional<CapturaPendiente> de(const QString& login);
// The session's, once the session has learnt its database (the main window
// asks when it opens, a Guardar when it stores), asking the server nothing:
// what a closing names, whether the server answers or not.
std::optional<CapturaPendiente> deLaSesion();
// Kept as the login's pending capture, in place of any other. False when the
// file could not be written.
bool anota(const QString& login, const CapturaPendiente& captura);
// Settled, forgotten. False when the file could not be written.
bool quita(const QString& login);

// What became of a pending capture: the folio it was stored under, or none.
struct Desenlace {
    CapturaPendiente enviada;
    QString folio;  // empty: it was not stored
};
// The login's pending capture found out by its identifier, once the server's
// session that was sent it has ended (waiting for it as long as a call may
// wait); none when there is none. Throws db::Error (a read that failed, that
// session still there: Causa::SesionSinTerminar), leaving it pending.
std::optional<Desenlace> averigua(db::Connection& c, const QString& login);

// The programs of the workstation's user store one capture at a time, so that
// a capture one of them finds pending is never one still on its way. Taken
// when it can be at once, and held while it lives.
class Turno {
public:
    Turno();
    bool tomado() const { return candado_.tomado(); }
    // Another program holds it (rather than the file failing).
    bool deOtro() const { return candado_.deOtro(); }

private:
    Candado candado_;
};

// What a closing with that capture pending tells the clerk.
QString aviso(const CapturaPendiente& captura);
// The store was not made because the file could not be written.
QString textoSinArchivo();
// The store was not made because another program holds the turn.
QString textoTurnoOcupado();

}  // namespace capturasPendientes
