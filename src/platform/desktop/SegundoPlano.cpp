#include "platform/desktop/SegundoPlano.h"

#include "platform/desktop/EntradaDelOficinista.h"
#include "platform/desktop/Observador.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QThread>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <exception>
#include <functional>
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

// A pointer event made anew from what it said when it came: its point is the
// pointer's own, shared with every event after it, which change it. The rest
// of it (its type, whether the window system gave it) is that one's; a press
// that made a double click comes as a plain press before the double click (a
// window passes such a press over only when told, and only Qt can tell it).
template <typename E>
class Repetido final : public E {
public:
    template <typename... A>
    explicit Repetido(const QEvent& llegado, A&&... datos) : E(std::forward<A>(datos)...)
    {
        QEvent::operator=(llegado);
    }
};

using Evento = std::function<std::unique_ptr<QEvent>()>;

// What gives `e` back later, the same.
Evento igualQue(const QEvent& e)
{
    const std::shared_ptr<const QEvent> llegado(e.clone());
    switch (e.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
        const auto& m = static_cast<const QMouseEvent&>(e);
        return [llegado, local = m.position(), escena = m.scenePosition(), global = m.globalPosition(),
                boton = m.button(), botones = m.buttons(), teclas = m.modifiers(), aparato = m.pointingDevice(),
                momento = m.timestamp()]() -> std::unique_ptr<QEvent> {
            auto r = std::make_unique<Repetido<QMouseEvent>>(*llegado, llegado->type(), local, escena, global, boton,
                                                             botones, teclas, aparato);
            r->setTimestamp(momento);
            return r;
        };
    }
    case QEvent::Wheel: {
        const auto& w = static_cast<const QWheelEvent&>(e);
        return [llegado, local = w.position(), global = w.globalPosition(), pixeles = w.pixelDelta(),
                angulo = w.angleDelta(), botones = w.buttons(), teclas = w.modifiers(), fase = w.phase(),
                invertida = w.inverted(), aparato = w.pointingDevice(),
                momento = w.timestamp()]() -> std::unique_ptr<QEvent> {
            auto r = std::make_unique<Repetido<QWheelEvent>>(*llegado, local, global, pixeles, angulo, botones, teclas,
                                                             fase, invertida, Qt::MouseEventNotSynthesized, aparato);
            r->setTimestamp(momento);
            return r;
        };
    }
    default: return [llegado] { return std::unique_ptr<QEvent>(llegado->clone()); };
    }
}

// What the clerk did during a work: an event for the object that got it, or,
// without one, the closing of a window.
struct Retenido {
    QPointer<QObject> destino;
    Evento evento;
};

// What the clerk did during a work, given to the windows when the object goes.
// It goes with deleteLater(), which Qt carries out only once control is back
// in the loop that ran the handler that waited: not in a loop that handler
// opens afterwards (a modal window's), not in the middle of the handler.
class Reenvio final : public QObject {
public:
    Reenvio() { pendientes().push_back(this); }
    ~Reenvio() override
    {
        auto& p = pendientes();
        p.erase(std::remove(p.begin(), p.end(), this), p.end());
        for (const auto& [destino, evento] : retenidos) {
            if (!destino || !sigueALaVista(destino))
                continue;
            if (!evento) {
                cierra(destino);
                continue;
            }
            // As the window system gave it (spontaneous): a click gives the
            // focus, a key goes to the focused widget without trying the
            // shortcuts again (they were tried when it came).
            const std::unique_ptr<QEvent> e = evento();
            QCoreApplication::instance()->notify(destino, e.get());
        }
    }
    Reenvio(const Reenvio&) = delete;
    Reenvio& operator=(const Reenvio&) = delete;

    std::vector<Retenido> retenidos;

    // Those whose handler has not returned yet, oldest first.
    static std::vector<Reenvio*>& pendientes()
    {
        static std::vector<Reenvio*> p;
        return p;
    }

private:
    // Asked for again through the window system's own way in (QWindow::close),
    // as the window manager's ✕ came: a modal window's rules, the window's
    // answer to its closing and what follows it are those of a real one.
    static void cierra(QObject* destino)
    {
        if (auto* w = qobject_cast<QWidget*>(destino))
            w->close();
        else if (auto* v = qobject_cast<QWindow*>(destino))
            v->close();
    }
};

// While the work runs: the clerk's input and the closing of a window are kept
// where they arrive (the window system's reach the window first), in order.
class Retencion final : public QObject {
public:
    explicit Retencion(std::vector<Retenido>& retenidos) : retenidos_(retenidos)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~Retencion() override { QCoreApplication::instance()->removeEventFilter(this); }
    Retencion(const Retencion&) = delete;
    Retencion& operator=(const Retencion&) = delete;

    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() == QEvent::Close && esVentana(objeto)) {
            evento->ignore();
            retenidos_.push_back({objeto, nullptr});
            return true;
        }
        if (!entrada::esDelOficinista(*evento))
            return false;
        retenidos_.push_back({objeto, igualQue(*evento)});
        return true;
    }

private:
    std::vector<Retenido>& retenidos_;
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
    // All the work's thread touches: nothing of this frame, which it may outlive.
    struct Estado {
        std::mutex candado;
        bool dicho = false;
        std::exception_ptr falla;
        QAbstractEventDispatcher* despertador = nullptr;
    };
    auto estado = std::make_shared<Estado>();
    estado->despertador = QAbstractEventDispatcher::instance();
    // Told once; the window thread, which waits for it, is woken while the lock is held.
    const auto listo = [estado] {
        const std::lock_guard<std::mutex> l(estado->candado);
        if (estado->dicho)
            return;
        estado->dicho = true;
        estado->despertador->wakeUp();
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
    auto* reenvio = new Reenvio;
    {
        const Retencion retencion(reenvio->retenidos);
        hilo->start();
        // Not a QEventLoop: its exec() returns whenever it is told to (and at
        // once once the application was told to end), the work still running.
        const auto dicho = [&estado] {
            const std::lock_guard<std::mutex> l(estado->candado);
            return estado->dicho;
        };
        while (!dicho())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    if (reenvio->retenidos.empty())
        delete reenvio;
    else
        reenvio->deleteLater();
    if (cursorPropio)
        QGuiApplication::restoreOverrideCursor();
    const std::lock_guard<std::mutex> l(estado->candado);
    if (estado->falla)
        std::rethrow_exception(estado->falla);
}

bool cierrePedido(const QWidget* ventana)
{
    if (!ventana)
        return false;
    const QObject* suVentana = ventana->windowHandle();
    for (const Reenvio* r : Reenvio::pendientes())
        for (const auto& [destino, evento] : r->retenidos)
            if (!evento && destino && (destino.data() == ventana || destino.data() == suVentana))
                return true;
    return false;
}

void observaInicios(std::function<void()> o)
{
    observador().fija(std::move(o));
}

}  // namespace segundoPlano
