#pragma once
#include <QStringList>

// What the screens of users, roles, grants, options and preferences share:
// the session's right to open them and the notice their print button gives.
namespace accesoSeguridad {

// Whether the session's user may open the screen of this menu item (and of
// the top menu that holds it), read again from the database so that a right
// taken away stops the screen even before the next login; when not, says so.
bool PermiteAbrir(const QString& item);

// These screens print nothing: the printer question, then a notice of the
// answer ("Impresora", "Pantalla", "Cancelar", in this order).
const QStringList& avisosSinReporte();
void AvisoDeImpresion();

}  // namespace accesoSeguridad
