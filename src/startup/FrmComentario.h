#pragma once
#include "platform/db/Connection.h"

#include <QDialog>

class QPlainTextEdit;

// A user's comment or suggestion about the system, kept in Comentario.
class FrmComentario : public QDialog {
    Q_OBJECT

public:
    explicit FrmComentario(QWidget* padre = nullptr);

    static constexpr int kLargoMaximo = 1000;
    // Stores the comment with the author and the client's date and time.
    static void GuardaComentario(db::Connection& c, const QString& comentario);

private:
    void CmdAceptar_Click();
    void Limita(int posicion, int agregados);

    QPlainTextEdit* TxtComentario;
};
