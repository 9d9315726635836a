#pragma once
#include "controls/FichaFuncionario.h"

#include <QGroupBox>

class CmbClaveDescrip;
class QLabel;

// An official's frame: the list to pick from ("Turnar a:") and the official's
// position, area, organisation, address and telephones as FichaFuncionario
// reads them. The host fills the list and says when to show whom.
class MarcoFuncionario : public QGroupBox {
    Q_OBJECT
public:
    MarcoFuncionario(const QString& titulo, QWidget* padre);

    CmbClaveDescrip* lista() const { return CmbFuncionario; }
    // The official shown and kept, or none (the labels empty).
    void muestra(std::optional<FichaFuncionario> ficha);
    const std::optional<FichaFuncionario>& ficha() const { return ficha_; }

    QString CveFuncionario() const { return ficha_ ? ficha_->CveFuncionario : QString(); }
    QString CveCargo() const { return ficha_ ? ficha_->CveCargo : QString(); }
    QString CveArea() const { return ficha_ ? ficha_->CveArea : QString(); }
    QString CveDependencia() const { return ficha_ ? ficha_->CveDependencia : QString(); }

private:
    CmbClaveDescrip* CmbFuncionario;
    QLabel* LblCargo;
    QLabel* LblArea;
    QLabel* LblDependencia;
    QLabel* LblDomicilio;
    QLabel* LblTelefonos;
    std::optional<FichaFuncionario> ficha_;
};
