#include "platform/desktop/SegundoPlano.h"

#include "platform/desktop/EntradaDelOficinista.h"
#include "platform/desktop/Observador.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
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

bool enElHiloDeVentanas()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

// Whether `e` comes from the window system: what it gives (spontaneous), and
// what Qt makes of its keys on their way and sends as its own (a shortcut, an
// input method's text).
bool delSistemaDeVentanas(const QEvent& e)
{
    return e.spontaneous() || e.type() == QEvent::Shortcut || e.type() == QEvent::InputMethod;
}

bool esTecla(QEvent::Type t)
{
    return t == QEvent::KeyPress || t == QEvent::KeyRelease;
}

// What the clerk types: a key, or the text an input method makes of keys.
bool esTecleo(QEvent::Type t)
{
    return esTecla(t) || t == QEvent::InputMethod;
}

bool esDelPuntero(QEvent::Type t)
{
    return t == QEvent::MouseButtonPress || t == QEvent::MouseButtonRelease || t == QEvent::MouseButtonDblClick ||
           t == QEvent::MouseMove || t == QEvent::Wheel || t == QEvent::ContextMenu;
}

// Whether `v`, shown, is to have the keyboard: a window or a dialog that
// takes it when it comes (not a popup, a tooltip, the wait's notice). Not a
// message either: what was typed for a screen must not answer, or close
// unread, a message or question the handler shows after the wait.
bool tomaraElTeclado(QWindow* v)
{
    if ((v->type() != Qt::Window && v->type() != Qt::Dialog) || v->flags().testFlag(Qt::WindowDoesNotAcceptFocus))
        return false;
    const QWidget* w = QWidget::find(v->winId());
    return !w || (!w->testAttribute(Qt::WA_ShowWithoutActivating) && !qobject_cast<const QMessageBox*>(w));
}

