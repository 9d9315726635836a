/*
 * Runs one share of work at a time on a single background thread, which starts at the first
 * request and is joined when the static Hilo is destroyed. encarga hands over a share, terminoEn
 * waits for it, and relanzaSuFalla rethrows its exception on the caller's thread. Before each
 * share the thread calls avisa on the observer that observaPartes sets.
 */
#include "platform/db/Ayudante.h"

#include "platform/desktop/Observador.h"

#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>

namespace db::ayudante {

namespace {

Observador& observador()
{
    static Observador o;
    return o;
}

class Hilo {
public:
    // Joining waits for a share that is already running, and a share already handed over still
    // runs first.
    ~Hilo()
    {
        {
            const std::lock_guard<std::mutex> l(candado_);
            termina_ = true;
        }
        hay_.notify_all();
        if (hilo_.joinable())
            hilo_.join();
    }

    bool encarga(std::function<void()> parte)
    {
        {
            const std::lock_guard<std::mutex> l(candado_);
            // A share is refused (false) while another runs; it is never queued.
            if (ocupado_)
                return false;
            if (!hilo_.joinable())
                hilo_ = std::thread([this] { atiende(); });
            parte_ = std::move(parte);
            falla_ = nullptr;
            ocupado_ = true;
        }
        hay_.notify_all();
        return true;
    }

    bool terminoEn(std::chrono::milliseconds tiempo)
    {
        std::unique_lock<std::mutex> l(candado_);
        // False when the time ran out, and the share keeps running.
        return listo_.wait_for(l, tiempo, [&] { return !ocupado_; });
    }

    void relanzaSuFalla()
    {
        std::exception_ptr falla;
        {
            const std::lock_guard<std::mutex> l(candado_);
            // While the share runs its failure is not yet known, so nothing is thrown; exchange
            // clears it, so the same failure is rethrown only once.
            if (ocupado_)
                return;
            falla = std::exchange(falla_, nullptr);
        }
        if (falla)
            std::rethrow_exception(falla);
    }

private:
    void atiende()
    {
        std::unique_lock<std::mutex> l(candado_);
        while (true) {
            // Wakes for a share or for the destructor.
            hay_.wait(l, [&] { return termina_ || parte_; });
            if (!parte_)
                return;
            const std::function<void()> parte = std::move(parte_);
            parte_ = nullptr;
            // The share runs unlocked, so terminoEn and encarga can take the mutex meanwhile.
            l.unlock();
            // Whatever the share throws goes to its caller: let out of this
            // thread, it would end the program.
            std::exception_ptr falla;
            try {
                observador().avisa();
                parte();
            } catch (...) {
                falla = std::current_exception();
            }
            l.lock();
            falla_ = std::move(falla);
            ocupado_ = false;
            listo_.notify_all();
        }
    }

    std::mutex candado_;
    std::condition_variable hay_;
    std::condition_variable listo_;
    std::function<void()> parte_;
    std::exception_ptr falla_;
    bool ocupado_ = false;
    bool termina_ = false;
    std::thread hilo_;
};

Hilo& hilo()
{
    static Hilo h;
    return h;
}

}  // namespace

bool encarga(std::function<void()> parte)
{
    return hilo().encarga(std::move(parte));
}

bool terminoEn(std::chrono::milliseconds tiempo)
{
    return hilo().terminoEn(tiempo);
}

void relanzaSuFalla()
{
    hilo().relanzaSuFalla();
}

void observaPartes(std::function<void()> o)
{
    observador().fija(std::move(o));
}

}  // namespace db::ayudante
