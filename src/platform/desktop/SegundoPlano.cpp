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
#include <cstdint>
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

bool sigueALaVista(QObject* o)
{
    if (auto* w = qobject_cast<QWidget*>(o))
        return w->isVisible();
    if (auto* v = qobject_cast<QWindow*>(o))
        return v->isVisible();
    return true;
}

// Whether `e` comes from the window system: what it gives (spontaneous), and
// what Qt makes of its keys on their way and sends as its own (a shortcut, an
// input method's text).
bool delSistemaDeVentanas(const QEvent& e)
{
    return e.spontaneous() || e.type() == QEvent::Shortcut || e.type() == QEvent::InputMethod;
}

// The window that takes what reaches `o`.
QWindow* ventanaDe(QObject* o)
{
    if (auto* v = qobject_cast<QWindow*>(o))
        return v;
    auto* w = qobject_cast<QWidget*>(o);
    return w ? w->window()->windowHandle() : nullptr;
}

// The widget a click's press or release, or an access key, that reached `o`
// was for: the one under the pointer then (the window system gives a click
// to the window), the button an access key presses. Null for the rest.
QWidget* aQuien(QObject* o, const QEvent& e)
{
    if (e.type() == QEvent::Shortcut)
        return qobject_cast<QWidget*>(o);
    if (e.type() != QEvent::MouseButtonPress && e.type() != QEvent::MouseButtonDblClick &&
        e.type() != QEvent::MouseButtonRelease)
        return nullptr;
    const auto& m = static_cast<const QMouseEvent&>(e);
    if (m.button() != Qt::LeftButton)
        return nullptr;
    auto* w = qobject_cast<QWidget*>(o);
    if (auto* v = qobject_cast<QWindow*>(o))
        w = QWidget::find(v->winId());
    if (!w)
        return nullptr;
    QWidget* hijo = w->childAt(m.position().toPoint());
    return hijo ? hijo : w;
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
// without one, the closing of the window it names.
struct Retenido {
    QPointer<QObject> destino;
    Evento evento;
    QEvent::Type tipo;
    QPointer<QWidget> aQuien;  // aQuien()
    std::uint64_t espera;      // the wait whose handler has not returned yet; 0 once it has
};

bool esTecla(QEvent::Type t)
{
    return t == QEvent::KeyPress || t == QEvent::KeyRelease;
}

// What the clerk did during the works, in its order, given back to the windows
// once the handler that waited for each work has returned: one at a time, and
// what remains goes on inside a loop that one opens (a modal window a click
// opens), the keys typed ahead for that window first.
class Reenvio final : public QObject {
public:
    // The application's.
    static Reenvio& de()
    {
        static QPointer<Reenvio> r;
        if (!r)
            r = new Reenvio(QCoreApplication::instance());
        return *r;
    }

    std::vector<Retenido> retenidos;

    void empiezaEspera() { ++esperas_; }
    void terminaEspera()
    {
        --esperas_;
        if (std::any_of(retenidos.begin(), retenidos.end(), [](const Retenido& r) { return r.espera == 0; }))
            programa();
    }

    // The handler that waited for `espera` returned.
    void libera(std::uint64_t espera)
    {
        for (Retenido& r : retenidos)
            if (r.espera == espera)
                r.espera = 0;
        entrega();
    }

private:
    explicit Reenvio(QObject* aplicacion) : QObject(aplicacion)
    {
        // A key typed ahead for a modal window waits for it to have the keyboard.
        if (auto* g = qobject_cast<QGuiApplication*>(aplicacion))
            connect(g, &QGuiApplication::focusWindowChanged, this, &Reenvio::programa);
    }

    void entrega()
    {
        // Not during a work: it would be kept again, behind what came after it.
        while (esperas_ == 0) {
            const auto r =
                std::find_if(retenidos.begin(), retenidos.end(), [](const Retenido& x) { return x.espera == 0; });
            if (r == retenidos.end())
                return;
            QObject* a = r->destino && sigueALaVista(r->destino) ? adonde(*r) : nullptr;
            if (a == this)
                return;
            const Retenido dado = *r;
            retenidos.erase(r);
            if (!a)
                continue;
            // Should it open a loop of its own (a modal window), what follows goes on there.
            programa();
            ++entregando_;
            da(a, dado);
            --entregando_;
        }
    }

    void programa()
    {
        if (programado_)
            return;
        programado_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                programado_ = false;
                entrega();
            },
            Qt::QueuedConnection);
    }

    // Where `r` goes now; this object while it must wait. A key goes to the
    // modal window that now stands over the one it came to (typed ahead for it,
    // as the window system would have given it) once that one has the keyboard.
    // The rest, and a key with no modal window over it, goes where it came,
    // once what was given before it has returned: not inside a loop that opened.
    QObject* adonde(const Retenido& r)
    {
        if (esTecla(r.tipo)) {
            QWindow* modal = QGuiApplication::modalWindow();
            if (modal && ventanaDe(r.destino) != modal)
                return QGuiApplication::focusWindow() == modal ? modal : static_cast<QObject*>(this);
        }
        return entregando_ == 0 ? r.destino.data() : this;
    }

    // As the window system gave it (spontaneous): a click gives the focus, a
    // key goes to the focused widget without trying the shortcuts again (they
    // were tried when it came). A closing is asked for again as the program
    // asks (QWidget::close), which is the window system's own way in
    // (QWindow::close): a modal window's rules, the window's answer to its
    // closing and what follows it are those of the ✕.
    static void da(QObject* a, const Retenido& r)
    {
        if (!r.evento) {
            static_cast<QWidget*>(a)->close();
            return;
        }
        const std::unique_ptr<QEvent> e = r.evento();
        QCoreApplication::instance()->notify(a, e.get());
    }

    int esperas_ = 0;
    int entregando_ = 0;
    bool programado_ = false;
};

