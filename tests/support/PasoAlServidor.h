#pragma once
#include "platform/db/Connection.h"

#include <QTemporaryDir>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

// The way from a test's connections to the PostgreSQL cluster the tests
// share, through a socket in a folder of its own: the test cuts it as a
// stopped server would look to a workstation, without stopping the cluster
// the other tests use. Cut, every link through it is dropped and a new one
// is refused (taken and closed at once) until it is let through again.
class PasoAlServidor {
public:
    // The cluster of the settings (its socket folder in `host`).
    explicit PasoAlServidor(const db::ConnectionSettings& servidor);
    ~PasoAlServidor();
    PasoAlServidor(const PasoAlServidor&) = delete;
    PasoAlServidor& operator=(const PasoAlServidor&) = delete;

    // The same settings, through this way.
    db::ConnectionSettings ajustes() const;
    // Returns once every link is dropped.
    void corta();
    void reanuda();
    // The links refused while it was cut: one for each call that tried to
    // open the connection again.
    int rechazadas() const { return rechazadas_; }

private:
    void atiende();

    db::ConnectionSettings servidor_;
    QTemporaryDir carpeta_;
    int escucha_ = -1;
    int aviso_[2] = {-1, -1};  // wakes the thread when the test changes something
    std::atomic<bool> cortado_{false};
    std::atomic<bool> termina_{false};
    std::atomic<int> rechazadas_{0};
    // Each cut is answered once the thread has dropped the links.
    std::mutex mutex_;
    std::condition_variable atendido_;
    int cortesPedidos_ = 0;
    int cortesHechos_ = 0;
    std::thread hilo_;
};
