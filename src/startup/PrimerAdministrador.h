#pragma once
#include "platform/db/Connection.h"

// The first start of a new database: no user can log in until someone gives
// the administrator "admin" a password.
namespace primerAdministrador {

inline const QString kUsuario = QStringLiteral("admin");
inline const QString kRol = QStringLiteral("rol01");

// True when Usuarios already holds a user or the administrator was created
// now; false when the person cancelled (start-up then ends).
bool Asegura(db::Connection& c);

}  // namespace primerAdministrador
