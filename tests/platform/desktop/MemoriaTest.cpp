#include "platform/desktop/Memoria.h"

#include <QEventLoop>
#include <QSemaphore>
#include <QTimer>
#include <atomic>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Tells when the memory's thread let it go.
struct Aviso {
    explicit Aviso(QSemaphore* s) : liberado(s) {}
    ~Aviso() { liberado->release(); }
    QSemaphore* liberado;
};

// Holds the memory's thread until the test lets it go (the bound only keeps
// a fault from hanging the run).
struct Retiene {
    explicit Retiene(QSemaphore* s) : sigue(s) {}
    ~Retiene() { sigue->tryAcquire(1, 60000); }
    QSemaphore* sigue;
};

// The heap is given back only once the window thread rests in its event loop
// and after what was handed over, the trims asked for meanwhile made once: a
// busy window thread never meets the trim's hold on the allocator. Whoever
// waits for it has it at once.
TEST(Memoria, ElMontonSeDevuelveCuandoElHiloDeVentanasDescansa)
{
    memoria::esperaLoPendiente();
    std::atomic<int> recortes{0};
    QEventLoop descanso;
    memoria::observaRecortes([&] {
        ++recortes;
        QMetaObject::invokeMethod(&descanso, &QEventLoop::quit, Qt::QueuedConnection);
    });
    QSemaphore sigue;
    QSemaphore liberado;
    memoria::suelta(std::make_unique<Retiene>(&sigue));
    memoria::devuelve();
    memoria::devuelve();
    memoria::suelta(std::make_unique<Aviso>(&liberado));
    sigue.release();
    // The bound only keeps a memory's thread that never frees from hanging the run.
    ASSERT_TRUE(liberado.tryAcquire(1, 60000));
    EXPECT_EQ(recortes, 0) << "the window thread has not rested yet";

    QTimer::singleShot(60000, &descanso, &QEventLoop::quit);
    descanso.exec();
    EXPECT_EQ(recortes, 1);
    memoria::esperaLoPendiente();
    EXPECT_EQ(recortes, 1) << "both asked for before the rest";

    memoria::devuelve();
    memoria::esperaLoPendiente();
    EXPECT_EQ(recortes, 2);
    memoria::observaRecortes({});
}

}  // namespace
