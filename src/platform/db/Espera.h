#pragma once
#include <QElapsedTimer>

namespace db {

// How often a call's watcher is told while the call waits: a read the windows
// wait on lets them turn their loop well within a tenth of a second.
inline constexpr int kMilisegundosEntreAvisos = 50;

// Told how long a call of a connection has waited on the database while it
// waits, so that the windows can say it and the clerk can give the call up.
class ObservadorDeEspera {
public:
    virtual ~ObservadorDeEspera() = default;
    // Called about every twentieth of a second of waiting, counted over the calls
    // that follow one another (a read made of many short calls is told of as
    // a long one is), with how long the current call has waited; false gives
    // the call up, with the outcome of the command limit.
    virtual bool sigueEsperando(qint64 milisegundos) = 0;
    // The call it was told of ended, however it ended.
    virtual void terminoLaEspera() = 0;
};

// The wait of a connection's current call, as its engine meets it.
class Espera {
public:
    void observa(ObservadorDeEspera* observador) { observador_ = observador; }
    ObservadorDeEspera* observador() const { return observador_; }
    void inicia();
    void termina();
    // The engine is still waiting: the observer is told now and then. False
    // once the call was given up.
    bool sigue();
    bool abandonada() const { return abandonada_; }

private:
    ObservadorDeEspera* observador_ = nullptr;
    QElapsedTimer reloj_;
    // In nanoseconds: when the observer was last told in this call, and what
    // the calls before this one waited since.
    qint64 ultimoAviso_ = 0;
    qint64 deLlamadasAnteriores_ = 0;
    bool avisado_ = false;
    bool abandonada_ = false;
};

}  // namespace db
