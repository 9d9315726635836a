#include "x11/EntradaReal.h"

#include "support/Procesos.h"

#include <QCoreApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <chrono>
#include <gtest/gtest.h>

namespace entradaReal {

namespace {

Salida xdotoolDice(const QStringList& argumentos)
{
    return corre(QStringLiteral("xdotool"), argumentos, QProcessEnvironment::systemEnvironment(), {}, {}, 10);
}

void xdotool(const QStringList& argumentos)
{
    const Salida s = xdotoolDice(argumentos);
    EXPECT_EQ(s.codigo, 0) << "xdotool " << argumentos.join(QLatin1Char(' ')).toStdString() << ": "
                           << s.texto.toStdString();
}

void clicEn(const QPoint& punto, int veces)
{
    xdotool({QStringLiteral("mousemove"), QString::number(punto.x()), QString::number(punto.y()),
             QStringLiteral("click"), QStringLiteral("--repeat"), QString::number(veces), QStringLiteral("--delay"),
             QStringLiteral("40"), QStringLiteral("1")});
}

}  // namespace

void clic(const QWidget* w, int veces)
{
    clicEn(w->mapToGlobal(w->rect().center()), veces);
}

void cierra(const QWidget* ventana)
{
    // The ✕ is the last button of the title bar, as tall as the bar is
    // (openbox's layout, NLIMC): half the bar's height in from the frame's
    // right edge, half of it above the window.
    const QWindow* v = ventana->windowHandle();
    const QMargins marco = v->frameMargins();
    const QRect g = v->geometry();
    clicEn(QPoint(g.right() + marco.right() - marco.top() / 2, g.top() - marco.top() / 2), 1);
}

void tecla(const char* nombre)
{
    xdotool({QStringLiteral("key"), QString::fromLatin1(nombre)});
}

void escribe(const char* texto)
{
    xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), QString::fromUtf8(texto)});
}

bool esperaTeclado(const QWidget* ventana)
{
    // Qt may take a window for active while the X server still gives the
    // keyboard to another (a focus change on its way): a key pressed then
    // goes to that other one.
    // Before the first window has it the keyboard follows the pointer, which
    // xdotool takes for an error.
    const QString suya = QString::number(ventana->winId());
    return QTest::qWaitFor(
        [&] {
            const Salida s = xdotoolDice({QStringLiteral("getwindowfocus")});
            return s.codigo == 0 && s.texto.trimmed() == suya;
        },
        60000);
}

}  // namespace entradaReal

Llegadas::Llegadas(QEvent::Type tipo) : tipo_(tipo)
{
    QCoreApplication::instance()->installEventFilter(this);
}

Llegadas::~Llegadas()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

bool Llegadas::llegan(int n)
{
    std::unique_lock<std::mutex> l(candado_);
    return cambio_.wait_for(l, std::chrono::seconds(10), [&] { return cuenta_ >= n; });
}

bool Llegadas::llegaron(int n)
{
    const std::lock_guard<std::mutex> l(candado_);
    return cuenta_ >= n;
}

bool Llegadas::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == tipo_ && objeto->isWindowType() && evento->spontaneous()) {
        const std::lock_guard<std::mutex> l(candado_);
        ++cuenta_;
        cambio_.notify_all();
    }
    return false;
}
