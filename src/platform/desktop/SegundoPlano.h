#pragma once
#include <functional>
#include <optional>
#include <type_traits>

class QWidget;

// Work that would freeze the windows for a noticeable time (the desktop's
// tools, a password check, building hundreds of thousands of entries) runs on
// a thread of its own, while the window thread keeps turning its event loop:
// the windows repaint, the timers tick, the pointer says to wait. What the
// window system gives meanwhile of the clerk's clicks and keys, and its
// closing of a window (the ✕), is kept and reaches the windows once the handler
// that waited has returned (a modal window it opens after the work included),
// in their order, each once: as they would have had the window thread done the
// work itself and taken the window system's input afterwards. Keys typed ahead
// for a modal window that one of them opens reach that window once it has the
// keyboard. A click or key meant for a window that is no longer shown by then
// goes nowhere. What the program does itself meanwhile (its own close(), an
// event it sends) is not kept. Called off the window thread (or with no
// application), the work runs where it is called.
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

// Whether the clerk asked to close `ventana` (its ✕) during a work that the
// handler now running waited for. That closing is asked for again once the
// handler returns; a handler that would otherwise close the window its own
// way, and go on as if it had been answered (the login accepted), asks this
// first and leaves the window to the clerk's closing.
bool cierrePedido(const QWidget* ventana);

// Whether the clerk pressed `boton` during such a work (a click over it, its
// access key): its click comes once the handler returns. A handler asks, as it
// asks cierrePedido(), when that button closes the window.
bool pulsado(const QWidget* boton);

// Told on the work's thread as each work starts, before it runs. Tests hold a
// work with it until they have done what a clerk would do meanwhile. Empty to
// stop.
void observaInicios(std::function<void()> observador);

}  // namespace segundoPlano
