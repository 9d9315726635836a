#pragma once
#include "platform/db/Espera.h"
#include "platform/desktop/SegundoPlano.h"

#include <QElapsedTimer>
#include <QFrame>
#include <QPointer>
#include <QTimer>
#include <memory>

class QLabel;
class QPushButton;

// The notice shown once a wait on the database has lasted a second: how long
// it has lasted, and a button that gives it up. It is drawn inside the window
// the wait belongs to, over its middle, as a screen's wait panel is: whatever
// the clerk clicks, no window manager can put that window above it (one keeps
// a window of its own above its parent only while that parent is not modal).
// With no window on screen it is a window of its own. Either way it takes
// neither the keyboard (what is typed is for the screen) nor the clerk's other
// clicks (not modal: the wait holds them for after it).
class AvisoDeEspera final : public QFrame {
    Q_OBJECT

public:
    // In `ventana`, or on its own when null.
    explicit AvisoDeEspera(QWidget* ventana);

    // Moves into `ventana` (on its own when null), shown and over the rest of it.
    void ponEn(QWidget* ventana);
    void MuestraEspera(qint64 milisegundos);
    bool Abandonada() const { return abandonada_; }

    QLabel* LblEspera;
    QLabel* LblAyudaEspera;
    QPushButton* CmdDejarDeEsperar;

private:
    void centra();

    int ancho_ = 0;  // what the longest wait's text takes
    bool abandonada_ = false;
};

// What the program's connection tells while a call waits: the wait holds the
// clerk's input as every wait does (segundoPlano::Retencion), the windows
// repaint, and after a second of the whole wait (the calls made one after
// another while the window thread turns no loop of its own, a check that
// looks again and again included) the notice shows in the active window, and
// moves to the next one should the handler close that window meanwhile.
// "Dejar de esperar" gives up the call and every other of that wait. What the
// clerk did meanwhile reaches the windows once the handler that waited has
// returned.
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
