/*
 * Every kind of dialog takes its answer from the front of one shared queue. siguiente checks the
 * answer's kind and reports a test failure when the queue is empty or the kind differs. Message
 * boxes and screen titles are also recorded so the test can check them afterwards.
 */
#include "support/DialogosDePrueba.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

template <typename T>
std::optional<T> DialogosDePrueba::siguiente(const QString& que)
{
    // With nothing queued the caller gets no value and falls back to its own harmless answer.
    if (cola_.empty()) {
        ADD_FAILURE() << "Diálogo inesperado: " << que.toStdString();
        return std::nullopt;
    }
    Respuesta r = std::move(cola_.front());
    cola_.pop_front();
    // The answer is already popped, so a mismatch uses it up and the later dialogs keep their own
    // answers.
    if (!std::holds_alternative<T>(r)) {
        ADD_FAILURE() << "El diálogo mostrado no es el que se esperaba: " << que.toStdString();
        return std::nullopt;
    }
    return std::get<T>(std::move(r));
}

dialogos::Respuesta DialogosDePrueba::mensaje(const dialogos::Mensaje& m)
{
    mensajes.push_back(m);
    // A Tras is only taken here, ahead of siguiente, so respondeTras answers a message box only;
    // its callback runs before the box returns.
    if (!cola_.empty() && std::holds_alternative<Tras>(cola_.front())) {
        const Tras t = std::get<Tras>(std::move(cola_.front()));
        cola_.pop_front();
        t.mientras();
        return t.respuesta;
    }
    const auto r = siguiente<dialogos::Respuesta>(m.texto);
    if (r)
        return *r;
    // With no usable answer, a box whose buttons are Aceptar gets Aceptar and any other gets
    // Cancelar.
    return m.botones == dialogos::Botones::Aceptar ? dialogos::Respuesta::Aceptar : dialogos::Respuesta::Cancelar;
}

int DialogosDePrueba::mensajePropio(const dialogos::Mensaje& m)
{
    mensajes.push_back(m);
    return siguiente<int>(m.texto).value_or(-1);
}

std::optional<QString> DialogosDePrueba::entrada(const QString& texto, const QString&, const QString&, bool)
{
    const auto r = siguiente<Entrada>(texto);
    return r ? r->texto : std::nullopt;
}

QStringList DialogosDePrueba::abrirArchivos(const QString& titulo, const QString&, const QString&, bool)
{
    return siguiente<QStringList>(titulo).value_or(QStringList());
}

QString DialogosDePrueba::guardarArchivo(const QString& titulo, const QString&, const QString&)
{
    const auto r = siguiente<Guardar>(titulo);
    return r ? r->archivo : QString();
}

int DialogosDePrueba::modal(QDialog& pantalla)
{
    pantallas << pantalla.windowTitle();
    const auto p = siguiente<Pantalla>(QStringLiteral("pantalla ") + pantalla.windowTitle());
    // A callback that neither accepts nor rejects leaves Rejected. processEvents delivers the show
    // before the callback drives the screen.
    pantalla.setResult(QDialog::Rejected);
    pantalla.show();
    QCoreApplication::processEvents();
    if (p)
        (*p)(pantalla);
    if (pantalla.isVisible())
        pantalla.hide();
    return pantalla.result();
}
