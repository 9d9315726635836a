#pragma once
#include <functional>
#include <mutex>
#include <utility>

// A hook that a test sets on one thread and a work tells on another. It is
// called outside the lock, so it may wait for what the test does meanwhile.
class Observador {
public:
    void fija(std::function<void()> o)
    {
        const std::lock_guard<std::mutex> l(candado_);
        o_ = std::move(o);
    }
    void avisa()
    {
        std::function<void()> o;
        {
            const std::lock_guard<std::mutex> l(candado_);
            o = o_;
        }
        if (o)
            o();
    }

private:
    std::mutex candado_;
    std::function<void()> o_;
};
