#pragma once
#include <QList>
#include <QThread>
#include <QVariant>
#include <memory>
#include <mutex>

// A value to put in a row: its last copy notes the thread that let it go, so
// a test sees where a result's rows were freed.
class TestigoDeHilo {
public:
    TestigoDeHilo() = default;

    // A field for a row, watched by this witness.
    QVariant campo() { return QVariant::fromValue(Marca{std::make_shared<Nota>(this)}); }
    // The threads that let a field go, in order.
    QList<Qt::HANDLE> hilos() const
    {
        const std::lock_guard<std::mutex> l(candado_);
        return hilos_;
    }

    struct Nota {
        explicit Nota(TestigoDeHilo* t) : testigo(t) {}
        ~Nota()
        {
            const std::lock_guard<std::mutex> l(testigo->candado_);
            testigo->hilos_ << QThread::currentThreadId();
        }
        TestigoDeHilo* testigo;
    };
    struct Marca {
        std::shared_ptr<Nota> nota;
    };

private:
    mutable std::mutex candado_;
    QList<Qt::HANDLE> hilos_;
};
