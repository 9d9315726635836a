#pragma once
#include <QDialog>
#include <QTimer>

class CmdAceptar;
class CmdCerrar;
class QLabel;
class QLineEdit;
class TextoDesplazable;

// The login: checks the user key and password, fills the login state and
// reads the preferences. Accepted on success; rejected by "Cerrar", which
// ends the program.
class FrmAcceso : public QDialog {
    Q_OBJECT

public:
    explicit FrmAcceso(QWidget* padre = nullptr);

    // One tick of the animation: shows the next of the nine frames.
    void AvanzaAnimacion();
    // The frame file the animation showed last (empty before the first tick).
    const QString& CuadroActual() const { return cuadroActual_; }
    QTimer& Timer() { return timer_; }

protected:
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void CmdAceptar_Click();
    // The clerk closed the login (its ✕ or "Cerrar") while it waited.
    bool cerradoMientrasEsperaba() const;

    QLineEdit* TxtUsuario;
    QLineEdit* TxtClave;
    CmdCerrar* cerrar_;
    QLabel* image1_;
    TextoDesplazable* sText1_;
    QTimer timer_;
    int contador_ = 0;
    QString cuadroActual_;
};