// The widget the clerk's input that reached `o` is for: the window system gives
// it to the window, which gives a pointer's to the widget under it and a key
// to the one with the keyboard; a widget takes what reaches it; an access key
// presses its button. Null for a shortcut's action.
QWidget* paraQuien(QObject* o, const QEvent& e)
{
    auto* w = qobject_cast<QWidget*>(o);
    auto* v = qobject_cast<QWindow*>(o);
    if (!v || e.type() == QEvent::Shortcut)
        return w;
    w = QWidget::find(v->winId());
    if (!w)
        return nullptr;
    if (esDelPuntero(e.type())) {
        const QPoint punto = e.type() == QEvent::ContextMenu
                                 ? static_cast<const QContextMenuEvent&>(e).pos()
                                 : static_cast<const QSinglePointEvent&>(e).position().toPoint();
        QWidget* hijo = w->childAt(punto);
        return hijo ? hijo : w;
    }
    QWidget* conElTeclado = w->focusWidget();
    return conElTeclado ? conElTeclado : w;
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

// What the clerk did during a wait: an event for the object that got it, or,
// without one, the closing of the window it names.
struct Retenido {
    QPointer<QObject> destino;
    Evento evento;
    QEvent::Type tipo;
    QPointer<QWidget> aQuien;  // paraQuien()
    int cual;                  // the key of a key, the button of a click
    // The window whose keyboard a shortcut came by: its action is for that one.
    QPointer<QWindow> ventana;
    std::uint64_t espera;     // the wait whose handler has not returned yet; 0 once it has
    std::uint64_t orden = 0;  // when it came, on the clock of the windows shown (Mostrada)
};

// A window shown while the clerk's input was held, which is to have the
// keyboard: what was typed before it came is for it once it has it.
struct Mostrada {
    QPointer<QWindow> ventana;
    std::uint64_t orden;  // when it was shown
    bool tuvoTeclado;
};

bool sigueALaVista(const Retenido& r)
{
    if (auto* w = qobject_cast<QWidget*>(r.destino))
        return w->isVisible();
    if (auto* v = qobject_cast<QWindow*>(r.destino))
        return v->isVisible();
    return r.ventana && r.ventana->isVisible();
}

// The window a shortcut's key came to: the one with the keyboard, or that of
// the shortcut's own widget.
QWindow* ventanaDelAtajo(QObject* atajo)
{
    if (QWindow* v = QGuiApplication::focusWindow())
        return v;
    for (QObject* o = atajo; o; o = o->parent())
        if (auto* w = qobject_cast<QWidget*>(o))
            return w->window()->windowHandle();
    return nullptr;
}

// The waits under way, innermost last, and what the clerk did during them,
// in its order, given back to the windows once the handler that waited for
// each has returned: one at a time, and what remains goes on inside a loop
// that one opens (a modal window a click opens), the keys typed ahead for that
// window first. What was typed goes where typing goes then: to the window that
// has the keyboard, which a window shown after it (a screen the handler opened
// after the wait, modal ones included) must have had first.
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

    std::uint64_t empiezaEspera()
    {
        activas_.push_back({++ultima_, {}, false});
        ajustaFiltro();
        return ultima_;
    }

    // Whether it kept anything.
    bool terminaEspera(std::uint64_t espera)
    {
        const auto suya =
            std::find_if(activas_.begin(), activas_.end(), [espera](const Activa& a) { return a.espera == espera; });
        const bool retuvo = suya != activas_.end() && suya->retuvo;
        if (suya != activas_.end())
            activas_.erase(suya);
        if (activas_.empty())
            agarreLibre_ = false;
        ajustaFiltro();
        if (std::any_of(retenidos.begin(), retenidos.end(), [](const Retenido& r) { return r.espera == 0; }))
            programa();
        return retuvo;
    }

    void dejaPasar(std::uint64_t espera, const QWidget* w)
    {
        for (Activa& a : activas_)
            if (a.espera == espera)
                a.libres.emplace_back(w);
    }

    // The handler that waited for `espera` returned.
    void libera(std::uint64_t espera)
    {
        for (Retenido& r : retenidos)
            if (r.espera == espera)
                r.espera = 0;
        entrega();
    }

    // While a wait is under way: what the window system gives of the clerk's
    // input, and its closing of a window (the window manager's ✕), are kept
    // where they arrive (input reaches the window first), in order, unless
    // they are for what a wait lets through. What the program does itself
    // meanwhile (its own close(), an event it sends or posts) goes on.
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() == QEvent::Show || evento->type() == QEvent::Hide) {
            if (auto* v = qobject_cast<QWindow*>(objeto))
                anotaVentana(v, evento->type() == QEvent::Show);
            return false;
        }
        if (activas_.empty() || !delSistemaDeVentanas(*evento))
            return false;
        if (evento->type() == QEvent::Close) {
            // The window manager's closing reaches the window, then its widget;
            // the program's own reaches the widget as its own.
            auto* w = qobject_cast<QWidget*>(objeto);
            if (!w || !w->isWindow() || pasa(w))
                return false;
            evento->ignore();
            guarda({objeto, nullptr, QEvent::Close, nullptr, 0, nullptr, activas_.back().espera});
            return true;
        }
        if (!entrada::esDelOficinista(*evento))
            return false;
        QWidget* para = paraQuien(objeto, *evento);
        if (dejaLoPasar(para, *evento))
            return false;
        int cual = 0;
        if (esTecla(evento->type()))
            cual = static_cast<const QKeyEvent*>(evento)->key();
        else if (evento->type() != QEvent::Wheel && evento->type() != QEvent::ContextMenu &&
                 esDelPuntero(evento->type()))
            cual = static_cast<const QMouseEvent*>(evento)->button();
        QWindow* ventana = evento->type() == QEvent::Shortcut ? ventanaDelAtajo(objeto) : nullptr;
        guarda({objeto, igualQue(*evento), evento->type(), para, cual, ventana, activas_.back().espera});
        return true;
    }

