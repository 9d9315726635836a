#pragma once
#include <QElapsedTimer>
#include <QObject>
#include <QPoint>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

class QMainWindow;
class QMenu;
class QWindow;

// The clerk's clicks on a main window's first menu as the window system hands
// them over: each queued for the window thread at its moment by a thread of
// its own, as a platform's input thread queues it, whatever the window thread
// is doing then, and taken by the application along its window-system path.
// A click's time runs from its arrival until the menu is painted and the
// window thread is back in its loop; the menu is closed before the next one.
class ClicsEnElMenu : public QObject {
public:
    explicit ClicsEnElMenu(QMainWindow& principal);

    struct Resultado {
        std::vector<double> ms;  // each click's time, in order
        QString error;           // why the clicks stopped early
    };
    // Clicks at the moments `siguiente` gives in milliseconds of `desde`: the
    // first its answer to -1, each next its answer to the one before, until
    // it answers -1. The window thread turns its loop meanwhile.
    Resultado clica(const QElapsedTimer& desde, const std::function<qint64(qint64 anterior)>& siguiente);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QWindow* ventana_;
    QMenu* menu_;
    QPoint punto_;        // the menu's title, in the window
    QPoint puntoGlobal_;  // and on the screen
    const QElapsedTimer* desde_ = nullptr;
    // Set with each click until the menu's first paint after it.
    std::atomic<bool> esperaPintura_{false};
    std::mutex candado_;
    std::condition_variable pintado_;
    qint64 pintadoNs_ = -1;  // in `desde_`; -1 while not painted
    int reloj_ = 0;          // the clicks' own clock, as the window system stamps them
};
