#pragma once
#include <QDialog>

class CmbClaveDescrip;
class CmdAceptar;
class CmdCerrar;
class Folio;
class QDateEdit;

// Records the day the paper document of a matter was delivered.
class FrmEntregaFisica : public QDialog {
    Q_OBJECT
public:
    explicit FrmEntregaFisica(QWidget* padre = nullptr);

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Actualiza();

    Folio* MskFolio;
    CmbClaveDescrip* CmbAnio;
    QDateEdit* DTPFEchaEntregaFisica;
    ::CmdAceptar* CmdAceptar;
    ::CmdCerrar* CmdCerrar;
};
