#pragma once
#include "catalogs/DefinicionCatalogo.h"
#include "platform/db/Connection.h"

#include <QString>
#include <QStringList>
#include <optional>

// What keeps the users, roles and grants administrable, apart from their screens.
namespace reglasSeguridad {

// Whoever reaches these items can give every other right back: the users
// screen and the roles screen, from which the grants screen opens.
const QStringList& itemsDeAdministracion();

// A change about to be made, to judge before it is made.
struct Supuesto {
    QString usuarioEliminado;  // this user is deleted
    QString usuario;           // this user gets the role below
    QString nuevoRol;
    QString rolSinPermiso;  // this grant is deleted
    QString menuSinPermiso;
};

// Whether, with the change made, some user can still reach the users and the
// grants screens: a user of role "rol01", or of a role granted every item of
// administration.
bool HayAdministrador(db::Connection& c, const Supuesto& cambio = {});

inline const QString kUsuarioConAsuntos =
    QStringLiteral("Imposible eliminar Usuario por existir asuntos registrados con esta clave");
inline const QString kUsuarioDeLaSesion =
    QStringLiteral("Imposible eliminar al usuario con el que se inició esta sesión");
inline const QString kOpcionInexistente = QStringLiteral(
    "La opción %1 ya no existe en el catálogo de opciones: no se puede guardar el permiso. Cierre esta pantalla y vuelva a abrirla para ver las opciones que hay.");
inline const QString kSinAdministrador = QStringLiteral(
    "Imposible hacer el cambio: ningún usuario podría entrar a los catálogos de usuarios y de roles y opciones");

// Makes the transaction it runs in the only one that changes users, roles or
// grants until it ends, so that a check made after it still holds at the
// commit. SQLite's write transaction already is; PostgreSQL locks the three
// tables against every other writer (readers go on).
void SerializaCambios(db::Connection& c);

// The checks inside the transaction of a write of the users, the roles or the
// grants screen (each a catalog's revisaEscritura): the changes are serialised
// first, then a write that would leave nobody able to administer is refused.
std::optional<QString> RevisaUsuario(db::Connection& c, const catalogos::Escritura& e);
std::optional<QString> RevisaRol(db::Connection& c, const catalogos::Escritura& e);
std::optional<QString> RevisaPermiso(db::Connection& c, const catalogos::Escritura& e);

// Why the user cannot be deleted: the session's own user, one who captured or
// last changed a matter, or the last one able to administer; nothing when the
// delete may go on.
std::optional<QString> ImpideEliminarUsuario(db::Connection& c, const QString& cveUsuario,
                                             const QString& usuarioSesion);

}  // namespace reglasSeguridad
