#pragma once
#include <QDialog>

class QTextEdit;

// Pages through the tips on using the keyboard, with practice controls.
class FrmTips : public QDialog {
    Q_OBJECT

public:
    explicit FrmTips(QWidget* padre = nullptr);
    // 1 to 17.
    int Posicion() const { return posicion_; }

private:
    void CmdSiguiente_Click();
    void CmdAnterior_Click();
    void MuestraTip();

    QTextEdit* TxtTip;
    int posicion_ = 1;
};
