#include "platform/db/Ayudante.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace db::ayudante {

namespace {

class Hilo {
public:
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
            if (ocupado_)
                return false;
            if (!hilo_.joinable())
                hilo_ = std::thread([this] { atiende(); });
            parte_ = std::move(parte);
            ocupado_ = true;
        }
        hay_.notify_all();
        return true;
    }

    bool terminoEn(std::chrono::milliseconds tiempo)
    {
        std::unique_lock<std::mutex> l(candado_);
        return listo_.wait_for(l, tiempo, [&] { return !ocupado_; });
    }

private:
    void atiende()
    {
        std::unique_lock<std::mutex> l(candado_);
        while (true) {
            hay_.wait(l, [&] { return termina_ || parte_; });
            if (!parte_)
                return;
            const std::function<void()> parte = std::move(parte_);
            parte_ = nullptr;
            l.unlock();
            parte();
            l.lock();
            ocupado_ = false;
            listo_.notify_all();
        }
    }

    std::mutex candado_;
    std::condition_variable hay_;
    std::condition_variable listo_;
    std::function<void()> parte_;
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

}  // namespace db::ayudante
