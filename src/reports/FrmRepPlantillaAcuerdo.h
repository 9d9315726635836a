#pragma once
#include "reports/PantallaDeListaDeImpresion.h"

// The agreement-template report of the matters gathered in the print list.
class FrmRepPlantillaAcuerdo : public PantallaDeListaDeImpresion {
    Q_OBJECT
public:
    explicit FrmRepPlantillaAcuerdo(QWidget* padre = nullptr);

protected:
    void imprime() override;
};
