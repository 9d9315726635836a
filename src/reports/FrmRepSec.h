#pragma once
#include "reports/PantallaDeListaDeImpresion.h"

// The secretary's listing of the matters gathered in the print list, as a
// new document on its template.
class FrmRepSec : public PantallaDeListaDeImpresion {
    Q_OBJECT
public:
    explicit FrmRepSec(QWidget* padre = nullptr);

protected:
    void imprime() override;
};
