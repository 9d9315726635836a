#pragma once
#include <QSemaphore>
#include <atomic>
#include <functional>

// What a clerk does while work runs off the window thread (segundoPlano),
// with the pointer saying to wait: the first work started while this lives is
// held on its thread until `accion` has run on the window thread, so the
// action happens while the work runs, whatever the machine's speed. Then, on
// the work's thread, `despues` runs before the work does: it may wait there for
// what the window thread takes meanwhile (the window system's input), with no
// loop of the test's own turning.
class MientrasTrabaja {
public:
    explicit MientrasTrabaja(std::function<void()> accion, std::function<void()> despues = {});
    ~MientrasTrabaja();
    MientrasTrabaja(const MientrasTrabaja&) = delete;
    MientrasTrabaja& operator=(const MientrasTrabaja&) = delete;

    // The action ran on the window thread while the first work was held.
    bool huboAccion() const { return hecha_; }
    // The works started.
    int trabajos() const { return trabajos_; }

private:
    std::function<void()> accion_;
    std::function<void()> despues_;
    QSemaphore lista_;
    std::atomic<bool> hecha_{false};
    std::atomic<int> trabajos_{0};
};
