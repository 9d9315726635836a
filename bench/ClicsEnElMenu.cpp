/*
 * Measures how long the main window's first menu takes to appear after a click on its entry in the
 * menu bar. The constructor finds the centre of that entry and hooks the menu's events. clica then
 * runs an event loop on the window's thread while a second thread sends presses and releases at
 * times the caller chooses. Each click is timed from its arrival to a stamp taken after the menu's
 * first paint, and the menu is closed before the next click.
 */
#include "ClicsEnElMenu.h"

#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScopeGuard>
#include <QStyleHints>
#include <QWindow>
#include <QtTest/qtestmouse.h>
#include <chrono>
#include <thread>

ClicsEnElMenu::ClicsEnElMenu(QMainWindow& principal)
    : ventana_(principal.windowHandle()), menu_(principal.menuBar()->actions().constFirst()->menu())
{
    QMenuBar* barra = principal.menuBar();
    // The centre of the first action, in the main window's coordinates; every click lands here.
    punto_ = barra->mapTo(&principal, barra->actionGeometry(barra->actions().constFirst()).center());
    puntoGlobal_ = principal.mapToGlobal(punto_);
    menu_->installEventFilter(this);
}

bool ClicsEnElMenu::eventFilter(QObject* objeto, QEvent* evento)
{
    // Stamped once the paint and the flush that follows it are done and the
    // loop takes its next posted event.
    if (objeto == menu_ && evento->type() == QEvent::Paint && esperaPintura_.exchange(false))
        QMetaObject::invokeMethod(
            this,
            [this] {
                // A paint after the clicks gave up: nobody waits for it.
                if (!desde_)
                    return;
                {
                    const std::lock_guard<std::mutex> l(candado_);
                    pintadoNs_ = desde_->nsecsElapsed();
                }
                pintado_.notify_one();
            },
            Qt::QueuedConnection);
    return false;
}

ClicsEnElMenu::Resultado ClicsEnElMenu::clica(const QElapsedTimer& desde,
                                              const std::function<qint64(qint64 anterior)>& siguiente)
{
    // Read by the stamps that eventFilter queues. It is set back to null at the end, so a late
    // stamp does nothing.
    desde_ = &desde;
    // Each click's clock far enough from the last one's that none makes a double click.
    const int separacion = QGuiApplication::styleHints()->mouseDoubleClickInterval() + 1;
    Resultado r;
    QEventLoop bucle;
    std::thread entrada([&] {
        const auto fin =
            qScopeGuard([&] { QMetaObject::invokeMethod(&bucle, &QEventLoop::quit, Qt::QueuedConnection); });
        // siguiente receives the last target time (-1 the first time) and returns the next, in
        // milliseconds since desde. A negative value ends the clicks.
        for (qint64 ms = siguiente(-1); ms >= 0; ms = siguiente(ms)) {
            // A target that has already passed gives a negative wait, which returns at once.
            std::this_thread::sleep_for(std::chrono::milliseconds(ms - desde.elapsed()));
            {
                const std::lock_guard<std::mutex> l(candado_);
                // Cleared before the flag is raised, so the stamp from this click's paint can't be
                // wiped out after it lands.
                pintadoNs_ = -1;
            }
            esperaPintura_ = true;
            // With a 400 ms double-click interval, for example, each click's timestamp is 401 ms
            // after the last one, whatever the real time between them.
            reloj_ += separacion;
            const qint64 llegada = desde.nsecsElapsed();
            // Each returns once the window thread took it from the queue.
            qt_handleMouseEvent(ventana_, punto_, puntoGlobal_, Qt::LeftButton, Qt::LeftButton,
                                QEvent::MouseButtonPress, Qt::NoModifier, reloj_);
            qt_handleMouseEvent(ventana_, punto_, puntoGlobal_, Qt::NoButton, Qt::LeftButton,
                                QEvent::MouseButtonRelease, Qt::NoModifier, reloj_);
            std::unique_lock<std::mutex> l(candado_);
            // If no paint comes within 30 seconds the clicks stop with an error, and the guard
            // still ends the loop.
            if (!pintado_.wait_for(l, std::chrono::seconds(30), [&] { return pintadoNs_ >= 0; })) {
                r.error = QStringLiteral("el menú de la ventana principal no se abrió");
                return;
            }
            // Nanoseconds become milliseconds: a stamp 12 500 000 ns after the arrival gives 12.5
            // ms.
            r.ms.push_back(double(pintadoNs_ - llegada) / 1e6);
            l.unlock();
            // The menu is closed on the window thread and the call waits for it, so the next click
            // opens the menu afresh.
            QMetaObject::invokeMethod(
                menu_, [this] { menu_->close(); }, Qt::BlockingQueuedConnection);
        }
    });
    // The window thread handles the clicks and the paints here until the guard quits the loop.
    bucle.exec();
    entrada.join();
    esperaPintura_ = false;
    desde_ = nullptr;
    return r;
}
