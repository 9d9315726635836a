#include "platform/desktop/Memoria.h"

#include <QFile>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <unistd.h>

namespace memoria {

namespace {

// The memory's thread: it frees what it is handed and trims the heap, one
// request after another. It lives until the program ends, and finishes its
// requests first.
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

    // A null carga asks for a trim.
    void pide(std::shared_ptr<void> carga, bool recorta)
    {
        {
            const std::lock_guard<std::mutex> l(candado_);
            if (!hilo_.joinable())
                hilo_ = std::thread([this] { atiende(); });
            pedidos_.push_back({std::move(carga), recorta});
            ++pedidosHechos_;
        }
        hay_.notify_all();
    }

    void esperaLoPendiente()
    {
        std::unique_lock<std::mutex> l(candado_);
        const unsigned long long hasta = pedidosHechos_;
        listo_.wait(l, [&] { return atendidos_ >= hasta; });
    }

private:
    struct Pedido {
        std::shared_ptr<void> carga;
        bool recorta = false;
    };

    void atiende()
    {
        std::unique_lock<std::mutex> l(candado_);
        while (true) {
            hay_.wait(l, [&] { return termina_ || !pedidos_.empty(); });
            if (pedidos_.empty())
                return;
            Pedido p = std::move(pedidos_.front());
            pedidos_.pop_front();
            l.unlock();
            // The last holder goes here, off the window thread.
            p.carga.reset();
#ifdef __GLIBC__
            if (p.recorta)
                malloc_trim(0);
#endif
            l.lock();
            ++atendidos_;
            listo_.notify_all();
        }
    }

    std::mutex candado_;
    std::condition_variable hay_;
    std::condition_variable listo_;
    std::deque<Pedido> pedidos_;
    unsigned long long pedidosHechos_ = 0;
    unsigned long long atendidos_ = 0;
    bool termina_ = false;
    std::thread hilo_;
};

Liberador& liberador()
{
    static Liberador l;
    return l;
}

}  // namespace

void entrega(std::shared_ptr<void> carga)
{
    liberador().pide(std::move(carga), false);
}

void devuelve()
{
    liberador().pide(nullptr, true);
}

void esperaLoPendiente()
{
    liberador().esperaLoPendiente();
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
