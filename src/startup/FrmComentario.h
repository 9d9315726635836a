#pragma once
#include "llamadas/GuardadoIncierto.h"
#include "platform/db/Connection.h"

#include <QDialog>

class QPlainTextEdit;

// A user's comment or suggestion about the system, kept in Comentario.
class FrmComentario : public QDialog {
    Q_OBJECT

public:
    explicit FrmComentario(QWidget* padre = nullptr);

    static constexpr int kLargoMaximo = 1000;
    // The comment of the session's user at that moment (the client's date and
    // time): the row it adds, as the session remembers a store whose answer was lost.
    static llamadas::Guardado GuardadoDelComentario(const QString& comentario, const QDateTime& momento);
    // Adds that row.
    static void GuardaComentario(db::Connection& c, const llamadas::Guardado& comentario);

private:
    void CmdAceptar_Click();
    void Limita(int posicion, int agregados);

    QPlainTextEdit* TxtComentario;
};
