#pragma once
#include <QElapsedTimer>
#include <QObject>
#include <functional>

class QTimer;

// How long the window thread goes without turning its event loop while an
// action runs: a timer due at every turn marks each one, and the longest gap
// between two marks (the start and the end of the action count as marks) is
// the longest time the windows could neither repaint nor answer.
class Congelamiento : public QObject {
public:
    Congelamiento();

    struct Medida {
        double masLargoMs = 0;  // the longest gap
        double totalMs = 0;     // the whole action
        int vueltas = 0;        // the turns the loop made meanwhile
    };
    // Runs the action (a click, as the clerk's) on the window thread and measures it.
    Medida mide(const std::function<void()>& accion);
    // The same for a part of an action: from empieza() to termina(), both
    // called on the window thread in the middle of it.
    void empieza();
    Medida termina();

private:
    void marca();

    QTimer* reloj_;
    QElapsedTimer desde_;
    qint64 ultima_ = 0;
    qint64 masLargo_ = 0;
    int vueltas_ = 0;
};
