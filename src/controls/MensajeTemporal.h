#pragma once
#include <QFrame>

class QLabel;

// The wait panel a screen shows over itself around long work (a report, a
// Word document, a spell check, a search). It is created hidden.
//
//   MensajeTemporal* espera = new MensajeTemporal(this);
//   espera->muestra(QStringLiteral("Generando reporte...."));
//   ... the long work ...
//   espera->oculta();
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
    QLabel* lblProceso_;
};
