#pragma once
#include "platform/desktop/SegundoPlano.h"

#include <QElapsedTimer>
#include <QFrame>
#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;

// The wait panel a screen shows over itself around long work (a report, a
// Word document, a spell check, a search). It is created hidden.
//
//   MensajeTemporal* espera = new MensajeTemporal(this);
//   espera->muestra(QStringLiteral("Generando reporte...."));
//   ... the long work ...
//   espera->oculta();
//
// Work long enough to be worth watching runs inside an AvanceEnEspera, which
// gives the panel a bar and a "Cancelar" button.
class MensajeTemporal : public QFrame {
    Q_OBJECT

public:
    explicit MensajeTemporal(QWidget* padre = nullptr);

    // The process text; the panel keeps the last one it was given.
    void setLeyendaProceso(const QString& texto);

    // Sets the text, centres the panel over its parent, brings it to the
    // front and paints it at once: the work that follows keeps the event
    // loop busy, so the panel must be on screen before it starts.
    void muestra(const QString& leyenda);
    void oculta();

private:
    friend class AvanceEnEspera;
    void centra();
    void iniciaAvance();
    bool avanza(qint64 hecho, qint64 total, const QString& formato);
    void terminaAvance();

    QLabel* LblProceso;
    QProgressBar* barra_;
    QPushButton* cancelar_;
    bool cancelado_ = false;
    QElapsedTimer desdeEventos_;
    std::unique_ptr<segundoPlano::Retencion> retencion_;
    class EscDetiene;
    EscDetiene* esc_ = nullptr;
};

// Long work shown on a wait panel (already showing): while it lives the panel
// shows how far the work has gone and a "Cancelar" button, and between steps
// the windows repaint. It is a wait as any other (segundoPlano::Retencion):
// only the panel takes a click meanwhile, and Esc stops the work as the
// button does; what else the clerk does, a window's ✕ included, reaches the
// windows once the handler that waited has returned. With no panel the work
// just runs to its end.
class AvanceEnEspera {
public:
    explicit AvanceEnEspera(MensajeTemporal* panel);
    ~AvanceEnEspera();
    AvanceEnEspera(const AvanceEnEspera&) = delete;
    AvanceEnEspera& operator=(const AvanceEnEspera&) = delete;

    // After each step: how far (formato as a progress bar takes it: %v done,
    // %m in all, %p percent; with no known total, 0, the bar stays empty and
    // shows only the text). False once the user asked to stop.
    bool avanza(qint64 hecho, qint64 total, const QString& formato);

private:
    MensajeTemporal* panel_;
};
