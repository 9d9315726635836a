#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <type_traits>

class QWidget;

// Every wait a clerk can see goes by one hold of his input: work that would
// freeze the windows (the desktop's tools, a password check, building
// hundreds of thousands of entries) runs on a thread of its own, and what the
// window thread waits for itself (a database call, long work shown on a wait
// panel) lets it turn its loop now and then; either way the windows repaint,
// the timers tick, the pointer says to wait. What the window system gives
// meanwhile of the clerk's clicks and keys, and its closing of a window (the
// ✕), is kept and reaches the windows once the handler that waited has
// returned (not inside a modal window it opens after the wait), in their
// order, each once: as they would have had the window thread done the work
// itself and taken the window system's input afterwards. A click stays with
// its window; what was typed goes where typing goes, to the window with the
// keyboard when it is handed back, and a window shown after it gets it once
// it has the keyboard (a screen the handler opens after the wait, inside the
// screen's own loop when it runs modally before the handler returns; a modal
// window a handed-back click opens). A click or key made on a window that is
// no longer shown by then goes nowhere. What the program does itself
// meanwhile (its own close(), an event it sends) is not kept. Called off the
// window thread (or with no application), the work runs where it is called
// and nothing is held.
namespace segundoPlano {

// Runs `trabajo` and returns once it calls `listo`, or ends, whatever the
// window thread's loops do meanwhile (an application told to end included).
// The thread may go on after `listo`: whatever it uses from then on must be
// its own. What it throws before `listo` is thrown here.
void espera(const std::function<void(const std::function<void()>& listo)>& trabajo);

// Runs `f` and returns what it returns; what it throws is thrown here.
template <typename F>
auto calcula(F f) -> decltype(f())
{
    using Valor = decltype(f());
    if constexpr (std::is_void_v<Valor>) {
        espera([&](const std::function<void()>&) { f(); });
    } else {
        std::optional<Valor> r;
        espera([&](const std::function<void()>&) { r.emplace(f()); });
        return std::move(*r);
    }
}

// A wait the window thread makes itself: while one lives, the clerk's input
// and the ✕ are held as during a work, and they go back the same way once the
// handler that made it has returned. Waits may nest: what the outer one lets
// through, the inner one does too.
class Retencion {
public:
    Retencion();
    ~Retencion();
    Retencion(const Retencion&) = delete;
    Retencion& operator=(const Retencion&) = delete;

    // What the clerk does on `w` or inside it (the wait's notice, its panel,
    // with the button that gives the wait up) reaches it meanwhile.
    void dejaPasar(const QWidget* w);
    // The windows repaint and the window system's input is taken (and held).
    void turna();

private:
    std::uint64_t espera_ = 0;  // 0 off the window thread: nothing is held
};

// Whether the clerk asked to close `ventana` (its ✕) during a wait that the
// handler now running made. That closing is asked for again once the handler
// returns; a handler that would otherwise close the window its own way, and go
// on as if it had been answered (the login accepted), or tell what it found,
// asks this first and leaves the window to the clerk's closing.
bool cierrePedido(const QWidget* ventana);

// Whether the clerk pressed `boton` during such a wait (a click over it, its
// access key, Space on it with the keyboard on it, and Enter when Enter
// presses it): its click comes once the handler returns. A handler asks, as it
// asks cierrePedido(), when that button closes the window.
bool pulsado(const QWidget* boton);

// Told on the work's thread as each work starts, before it runs. Tests hold a
// work with it until they have done what a clerk would do meanwhile. Empty to
// stop.
void observaInicios(std::function<void()> observador);

}  // namespace segundoPlano
