#pragma once
#include "llamadas/GuardadoIncierto.h"
#include "platform/db/Connection.h"

#include <QDialog>
#include <optional>

class QLineEdit;

// The logged-in user's own password change.
class FrmCambiarContrasenia : public QDialog {
    Q_OBJECT

public:
    explicit FrmCambiarContrasenia(QWidget* padre = nullptr);

    // Stores the new password's hash in the user's own row; throws db::Error
    // when no row was changed.
    static void GuardaContrasenia(db::Connection& c, const QString& usuario, const QString& hash);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void CmdAceptar_Click();
    // Stores the password typed, unless the change whose answer was lost
    // stored this same one: that is found out first.
    void guarda(const QString& nueva);

    QLineEdit* TxtContrasenia;
    QLineEdit* TxtConfirmaContrasenia;
    // The change whose answer was lost, with the hash it sent.
    std::optional<llamadas::Guardado> sinSaber_;
};
