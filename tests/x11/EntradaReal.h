#pragma once
#include <QEvent>
#include <QObject>
#include <condition_variable>
#include <mutex>

class QWidget;

// The clerk's hand on the test display: input made by the X server itself
// (XTest, through xdotool), which reaches the program as a clerk's does, and
// the window manager's ✕.
namespace entradaReal {

// Clicks the middle of `w` `veces` times in a row, as quickly as a double click.
void clic(const QWidget* w, int veces = 1);
// Clicks the ✕ the window manager draws on the frame of the window `ventana`.
void cierra(const QWidget* ventana);
// Presses and lets go a key, by its X name ("Return").
void tecla(const char* nombre);
// Types `texto` on the keyboard, a key for each character.
void escribe(const char* texto);
// Waits until the X server gives the keyboard to the window `ventana` (its
// input focus): what says that a key pressed now reaches it. False when it had
// not within a minute.
bool esperaTeclado(const QWidget* ventana);

}  // namespace entradaReal

// Counts the events of one type that reach a window from the window system,
// as the window thread takes them. Made during a work, it sees them before the
// hold that keeps them does.
class Llegadas final : public QObject {
public:
    explicit Llegadas(QEvent::Type tipo);
    ~Llegadas() override;
    Llegadas(const Llegadas&) = delete;
    Llegadas& operator=(const Llegadas&) = delete;

    // Waits, on any thread, until `n` came; false when they had not within
    // ten seconds.
    bool llegan(int n);
    // Whether `n` came already: for the window thread, which takes them.
    bool llegaron(int n);
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QEvent::Type tipo_;
    std::mutex candado_;
    std::condition_variable cambio_;
    int cuenta_ = 0;
};
