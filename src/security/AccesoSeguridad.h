#pragma once
#include <QString>

// What the screens of users, roles, grants, options and preferences share:
// the session's right to open them.
namespace accesoSeguridad {

// Whether the session's user may open the screen of this menu item (and of
// the top menu that holds it), read again from the database so that a right
// taken away stops the screen even before the next login; when not, says so.
bool PermiteAbrir(const QString& item);

}  // namespace accesoSeguridad
