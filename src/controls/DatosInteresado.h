#pragma once
#include <QGroupBox>

class CmbClaveDescrip;
class QLineEdit;

// The interested party's block of the capture: name, address, state and
// postal code, with the home state as default.
class DatosInteresado : public QGroupBox {
    Q_OBJECT
public:
    explicit DatosInteresado(QWidget* padre = nullptr);

    void PreparaControl();
    QString Nombre() const;
    QString CalleyNumero() const;
    QString Colonia() const;
    // Blanks in the positions not typed.
    QString CodigoPostal() const;
    QString CveEstadoRep() const;
    CmbClaveDescrip* estado() const { return estado_; }
    void LimpiaControles();
    // Puts a control of the host inside the frame, after the colony: the
    // party's municipality and locality where a screen keeps them together.
    void IncluyeTrasColonia(QWidget* control);
    // Shows a stored party; a state with no item leaves the list without choice.
    void MuestraDatos(const QString& nombre, const QString& calleYNumero, const QString& colonia,
                      const QString& cveEstado, const QString& codigoPostal);

    static const QString kEstadoPorOmision;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QLineEdit* nombre_;
    QLineEdit* calleYNumero_;
    QLineEdit* colonia_;
    CmbClaveDescrip* estado_;
    QLineEdit* codigoPostal_;
};
