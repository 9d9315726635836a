#pragma once
#include "platform/db/Espera.h"
#include "platform/desktop/SegundoPlano.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <memory>

class QLabel;
class QPushButton;

// The notice shown once a wait on the database has lasted a second: how long
// it has lasted, and a button that gives it up.
class AvisoDeEspera final : public QDialog {
    Q_OBJECT

public:
    explicit AvisoDeEspera(QWidget* padre);

    void MuestraEspera(qint64 milisegundos);
    bool Abandonada() const { return abandonada_; }

    QLabel* LblEspera;
    QPushButton* CmdDejarDeEsperar;

protected:
    // Esc does not give the wait up: a key pressed meanwhile is meant for the
    // screen.
    void reject() override {}

private:
    bool abandonada_ = false;
};

// What the program's connection tells while a call waits: the wait holds the
// clerk's input as every wait does (segundoPlano::Retencion), the windows
// repaint, and after a second of the whole wait (the calls made one after
// another while the window thread turns no loop of its own, a check that
// looks again and again included) the notice shows over the active window,
// without taking the keyboard. "Dejar de esperar" gives up the call and every
// other of that wait. What the clerk did meanwhile reaches the windows once
// the handler that waited has returned.
class EsperaEnPantalla final : public db::ObservadorDeEspera {
public:
    EsperaEnPantalla();
    ~EsperaEnPantalla() override;
    EsperaEnPantalla(const EsperaEnPantalla&) = delete;
    EsperaEnPantalla& operator=(const EsperaEnPantalla&) = delete;

    bool sigueEsperando(qint64 milisegundos) override;
    void terminoLaEspera() override;

private:
    void terminaLaEspera();

    std::unique_ptr<segundoPlano::Retencion> retencion_;  // the call's
    // Fires once a loop turns between two calls: the wait is over.
    QTimer fin_;
    QElapsedTimer desde_;
    qint64 antes_ = 0;  // what the calls had waited before desde_ started
    QPointer<AvisoDeEspera> aviso_;
    bool abandonada_ = false;
};
