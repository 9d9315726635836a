/*
 * Tracks whose items the dependent list holds and whose read last failed, so rellena reads only
 * for a new key.
 */
#include "controls/ListaDependiente.h"

#include "controls/Protege.h"

void ListaDependiente::rellena(const QString& clave, bool alSalir, const std::function<void()>& lee,
                               const QString& queNoSeHizo)
{
    if (clave == leida_ || (alSalir && fallida_ == clave))
        return;
    // Set before lee runs and cleared only after lee returns and the key is recorded, so a read
    // that does not complete leaves it set.
    fallida_ = clave;
    controles::protege(
        [&] {
            lee();
            leida_ = clave;
            fallida_.reset();
        },
        queNoSeHizo);
}
