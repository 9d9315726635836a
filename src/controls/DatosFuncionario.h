#pragma once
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

    QString CveFuncionario() const { return cveFuncionario_; }
    QString CveCargo() const { return cveCargo_; }
    QString CveArea() const { return cveArea_; }
    QString CveDependencia() const { return cveDependencia_; }

    CmbClaveDescrip* lista() const { return CmbFuncionario; }

private:
    void cargaFuncionario();
    void limpiaDatos();

    CmbClaveDescrip* CmbFuncionario;
    QLabel* LblCargo;
    QLabel* LblArea;
    QLabel* LblDependencia;
    QLabel* LblDomicilio;
    QLabel* LblTelefonos;
    QString cveFuncionario_;
    QString cveCargo_;
    QString cveArea_;
    QString cveDependencia_;
};
