#pragma once
#include "controls/FichaFuncionario.h"

#include <QGroupBox>

class CmbClaveDescrip;
class QLabel;

// Picks an active official and shows their position, area, organisation,
// address and telephones; keeps the keys for the host.
class DatosFuncionario : public QGroupBox {
    Q_OBJECT
public:
    explicit DatosFuncionario(QWidget* padre = nullptr);

    // Lists the active officials as name, " - " and key (appending).
    void LLenaComboFuncionario();
    // Nothing chosen, labels and kept keys empty.
    void LimpiaControles();

    QString CveFuncionario() const { return ficha_ ? ficha_->CveFuncionario : QString(); }
    QString CveCargo() const { return ficha_ ? ficha_->CveCargo : QString(); }
    QString CveArea() const { return ficha_ ? ficha_->CveArea : QString(); }
    QString CveDependencia() const { return ficha_ ? ficha_->CveDependencia : QString(); }

    CmbClaveDescrip* lista() const { return CmbFuncionario; }

private:
    void cargaFuncionario();
    void muestra(std::optional<FichaFuncionario> ficha);

    CmbClaveDescrip* CmbFuncionario;
    QLabel* LblCargo;
    QLabel* LblArea;
    QLabel* LblDependencia;
    QLabel* LblDomicilio;
    QLabel* LblTelefonos;
    std::optional<FichaFuncionario> ficha_;
};
