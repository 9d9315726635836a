#pragma once
#include "catalogs/PantallaCatalogo.h"
#include "nucleo/Pantallas.h"

#include <memory>

namespace catalogos {

// Registers a catalog screen under its menu item: the factory builds it and
// carga() reads its table before it is shown. A factory that returns null
// opens nothing.
//
//   const bool registrada = catalogos::registra(QStringLiteral("MnuTipoDoctos"),
//       [](QWidget* padre) { return new PantallaCatalogo(definicionTipoDocto(), padre); });
template <typename Fabrica>
bool registra(const QString& item, Fabrica fabrica, pantallas::Modo modo = pantallas::Modo::Modal)
{
    return pantallas::registra(
        item,
        [fabrica](QWidget* padre) -> QDialog* {
            std::unique_ptr<PantallaCatalogo> p(fabrica(padre));
            if (!p)
                return nullptr;
            p->carga();
            return p.release();
        },
        modo);
}

}  // namespace catalogos
