#pragma once
#include "platform/db/Connection.h"

// The first start of a new database: no user can log in until someone gives
// the administrator "admin" a password.
namespace primerAdministrador {

inline const QString kUsuario = QStringLiteral("admin");
inline const QString kRol = QStringLiteral("rol01");

// True when Usuarios already holds a user or the administrator was created
// now (here or, meanwhile, on another workstation); false when the person
// cancelled (start-up then ends).
bool Asegura(db::Connection& c);

// Inserts the administrator with this password hash unless the database holds
// a user already, check and insert in one statement, so that workstations
// starting at once on an empty database create one administrator between
// them. True when this call created it.
bool Crea(db::Connection& c, const QString& hash);

}  // namespace primerAdministrador
