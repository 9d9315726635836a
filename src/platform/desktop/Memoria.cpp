#include "platform/desktop/Memoria.h"

#include "platform/desktop/Observador.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QFile>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <unistd.h>

namespace memoria {

namespace {

Observador& observador()
{
    static Observador o;
    return o;
}

// How long the window thread rests before the heap is trimmed.
constexpr auto kReposo = std::chrono::milliseconds(200);

// The memory's thread: it frees what it is handed, one request after another.
// The heap's trim holds the allocator's lock while it walks the whole heap
// (tens to hundreds of milliseconds after a large result), and the window
// thread waits for that lock at its next allocation: so the trim waits until
// the window thread has rested a moment in its event loop, and the trims asked
// for meanwhile are made once. It lives until the program ends, and finishes
// what it was handed first.
class Liberador {
public:
    ~Liberador()
    {
        for (const QMetaObject::Connection& c : conexiones_)
            QObject::disconnect(c);
        {
            const std::lock_guard<std::mutex> l(candado_);
            termina_ = true;
        }
        hay_.notify_all();
        if (hilo_.joinable())
            hilo_.join();
    }

    // A null carga only asks for a trim.
    void pide(std::shared_ptr<void> carga, bool recorta)
    {
        if (recorta)
            vigilaLaVentana();
        {
            const std::lock_guard<std::mutex> l(candado_);
            if (!hilo_.joinable())
                hilo_ = std::thread([this] { atiende(); });
            if (carga) {
                cargas_.push_back(std::move(carga));
                ++cargasPedidas_;
            }
            if (recorta)
                ++recortesPedidos_;
        }
        hay_.notify_all();
    }

    void esperaLoPendiente()
    {
        std::unique_lock<std::mutex> l(candado_);
        const unsigned long long cargas = cargasPedidas_;
        const unsigned long long recortes = recortesPedidos_;
        // Whoever waits does not rest: the trim goes now.
        ++apurados_;
        hay_.notify_all();
        listo_.wait(l, [&] { return cargasAtendidas_ >= cargas && recortesHechos_ >= recortes; });
        --apurados_;
    }

private:
    // The window thread's event loop says when it goes to wait for events and
    // when it wakes.
    void vigilaLaVentana()
    {
        QCoreApplication* app = QCoreApplication::instance();
        QAbstractEventDispatcher* d = app ? QAbstractEventDispatcher::instance(app->thread()) : nullptr;
        const std::lock_guard<std::mutex> l(candado_);
        if (!d || d == vigilado_)
            return;
        vigilado_ = d;
        conexiones_ = {QObject::connect(d, &QAbstractEventDispatcher::aboutToBlock, d, [this] { descansa(true); }),
                       QObject::connect(d, &QAbstractEventDispatcher::awake, d, [this] { descansa(false); }),
                       QObject::connect(d, &QObject::destroyed, d, [this] {
                           {
                               const std::lock_guard<std::mutex> l(candado_);
                               vigilado_ = nullptr;
                           }
                           hay_.notify_all();
                       })};
    }

    void descansa(bool descansando)
    {
        {
            const std::lock_guard<std::mutex> l(candado_);
            if (descansando == descansa_)
                return;
            descansa_ = descansando;
            desde_ = std::chrono::steady_clock::now();
        }
        if (descansando)
            hay_.notify_all();
    }

    // True once the trim may go: the window thread has rested long enough, or
    // someone waits for it, or nobody watches the window thread.
    bool recortaAhora(std::unique_lock<std::mutex>& l)
    {
        if (apurados_ > 0 || !vigilado_)
            return true;
        if (!descansa_) {
            hay_.wait(l);
            return false;
        }
        const auto hora = desde_ + kReposo;
        if (std::chrono::steady_clock::now() >= hora)
            return true;
        hay_.wait_until(l, hora);
        return false;
    }

    void atiende()
    {
        std::unique_lock<std::mutex> l(candado_);
        while (true) {
            hay_.wait(l, [&] { return termina_ || !cargas_.empty() || recortesHechos_ < recortesPedidos_; });
            if (!cargas_.empty()) {
                std::shared_ptr<void> carga = std::move(cargas_.front());
                cargas_.pop_front();
                l.unlock();
                // The last holder goes here, off the window thread.
                carga.reset();
                l.lock();
                ++cargasAtendidas_;
                listo_.notify_all();
                continue;
            }
            // At the end the process gives everything back.
            if (termina_)
                return;
            if (!recortaAhora(l))
                continue;
            const unsigned long long recortes = recortesPedidos_;
            l.unlock();
            observador().avisa();
#ifdef __GLIBC__
            malloc_trim(0);
#endif
            l.lock();
            recortesHechos_ = recortes;
            listo_.notify_all();
        }
    }

    std::mutex candado_;
    std::condition_variable hay_;
    std::condition_variable listo_;
    std::deque<std::shared_ptr<void>> cargas_;
    unsigned long long cargasPedidas_ = 0;
    unsigned long long cargasAtendidas_ = 0;
    unsigned long long recortesPedidos_ = 0;
    unsigned long long recortesHechos_ = 0;
    int apurados_ = 0;
    QAbstractEventDispatcher* vigilado_ = nullptr;
    std::vector<QMetaObject::Connection> conexiones_;
    bool descansa_ = false;
    std::chrono::steady_clock::time_point desde_;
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
