#pragma once
#include "platform/archivos/Candado.h"
#include "platform/db/Connection.h"
#include "registration/RegistroDeAsunto.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

// A capture whose answer may never come back is kept on the workstation,
// beside its settings, from before it is sent until its outcome is known:
// after a lost answer, a crash or the program's end, the next Guardar of the
// same user on the same database, in this session or a later one, finds it
// there and settles it first, by its identifier, which the database claims
// once (RegistroDeAsunto.h): the same document is looked for, and sent again
// under the same identifier when it is not there; another document has it
// given up. The file is the workstation user's alone and holds nothing the
// clerk typed but the document's reference, which names it. What the file
// only remembers, the database decides: no session, no process number.
struct CapturaPendiente {
    QString IdCaptura;   // written with the matter, claimed in the database
    QDateTime Momento;   // when it was sent, by the workstation's clock
    QString Referencia;  // the document's reference
    QString Huella;      // HuellaDeLaCaptura: whether a screen holds the same document

    // The capture about to be sent.
    static CapturaPendiente de(const NuevoAsunto& a);
    // Whether `a` is the document it sent.
    bool esDe(const NuevoAsunto& a) const;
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

// The login's pending captures, in the order they were noted; none when the
// file is not there. Nothing when the file cannot be read (cut short, not
// what Tramiq writes, empty): nothing may be sent then, since what it holds
// is not known.
std::optional<QList<CapturaPendiente>> de(const QString& login);
// The session's, once the session has learnt its database (the main window
// asks when it opens, a Guardar when it stores), asking the server nothing:
// what a closing names, whether the server answers or not. None when the file
// cannot be read.
QList<CapturaPendiente> deLaSesion();

// What a change of the file did. A file that cannot be read is never written
// over: every other login's captures stay in it.
enum class Cambio { Hecho, Ilegible, SinEscribir };
// Kept among the login's pending captures, in place of the one with its
// identifier.
Cambio anota(const QString& login, const CapturaPendiente& captura);
// Settled, forgotten.
Cambio quita(const QString& login, const QString& idCaptura);

// A pending capture a screen holds while it remembers it: a lock on a file of
// its own beside the note, which no other screen, of this program or another
// of the workstation's user, can take meanwhile, and which the system lets go
// when the program ends. A capture in the note whose lock nobody holds is
// nobody's: the next Guardar of its login settles it.
class Retenida {
public:
    // Taken at once, or none: another holds it, or its file failed.
    static std::unique_ptr<Retenida> toma(const CapturaPendiente& captura);
    // Lets it go; its file stays, for the one that takes it next.
    ~Retenida() = default;
    Retenida(const Retenida&) = delete;
    Retenida& operator=(const Retenida&) = delete;

    const CapturaPendiente& captura() const { return captura_; }
    // Sent again, at another moment.
    void enviadaDeNuevo(const QDateTime& momento) { captura_.Momento = momento; }
    // Settled: the login's note forgets it and its lock's file goes. A note
    // that cannot be changed keeps it, and the next Guardar settles it again,
    // to the same outcome.
    void asienta(const QString& login);

private:
    Retenida(const CapturaPendiente& captura, const QString& ruta);
    CapturaPendiente captura_;
    QString ruta_;
    Candado candado_;
};

// The programs of the workstation's user send one capture at a time. Taken
// when it can be at once, and held while it lives: around the store alone
// (noting it, sending it, forgetting it), never across a question or a
// message.
class Turno {
public:
    Turno();
    bool tomado() const { return candado_.tomado(); }
    // Another program holds it (rather than the file failing).
    bool deOtro() const { return candado_.deOtro(); }

private:
    Candado candado_;
};

// What a closing with those captures pending tells the clerk, one after the other.
QString aviso(const QList<CapturaPendiente>& capturas);
// The store was not made because the file could not be written.
QString textoSinArchivo();
// The store was not made because the file could not be read.
QString textoIlegible();
// The store was not made because another program holds the turn.
QString textoTurnoOcupado();

}  // namespace capturasPendientes
