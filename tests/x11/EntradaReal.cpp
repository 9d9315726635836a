#include "x11/EntradaReal.h"

#include "support/Procesos.h"

#include <QCoreApplication>
#include <QWidget>
#include <QWindow>
#include <chrono>
#include <gtest/gtest.h>

namespace entradaReal {

namespace {

void xdotool(const QStringList& argumentos)
{
    const Salida s = corre(QStringLiteral("xdotool"), argumentos, QProcessEnvironment::systemEnvironment(), {}, {}, 10);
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

bool Llegadas::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == tipo_ && objeto->isWindowType() && evento->spontaneous()) {
        const std::lock_guard<std::mutex> l(candado_);
        ++cuenta_;
        cambio_.notify_all();
    }
    return false;
}
