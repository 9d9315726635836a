/*
 * Measures the window thread's longest pause between event-loop turns: a zero-interval timer calls
 * marca at each turn, which keeps the widest gap between marks; empieza resets and starts the
 * clocks, and termina adds a closing mark, stops the timer and reports in milliseconds.
 */
#include "Congelamiento.h"

#include <QCoreApplication>
#include <QTimer>

Congelamiento::Congelamiento() : reloj_(new QTimer(this))
{
    reloj_->setInterval(0);
    connect(reloj_, &QTimer::timeout, this, &Congelamiento::marca);
}

void Congelamiento::marca()
{
    const qint64 ahora = desde_.nsecsElapsed();
    masLargo_ = std::max(masLargo_, ahora - ultima_);
    ultima_ = ahora;
    ++vueltas_;
}

Congelamiento::Medida Congelamiento::mide(const std::function<void()>& accion)
{
    // Whatever was pending before the action is not its.
    QCoreApplication::processEvents();
    empieza();
    accion();
    return termina();
}

void Congelamiento::empieza()
{
    masLargo_ = 0;
    vueltas_ = 0;
    // Zero is the clock's restart, so the action's start counts as a mark.
    ultima_ = 0;
    reloj_->start();
    desde_.start();
}

Congelamiento::Medida Congelamiento::termina()
{
    marca();
    reloj_->stop();
    Medida m;
    m.masLargoMs = double(masLargo_) / 1e6;
    m.totalMs = double(desde_.nsecsElapsed()) / 1e6;
    // Termina's own mark is not a loop turn, so it is not counted.
    m.vueltas = vueltas_ - 1;
    return m;
}
