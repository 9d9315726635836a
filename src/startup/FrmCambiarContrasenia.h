#pragma once
#include "platform/db/Connection.h"

#include <QDialog>

class QLineEdit;

// The logged-in user's own password change.
class FrmCambiarContrasenia : public QDialog {
    Q_OBJECT

public:
    explicit FrmCambiarContrasenia(QWidget* padre = nullptr);

    // Stores the new password (as its hash) in the user's own row; throws
    // db::Error when no row was changed.
    static void GuardaContrasenia(db::Connection& c, const QString& usuario, const QString& nueva);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void CmdAceptar_Click();

    QLineEdit* TxtContrasenia;
    QLineEdit* TxtConfirmaContrasenia;
};
