#pragma once
#include <QElapsedTimer>

namespace db {

// Told how long a call of a connection has waited on the database while it
// waits, so that the windows can say it and the clerk can give the call up.
class ObservadorDeEspera {
public:
    virtual ~ObservadorDeEspera() = default;
    // Called about every tenth of a second while a call waits; false gives the
    // call up, with the outcome of the command limit.
    virtual bool sigueEsperando(qint64 milisegundos) = 0;
    // The call it was told of ended, however it ended.
    virtual void terminoLaEspera() = 0;
};

// The wait of a connection's current call, as its engine meets it.
class Espera {
public:
    void observa(ObservadorDeEspera* observador) { observador_ = observador; }
    void inicia();
    void termina();
    // The engine is still waiting: the observer is told now and then. False
    // once the call was given up.
    bool sigue();
    bool abandonada() const { return abandonada_; }

private:
    ObservadorDeEspera* observador_ = nullptr;
    QElapsedTimer reloj_;
    qint64 ultimoAviso_ = 0;
    bool avisado_ = false;
    bool abandonada_ = false;
};

}  // namespace db
