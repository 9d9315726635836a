#pragma once
#include "platform/db/Connection.h"

#include <QByteArray>
#include <QTemporaryDir>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

// The way from a test's connections to the PostgreSQL cluster the tests
// share, through a socket in a folder of its own: the test cuts it as a
// stopped server would look to a workstation, without stopping the cluster
// the other tests use. Cut, every link through it is dropped and a new one
// is refused (taken and closed at once) until it is let through again.
// It reads the messages that go by, so that it can also lose the answer to
// one statement, as a link that breaks right then would.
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

    // The next statement run through this way whose text holds `sentencia`
    // ("COMMIT", "UPDATE Usuarios"; sent alone or prepared and then run with
    // its values) loses its answer: with `llega`, it reaches the server, which
    // answers every statement sent so far (a COMMIT has committed then), and
    // the link is cut before any of those answers reaches the workstation;
    // without, the link is cut just before it would leave, so the server
    // never runs it and undoes what its transaction held. Once only: the
    // links that follow go through as usual.
    void pierdeLaRespuesta(const QByteArray& sentencia, bool llega);
    // The next statement whose text holds `sentencia` reaches the server, with
    // what goes with it up to its sync point, and the link is cut at once,
    // while the server may still be running it (waiting on a lock, say).
    // `seEntera`: the server's side is closed too, and the server finds out
    // when it next looks; without, that side stays open, as a link broken on
    // the way that the server cannot see: its session goes on until the way is
    // cut (corta) or destroyed. Counted with the lost answers.
    void cortaAlLlegar(const QByteArray& sentencia, bool seEntera);
    // How many answers were lost so far.
    int respuestasPerdidas() const { return perdidas_; }
    // The answer to the next statement whose text holds `sentencia` comes
    // after a message the protocol does not have, as an answer damaged on the
    // way: the client's library reports an error of its own while the link
    // stays up, and the server has run the statement.
    void ensuciaLaRespuesta(const QByteArray& sentencia);
    int respuestasEnsuciadas() const { return ensuciadas_; }

private:
    struct Enlace;
    enum class Falla { NoLlega, NoVuelve, CortaAlLlegar, CortaSinQueSeEntere, Ensucia };
    struct Perdida {
        QByteArray sentencia;
        Falla falla;
    };
    void atiende();
    bool pasaDelCliente(Enlace& e);
    bool pasaDelServidor(Enlace& e);
    bool esLaPerdida(const Enlace& e, char tipo, const QByteArray& cuerpo);

    db::ConnectionSettings servidor_;
    QTemporaryDir carpeta_;
    int escucha_ = -1;
    int aviso_[2] = {-1, -1};  // wakes the thread when the test changes something
    std::atomic<bool> cortado_{false};
    std::atomic<bool> termina_{false};
    std::atomic<int> rechazadas_{0};
    std::atomic<int> perdidas_{0};
    std::atomic<int> ensuciadas_{0};
    // Each cut is answered once the thread has dropped the links.
    std::mutex mutex_;
    std::condition_variable atendido_;
    int cortesPedidos_ = 0;
    int cortesHechos_ = 0;
    std::optional<Perdida> perdida_;  // under mutex_
    std::thread hilo_;
};
