#pragma once
#include "controls/MarcoFuncionario.h"

// Picks an active official and shows their position, area, organisation,
// address and telephones; keeps the keys for the host. The official is read
// when one is chosen and when the list is left.
class DatosFuncionario : public MarcoFuncionario {
    Q_OBJECT
public:
    explicit DatosFuncionario(QWidget* padre = nullptr);

    // Lists the active officials as name, " - " and key (appending).
    void LLenaComboFuncionario();
    // Nothing chosen, labels and kept keys empty.
    void LimpiaControles();

private:
    void cargaFuncionario();
};
