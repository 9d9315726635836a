#pragma once
#include "platform/dialogs/Dialogos.h"

#include <QDialog>
#include <deque>
#include <functional>
#include <variant>
#include <vector>

// Answers the program's dialogs from a queue. Anything shown that the test
// did not queue an answer for fails the test (and gets a harmless answer).
class DialogosDePrueba : public dialogos::Manejador {
public:
    using Pantalla = std::function<void(QDialog&)>;

    // Queue answers, in the order the program will ask.
    void responde(dialogos::Respuesta r) { cola_.push_back(r); }
    // While the box is shown `mientras` runs (another user acting meanwhile), then `r` answers it.
    void respondeTras(std::function<void()> mientras, dialogos::Respuesta r)
    {
        cola_.push_back(Tras{std::move(mientras), r});
    }
    void respondePropio(int boton) { cola_.push_back(boton); }
    void respondeEntrada(std::optional<QString> texto) { cola_.push_back(Entrada{std::move(texto)}); }
    void respondeArchivos(QStringList archivos) { cola_.push_back(archivos); }
    void respondeGuardar(QString archivo) { cola_.push_back(Guardar{std::move(archivo)}); }
    // The screen is shown (not run modally); the callback drives it and may
    // accept() or reject() it.
    void respondePantalla(Pantalla p) { cola_.push_back(std::move(p)); }

    // Every message box shown, in order.
    std::vector<dialogos::Mensaje> mensajes;
    // Titles (window titles) of the modal screens opened.
    QStringList pantallas;
    int pendientes() const { return int(cola_.size()); }

    dialogos::Respuesta mensaje(const dialogos::Mensaje& m) override;
    int mensajePropio(const dialogos::Mensaje& m) override;
    std::optional<QString> entrada(const QString& texto, const QString& titulo, const QString& inicial,
                                   bool oculta) override;
    QStringList abrirArchivos(const QString& titulo, const QString& carpeta, const QString& filtro,
                              bool varios) override;
    QString guardarArchivo(const QString& titulo, const QString& carpeta, const QString& filtro) override;
    int modal(QDialog& pantalla) override;

private:
    struct Entrada {
        std::optional<QString> texto;
    };
    struct Guardar {
        QString archivo;
    };
    struct Tras {
        std::function<void()> mientras;
        dialogos::Respuesta respuesta;
    };
    using Respuesta = std::variant<dialogos::Respuesta, int, Entrada, QStringList, Guardar, Pantalla, Tras>;
    template <typename T>
    std::optional<T> siguiente(const QString& que);
    std::deque<Respuesta> cola_;
};
