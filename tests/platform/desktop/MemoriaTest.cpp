#include "platform/desktop/Memoria.h"

#include <QList>
#include <QSemaphore>
#include <QString>
#include <QThread>
#include <QVector>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <jemalloc/jemalloc.h>
#include <memory>
#include <sched.h>
#include <sys/resource.h>
#include <tuple>
#include <unistd.h>
#include <utility>
#include <vector>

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

// The heap's pages go back on the memory's thread after what was handed over,
// the requests made meanwhile once, without waiting for the window thread to
// rest: this one never turns its loop here. Whoever waits for it has it.
TEST(Memoria, ElMontonSeDevuelveTrasLoEntregadoSinEsperarAlHiloDeVentanas)
{
    memoria::esperaLoPendiente();
    std::atomic<int> recortes{0};
    std::atomic<bool> fueraDeEsteHilo{true};
    QSemaphore empezado;
    const Qt::HANDLE esteHilo = QThread::currentThreadId();
    memoria::observaRecortes([&] {
        fueraDeEsteHilo = fueraDeEsteHilo && QThread::currentThreadId() != esteHilo;
        ++recortes;
        empezado.release();
    });
    QSemaphore sigue;
    QSemaphore liberado;
    memoria::suelta(std::make_unique<Retiene>(&sigue));
    memoria::devuelve();
    memoria::devuelve();
    memoria::suelta(std::make_unique<Aviso>(&liberado));
    EXPECT_EQ(recortes, 0) << "what was handed over first is not freed yet";
    sigue.release();
    // The bounds only keep a memory's thread that never frees from hanging the run.
    ASSERT_TRUE(liberado.tryAcquire(1, 60000));
    ASSERT_TRUE(empezado.tryAcquire(1, 60000));
    memoria::esperaLoPendiente();
    EXPECT_EQ(recortes, 1) << "both asked for before the frees ended";
    EXPECT_TRUE(fueraDeEsteHilo);

    memoria::devuelve();
    memoria::esperaLoPendiente();
    EXPECT_EQ(recortes, 2);
    memoria::observaRecortes({});
}

// No thread below the window thread's priority holds what the window thread
// takes: the memory's thread frees what it is handed (holding the allocator's
// locks meanwhile, which the window thread's allocations take too) as the
// window thread (this one, which handed it its first work) is scheduled:
// the same policy, and no lower priority.
TEST(Memoria, LoEntregadoSeSueltaALaPrioridadDelHiloDeVentanas)
{
    struct Prioridad {
        Prioridad(int* n, int* p) : nice(n), politica(p) {}
        ~Prioridad()
        {
            *nice = getpriority(PRIO_PROCESS, gettid());
            *politica = sched_getscheduler(0);
        }
        int* nice;
        int* politica;
    };
    int nice = -100;
    int politica = -1;
    memoria::suelta(std::make_unique<Prioridad>(&nice, &politica));
    memoria::esperaLoPendiente();
    EXPECT_EQ(nice, getpriority(PRIO_PROCESS, gettid()));
    EXPECT_EQ(politica, sched_getscheduler(0));
}

// An element that notes, as it goes, its place and the thread it went on.
struct Elemento {
    struct Nota {
        Nota(int i, std::vector<std::pair<int, Qt::HANDLE>>* s) : indice(i), soltados(s) {}
        ~Nota() { soltados->emplace_back(indice, QThread::currentThreadId()); }
        int indice;
        std::vector<std::pair<int, Qt::HANDLE>>* soltados;
    };
    std::shared_ptr<Nota> nota;
};

QList<Elemento> lista(int cuantos, std::vector<std::pair<int, Qt::HANDLE>>* soltados)
{
    QList<Elemento> l;
    for (int i = 0; i < cuantos; ++i)
        l.append(Elemento{std::make_shared<Elemento::Nota>(i, soltados)});
    return l;
}

// A list, alone or in a tuple, goes a piece at a time from its end, so that
// the memory's thread can give its processor up between pieces to a thread
// that wakes on it: its last element before its first. Every element goes
// once, off this thread.
TEST(Memoria, UnaListaSeSueltaPorTramosDesdeSuFin)
{
    constexpr int kElementos = 1000;
    std::vector<std::pair<int, Qt::HANDLE>> soltados[2];
    const struct {
        const char* que;
        std::function<void()> suelta;
        int listas;
    } casos[] = {
        {"sola", [&] { memoria::suelta(lista(kElementos, &soltados[0])); }, 1},
        {"en una tupla",
         [&] { memoria::suelta(std::make_tuple(lista(kElementos, &soltados[0]), lista(kElementos, &soltados[1]))); },
         2},
    };
    for (const auto& caso : casos) {
        for (auto& s : soltados)
            s.clear();
        caso.suelta();
        memoria::esperaLoPendiente();
        for (int l = 0; l < caso.listas; ++l) {
            const std::vector<std::pair<int, Qt::HANDLE>>& s = soltados[l];
            ASSERT_EQ(s.size(), size_t(kElementos)) << caso.que;
            std::vector<int> lugar(kElementos, -1);
            for (size_t i = 0; i < s.size(); ++i) {
                EXPECT_EQ(lugar[size_t(s[i].first)], -1) << caso.que << ": " << s[i].first;
                lugar[size_t(s[i].first)] = int(i);
                EXPECT_NE(s[i].second, QThread::currentThreadId()) << caso.que;
            }
            EXPECT_LT(lugar[kElementos - 1], lugar[0]) << caso.que;
        }
    }
}

// What this thread has taken from jemalloc so far; -1 when jemalloc does not say.
long long tomadoDeJemalloc()
{
    std::uint64_t bytes = 0;
    std::size_t largo = sizeof bytes;
    return mallctl("thread.allocated", &bytes, &largo, nullptr, 0) == 0 ? (long long)(bytes) : -1;
}

// A large result scattered over the heap in small pieces, as a grid's rows
// are, goes back to the system once it is freed and the pages are given back.
// The program's allocator is jemalloc, which keeps freed pages for seconds
// unless they are given back: with the C library's, which gives a heap's top
// back as it is freed, this would pass whatever devuelve did.
TEST(Memoria, UnResultadoGrandeVuelveAlSistemaAlSoltarlo)
{
    const long long antesDelBloque = tomadoDeJemalloc();
    ASSERT_GE(antesDelBloque, 0) << "jemalloc no lleva la cuenta de este hilo: no es el asignador del programa";
    void* volatile bloque = std::malloc(1 << 20);
    ASSERT_GE(tomadoDeJemalloc() - antesDelBloque, 1 << 20) << "malloc no es el de jemalloc";
    std::free(bloque);

    memoria::devuelve();
    memoria::esperaLoPendiente();
    const long long antes = memoria::residente();
    ASSERT_GT(antes, 0);
    QVector<QString> filas;
    filas.reserve(100000);
    for (int i = 0; i < 100000; ++i)
        filas << QString(120, QChar(u'a' + i % 26));
    const long long tomado = memoria::residente() - antes;
    ASSERT_GT(tomado, 16LL * 1024 * 1024);

    memoria::suelta(std::move(filas));
    memoria::devuelve();
    memoria::esperaLoPendiente();
    EXPECT_LT(memoria::residente() - antes, tomado / 4)
        << "held before: " << antes << ", taken: " << tomado << ", held after: " << memoria::residente();
}

}  // namespace