private:
    struct Activa {
        std::uint64_t espera;
        std::vector<QPointer<const QWidget>> libres;  // dejaPasar()
        bool retuvo;
    };

    explicit Reenvio(QObject* aplicacion) : QObject(aplicacion)
    {
        // What was typed before a window came waits for it to have the keyboard.
        if (auto* g = qobject_cast<QGuiApplication*>(aplicacion))
            connect(g, &QGuiApplication::focusWindowChanged, this, [this](QWindow* v) {
                for (Mostrada& m : mostradas_)
                    m.tuvoTeclado = m.tuvoTeclado || (v && m.ventana == v);
                programa();
            });
    }

    // Held, the window system's input is looked at; and while anything is
    // held, the windows shown.
    void ajustaFiltro()
    {
        const bool hace = !activas_.empty() || !retenidos.empty();
        if (hace == filtrando_)
            return;
        filtrando_ = hace;
        if (hace) {
            QCoreApplication::instance()->installEventFilter(this);
        } else {
            QCoreApplication::instance()->removeEventFilter(this);
            mostradas_.clear();
        }
    }

    void anotaVentana(QWindow* v, bool mostrada)
    {
        const auto suya =
            std::find_if(mostradas_.begin(), mostradas_.end(), [v](const Mostrada& m) { return m.ventana == v; });
        if (!mostrada) {
            // What was typed no longer waits for it.
            if (suya != mostradas_.end()) {
                mostradas_.erase(suya);
                programa();
            }
            return;
        }
        if (!tomaraElTeclado(v))
            return;
        const Mostrada m{v, ++reloj_, QGuiApplication::focusWindow() == v};
        if (suya != mostradas_.end())
            *suya = m;
        else
            mostradas_.push_back(m);
    }

    // A window shown after `r` that is to have the keyboard and has not had
    // it yet: what was typed waits for it. With a modal window up, only that
    // one can have it.
    bool tecladoPorVenir(const Retenido& r) const
    {
        const QWindow* modal = QGuiApplication::modalWindow();
        const QWindow* conTeclado = QGuiApplication::focusWindow();
        return std::any_of(mostradas_.begin(), mostradas_.end(), [&](const Mostrada& m) {
            return m.orden > r.orden && m.ventana && m.ventana->isVisible() && !m.tuvoTeclado &&
                   m.ventana != conTeclado && (!modal || m.ventana == modal);
        });
    }

    // Whether the window that has the keyboard was shown after `r`.
    bool tecladoEnVentanaNueva(const Retenido& r) const
    {
        const QWindow* conTeclado = QGuiApplication::focusWindow();
        return conTeclado && std::any_of(mostradas_.begin(), mostradas_.end(), [&](const Mostrada& m) {
                   return m.orden > r.orden && m.ventana == conTeclado;
               });
    }

    bool pasa(const QWidget* w) const
    {
        if (!w)
            return false;
        for (const Activa& a : activas_)
            for (const QPointer<const QWidget>& libre : a.libres)
                if (libre && (libre == w || libre->isAncestorOf(w)))
                    return true;
        return false;
    }

    // A click let through goes on to its release: the widget it pressed takes
    // the pointer until then, wherever it goes.
    bool dejaLoPasar(const QWidget* para, const QEvent& e)
    {
        const bool puntero = e.type() == QEvent::MouseMove || e.type() == QEvent::MouseButtonRelease;
        if (!pasa(para) && !(agarreLibre_ && puntero))
            return false;
        if (e.type() == QEvent::MouseButtonPress || e.type() == QEvent::MouseButtonRelease)
            agarreLibre_ = static_cast<const QMouseEvent&>(e).buttons() != Qt::NoButton;
        return true;
    }

    void guarda(Retenido r)
    {
        for (Activa& a : activas_)
            if (a.espera == r.espera)
                a.retuvo = true;
        r.orden = ++reloj_;
        retenidos.push_back(std::move(r));
    }

    void entrega()
    {
        // Not during a wait: it would be kept again, behind what came after it.
        while (activas_.empty()) {
            auto r = std::find_if(retenidos.begin(), retenidos.end(), [](const Retenido& x) { return x.espera == 0; });
            // What was typed first goes before its handler returns to a window
            // shown after it that has the keyboard (a modal screen the handler
            // opened after the wait).
            if (!retenidos.empty() && esTecleo(retenidos.front().tipo) && tecladoEnVentanaNueva(retenidos.front()))
                r = retenidos.begin();
            if (r == retenidos.end()) {
                ajustaFiltro();
                return;
            }
            QObject* a = r->destino && sigueALaVista(*r) ? adonde(*r) : nullptr;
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

    // Where `r` goes now; this object while it must wait. What was typed
    // goes where typing goes, as the window system would have given it: to
    // the window with the keyboard (the widget with it, for an input method's
    // text), once every window shown after it that is to have the keyboard
    // has had it; and it goes inside a loop that opened (a modal window's)
    // only to a window shown after it. The rest goes where it came, once what
    // was given before it has returned: not inside a loop that opened.
    QObject* adonde(const Retenido& r)
    {
        if (!esTecleo(r.tipo))
            return entregando_ == 0 ? r.destino.data() : this;
        if (tecladoPorVenir(r) || ((r.espera != 0 || entregando_ != 0) && !tecladoEnVentanaNueva(r)))
            return this;
        QObject* tecleo = r.tipo == QEvent::InputMethod ? QGuiApplication::focusObject()
                                                        : static_cast<QObject*>(QGuiApplication::focusWindow());
        return tecleo ? tecleo : r.destino.data();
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

    std::vector<Activa> activas_;
    std::uint64_t ultima_ = 0;
    std::vector<Mostrada> mostradas_;
    std::uint64_t reloj_ = 0;  // orders what was held and the windows shown
    bool filtrando_ = false;
    bool agarreLibre_ = false;
    int entregando_ = 0;
    bool programado_ = false;
};

}  // namespace

Retencion::Retencion()
{
    if (!enElHiloDeVentanas())
        return;
    espera_ = Reenvio::de().empiezaEspera();
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

Retencion::~Retencion()
{
    if (espera_ == 0)
        return;
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::restoreOverrideCursor();
    if (!Reenvio::de().terminaEspera(espera_))
        return;
    // What it kept goes once this object goes: deleteLater(), which Qt carries
    // out only once control is back in the loop that ran the handler that
    // waited: not in a loop that handler opens afterwards (a modal window's),
    // not in the middle of the handler.
    auto* vuelta = new QObject;
    QObject::connect(vuelta, &QObject::destroyed, &Reenvio::de(), [espera = espera_] { Reenvio::de().libera(espera); });
    vuelta->deleteLater();
}

void Retencion::dejaPasar(const QWidget* w)
{
    if (espera_ == 0)
        return;
    Reenvio::de().dejaPasar(espera_, w);
    // Busy, but something here takes a click.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::changeOverrideCursor(QCursor(Qt::BusyCursor));
}

void Retencion::turna()
{
    if (espera_ != 0)
        QCoreApplication::processEvents();
}

void espera(const std::function<void(const std::function<void()>& listo)>& trabajo)
{
    if (!enElHiloDeVentanas()) {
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
    }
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
    if (!boton)
        return false;
    // Enter presses a push button that is the default, or stands for it while it has the keyboard.
    const auto* empuje = qobject_cast<const QPushButton*>(boton);
    const bool conEnter = empuje && (empuje->autoDefault() || empuje->isDefault());
    bool apretado = false;
    bool conEspacio = false;
    for (const Retenido& r : Reenvio::de().retenidos) {
        const bool sobreEl = r.aQuien && (r.aQuien == boton || boton->isAncestorOf(r.aQuien));
        switch (r.tipo) {
        case QEvent::Shortcut:
            if (sobreEl)
                return true;
            break;
        case QEvent::KeyPress:
            if (sobreEl && conEnter && (r.cual == Qt::Key_Return || r.cual == Qt::Key_Enter))
                return true;
            if (r.cual == Qt::Key_Space)
                conEspacio = sobreEl;
            break;
        case QEvent::KeyRelease:
            if (r.cual == Qt::Key_Space && sobreEl && conEspacio)
                return true;
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (r.cual == Qt::LeftButton)
                apretado = sobreEl;
            break;
        case QEvent::MouseButtonRelease:
            if (r.cual == Qt::LeftButton) {
                if (sobreEl && apretado)
                    return true;
                apretado = false;
            }
            break;
        default: break;
        }
    }
    return false;
}

void observaInicios(std::function<void()> o)
{
    observador().fija(std::move(o));
}

}  // namespace segundoPlano
