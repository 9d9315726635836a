#include "platform/desktop/SegundoPlano.h"

#include "platform/desktop/Observador.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPointer>
#include <QThread>
#include <QWidget>
#include <QWindow>
#include <exception>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace segundoPlano {

namespace {

Observador& observador()
{
    static Observador o;
    return o;
}

bool esDelOficinista(QEvent::Type t)
{
    switch (t) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease: return true;
    default: return false;
    }
}

bool esVentana(QObject* o)
{
    if (o->isWindowType())
        return true;
    auto* w = qobject_cast<QWidget*>(o);
    return w && w->isWindow();
}

bool sigueALaVista(QObject* o)
{
    if (auto* w = qobject_cast<QWidget*>(o))
        return w->isVisible();
    if (auto* v = qobject_cast<QWindow*>(o))
        return v->isVisible();
    return true;
}

// While the work runs: the clerk's clicks and keys, and the closing of a
// window, are kept, and go on once it is done. The window system's own input
// waits where it came from (the loop turns without it); this keeps what reaches
// the program otherwise, so that nothing the clerk does meanwhile runs in the
// middle of the handler that waits.
class Retencion final : public QObject {
public:
    Retencion() { QCoreApplication::instance()->installEventFilter(this); }
    // What was kept goes on after the handler that waited has returned, each
    // to its window only while that window is still shown then.
    ~Retencion() override
    {
        QCoreApplication::instance()->removeEventFilter(this);
        if (retenidos_->empty())
            return;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [retenidos = retenidos_] {
                for (auto& [destino, evento] : *retenidos) {
                    if (!destino || !sigueALaVista(destino))
                        continue;
                    if (evento)
                        QCoreApplication::sendEvent(destino, evento.get());
                    else
                        QMetaObject::invokeMethod(destino, "close");
                }
            },
            Qt::QueuedConnection);
    }
    Retencion(const Retencion&) = delete;
    Retencion& operator=(const Retencion&) = delete;

    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() == QEvent::Close && esVentana(objeto)) {
            evento->ignore();
            retenidos_->emplace_back(objeto, nullptr);
            return true;
        }
        if (!esDelOficinista(evento->type()))
            return false;
        retenidos_->emplace_back(objeto, std::unique_ptr<QEvent>(evento->clone()));
        return true;
    }

private:
    // A closing is kept without its event: it is asked for again.
    using Retenidos = std::vector<std::pair<QPointer<QObject>, std::unique_ptr<QEvent>>>;
    std::shared_ptr<Retenidos> retenidos_ = std::make_shared<Retenidos>();
};

}  // namespace

void espera(const std::function<void(const std::function<void()>& listo)>& trabajo)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread()) {
        observador().avisa();
        trabajo([] {});
        return;
    }
    struct Estado {
        std::mutex candado;
        bool dicho = false;
        std::exception_ptr falla;
    };
    auto estado = std::make_shared<Estado>();
    QEventLoop espera;
    // The loop lives until it is told to quit, and only the worker tells it, once.
    const auto listo = [estado, loop = &espera] {
        const std::lock_guard<std::mutex> l(estado->candado);
        if (estado->dicho)
            return;
        estado->dicho = true;
        QMetaObject::invokeMethod(loop, &QEventLoop::quit, Qt::QueuedConnection);
    };
    QThread* hilo = QThread::create([trabajo, estado, listo] {
        try {
            observador().avisa();
            trabajo(listo);
        } catch (...) {
            const std::lock_guard<std::mutex> l(estado->candado);
            if (!estado->dicho)
                estado->falla = std::current_exception();
        }
        listo();
    });
    QObject::connect(hilo, &QThread::finished, hilo, &QObject::deleteLater);
    const bool cursorPropio = qobject_cast<QGuiApplication*>(app) != nullptr;
    if (cursorPropio)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    {
        const Retencion retencion;
        hilo->start();
        espera.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (cursorPropio)
        QGuiApplication::restoreOverrideCursor();
    const std::lock_guard<std::mutex> l(estado->candado);
    if (estado->falla)
        std::rethrow_exception(estado->falla);
}

void observaInicios(std::function<void()> o)
{
    observador().fija(std::move(o));
}

}  // namespace segundoPlano