// While the work runs: what the window system gives of the clerk's input, and
// its closing of a window (the window manager's ✕), are kept where they arrive
// (input reaches the window first), in order. What the program does itself
// meanwhile (its own close(), an event it sends or posts) goes on.
class Retencion final : public QObject {
public:
    Retencion() : espera_(++ultima_)
    {
        Reenvio::de().empiezaEspera();
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~Retencion() override
    {
        QCoreApplication::instance()->removeEventFilter(this);
        Reenvio::de().terminaEspera();
    }
    Retencion(const Retencion&) = delete;
    Retencion& operator=(const Retencion&) = delete;

    std::uint64_t espera() const { return espera_; }
    bool retuvo() const { return retuvo_; }

    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (!delSistemaDeVentanas(*evento))
            return false;
        if (evento->type() == QEvent::Close) {
            // The window manager's closing reaches the window, then its widget;
            // the program's own reaches the widget as its own.
            auto* w = qobject_cast<QWidget*>(objeto);
            if (!w || !w->isWindow())
                return false;
            evento->ignore();
            guarda({objeto, nullptr, QEvent::Close, nullptr, espera_});
            return true;
        }
        if (!entrada::esDelOficinista(*evento))
            return false;
        guarda({objeto, igualQue(*evento), evento->type(), aQuien(objeto, *evento), espera_});
        return true;
    }

private:
    void guarda(Retenido r)
    {
        Reenvio::de().retenidos.push_back(std::move(r));
        retuvo_ = true;
    }

    static inline std::uint64_t ultima_ = 0;
    const std::uint64_t espera_;
    bool retuvo_ = false;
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
    std::uint64_t retenida = 0;
    {
        const Retencion retencion;
        hilo->start();
        // Not a QEventLoop: its exec() returns whenever it is told to (and at
        // once once the application was told to end), the work still running.
        const auto dicho = [&estado] {
            const std::lock_guard<std::mutex> l(estado->candado);
            return estado->dicho;
        };
        while (!dicho())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (retencion.retuvo())
            retenida = retencion.espera();
    }
    // What it kept goes once this object goes: deleteLater(), which Qt carries
    // out only once control is back in the loop that ran the handler that
    // waited: not in a loop that handler opens afterwards (a modal window's),
    // not in the middle of the handler.
    if (retenida != 0) {
        auto* vuelta = new QObject;
        QObject::connect(vuelta, &QObject::destroyed, &Reenvio::de(), [retenida] { Reenvio::de().libera(retenida); });
        vuelta->deleteLater();
    }
    if (cursorPropio)
        QGuiApplication::restoreOverrideCursor();
    const std::lock_guard<std::mutex> l(estado->candado);
    if (estado->falla)
        std::rethrow_exception(estado->falla);
}

bool cierrePedido(const QWidget* ventana)
{
    const auto& r = Reenvio::de().retenidos;
    return ventana && std::any_of(r.begin(), r.end(),
                                  [ventana](const Retenido& x) { return !x.evento && x.destino.data() == ventana; });
}

bool pulsado(const QWidget* boton)
{
    bool apretado = false;
    for (const Retenido& r : Reenvio::de().retenidos) {
        const bool sobreEl = boton && r.aQuien && (r.aQuien == boton || boton->isAncestorOf(r.aQuien));
        if (r.tipo == QEvent::Shortcut && sobreEl)
            return true;
        if (r.tipo == QEvent::MouseButtonRelease) {
            if (sobreEl && apretado)
                return true;
            apretado = false;
        } else if (r.tipo == QEvent::MouseButtonPress || r.tipo == QEvent::MouseButtonDblClick) {
            apretado = sobreEl;
        }
    }
    return false;
}

void observaInicios(std::function<void()> o)
{
    observador().fija(std::move(o));
}

}  // namespace segundoPlano
