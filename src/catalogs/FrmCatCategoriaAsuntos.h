#pragma once
#include "catalogs/PantallaCatalogo.h"

namespace catalogos {

// The categories of matter; "Tipo Asuntos" opens the types of the category
// shown, hiding this screen while they are open.
class FrmCatCategoriaAsuntos : public PantallaCatalogo {
    Q_OBJECT
public:
    explicit FrmCatCategoriaAsuntos(QWidget* padre = nullptr);

    void CmdTipoAsuntos_Click();
};

}  // namespace catalogos
