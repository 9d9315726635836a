#include "platform/desktop/Memoria.h"

#include "platform/desktop/Observador.h"

#include <QByteArray>
#include <QFile>
#include <condition_variable>
#include <deque>
#include <jemalloc/jemalloc.h>
#include <mutex>
#include <sched.h>
#include <thread>

#include <unistd.h>

namespace memoria {

namespace {

Observador& observador()
{
    static Observador o;
    return o;
}

// Every free page of every arena back to the system now. The program's
// allocator is jemalloc (the build links it in place of the C library's): it
// gives free pages back an extent at a time, without holding what another
// thread's allocations need, so a click made while the pages of a closed
// window go back does not wait for them, as it did for glibc's malloc_trim,
// which holds its heap's lock while it walks the whole heap.
void devuelveLasPaginas()
{
    static const QByteArray todas = "arena." + QByteArray::number(MALLCTL_ARENAS_ALL) + ".purge";
    mallctl(todas.constData(), nullptr, nullptr, nullptr, 0);
}

// Between two pieces of its work the memory's thread lets a thread that
// waits for its processor (the window thread, woken by the server's answer)
// have it at once, instead of after its slice; it goes on at once when none
// waits. Nothing of the allocator's is held here.
void cedeElProcesador()
{
    sched_yield();
}

// The memory's thread: it frees what it is handed, one request after another,
// and then gives the pages back, the requests for it that came meanwhile made
// once. It lives until the program ends, and finishes what it was handed first.
// It is made by the first request, on the window thread, whose priority it keeps.
class Liberador {
public:
    ~Liberador()
    {
        {
            const std::lock_guard<std::mutex> l(candado_);
            termina_ = true;
        }
        hay_.notify_all();
        if (hilo_.joinable())
            hilo_.join();
    }

    // A null tramo only asks for the pages to go back.
    void pide(std::function<bool()> tramo, bool devuelve)
    {
        {
            const std::lock_guard<std::mutex> l(candado_);
            if (!hilo_.joinable())
                hilo_ = std::thread([this] { atiende(); });
            if (tramo) {
                cargas_.push_back(std::move(tramo));
                ++cargasPedidas_;
            }
            if (devuelve)
                ++recortesPedidos_;
        }
        hay_.notify_all();
    }

    void esperaLoPendiente()
    {
        std::unique_lock<std::mutex> l(candado_);
        const unsigned long long cargas = cargasPedidas_;
        const unsigned long long recortes = recortesPedidos_;
        listo_.wait(l, [&] { return cargasAtendidas_ >= cargas && recortesHechos_ >= recortes; });
    }

private:
    void atiende()
    {
        std::unique_lock<std::mutex> l(candado_);
        while (true) {
            hay_.wait(l, [&] { return termina_ || !cargas_.empty() || recortesHechos_ < recortesPedidos_; });
            if (!cargas_.empty()) {
                std::function<bool()> tramo = std::move(cargas_.front());
                cargas_.pop_front();
                l.unlock();
                // Off the window thread, a piece at a time; the rest goes with the function.
                while (tramo())
                    cedeElProcesador();
                tramo = nullptr;
                cedeElProcesador();
                l.lock();
                ++cargasAtendidas_;
                listo_.notify_all();
                continue;
            }
            // At the end the process gives everything back.
            if (termina_)
                return;
            const unsigned long long recortes = recortesPedidos_;
            l.unlock();
            observador().avisa();
            devuelveLasPaginas();
            l.lock();
            recortesHechos_ = recortes;
            listo_.notify_all();
        }
    }

    std::mutex candado_;
    std::condition_variable hay_;
    std::condition_variable listo_;
    std::deque<std::function<bool()>> cargas_;
    unsigned long long cargasPedidas_ = 0;
    unsigned long long cargasAtendidas_ = 0;
    unsigned long long recortesPedidos_ = 0;
    unsigned long long recortesHechos_ = 0;
    bool termina_ = false;
    std::thread hilo_;
};

Liberador& liberador()
{
    static Liberador l;
    return l;
}

}  // namespace

void entrega(std::function<bool()> tramo)
{
    liberador().pide(std::move(tramo), false);
}

void devuelve()
{
    liberador().pide(nullptr, true);
}

void esperaLoPendiente()
{
    liberador().esperaLoPendiente();
}

void observaRecortes(std::function<void()> o)
{
    observador().fija(std::move(o));
}

long long residente()
{
    // The second field of statm: resident pages.
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> campos = f.readAll().split(' ');
    return campos.size() > 1 ? campos[1].toLongLong() * sysconf(_SC_PAGESIZE) : 0;
}

}  // namespace memoria
