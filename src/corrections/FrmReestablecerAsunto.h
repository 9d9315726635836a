#pragma once
#include "nucleo/EnviosDelAsunto.h"

#include <QDialog>

class CmdAceptar;
class CmdCerrar;
class DatosCapturaInicial;
class QLabel;

// Resets the matter its panel found and shows to the start of routing, after
// the user confirms.
class FrmReestablecerAsunto : public QDialog {
    Q_OBJECT
public:
    explicit FrmReestablecerAsunto(QWidget* padre = nullptr);

private:
    void Encontrado();
    void Olvida();
    void Reestablece();

    ::DatosCapturaInicial* DatosCapturaInicial;
    QLabel* LblMensajeAUsuario;
    ::CmdAceptar* CmdAceptar;
    ::CmdCerrar* CmdCerrar;
    // The matter shown; empty when none is.
    QString folio_;
    QString anio_;
    qint64 version_ = 0;  // of the matter shown: the reset acts only on it
    // The reset whose answer was lost, until the next one finds out.
    EnviosDelAsunto envios_;
};
