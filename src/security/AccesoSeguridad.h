#pragma once
#include <QStringList>

// What the screens of users, roles, grants, options and preferences share:
// the notice their print button gives.
namespace accesoSeguridad {

// These screens print nothing: the printer question, then a notice of the
// answer ("Impresora", "Pantalla", "Cancelar", in this order).
const QStringList& avisosSinReporte();
void AvisoDeImpresion();

}  // namespace accesoSeguridad
