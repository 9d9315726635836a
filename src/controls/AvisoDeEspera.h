#pragma once
#include "platform/db/Espera.h"

#include <QDialog>
#include <QPointer>
#include <memory>

class QLabel;
class QPushButton;

// The notice shown while a call has waited on the database for more than a
// second: how long it has waited, and a button that gives the call up.
class AvisoDeEspera final : public QDialog {
    Q_OBJECT

public:
    explicit AvisoDeEspera(QWidget* padre);

    void MuestraEspera(qint64 milisegundos);
    bool Abandonada() const { return abandonada_; }

    QLabel* LblEspera;
    QPushButton* CmdDejarDeEsperar;

protected:
    // Esc does not give the call up: a key pressed before the notice came
    // was meant for the screen.
    void reject() override {}

private:
    bool abandonada_ = false;
};

// What the program's connection tells while a call waits: after a second the
// notice shows over the active window, and from then on the windows repaint
// while the call waits. Nothing the clerk types or clicks outside the notice
// reaches the screens meanwhile, so that no other action starts.
class EsperaEnPantalla final : public db::ObservadorDeEspera {
public:
    EsperaEnPantalla();
    ~EsperaEnPantalla() override;

    bool sigueEsperando(qint64 milisegundos) override;
    void terminoLaEspera() override;

private:
    class Filtro;
    std::unique_ptr<Filtro> filtro_;
    QPointer<AvisoDeEspera> aviso_;
};
