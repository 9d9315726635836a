#include "platform/desktop/SegundoPlano.h"
#include "support/MientrasTrabaja.h"
#include "support/PruebaTramiq.h"

#include <QCoreApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>

namespace {

class SegundoPlano : public PruebaTramiq {};

// What the clerk does while the work runs reaches the windows after the
// handler that waited for it, in its order; a closing too. A click on a
// window no longer shown by then goes nowhere.
TEST_F(SegundoPlano, LoQueElOficinistaHaceMientrasTantoLlegaAlTerminarElManejador)
{
    QDialog ventana;
    auto* boton = new QPushButton(QStringLiteral("Otro"), &ventana);
    ventana.show();
    QDialog oculta;
    auto* botonOculto = new QPushButton(QStringLiteral("Oculto"), &oculta);
    oculta.show();
    QStringList visto;
    QObject::connect(boton, &QPushButton::clicked, [&] { visto << QStringLiteral("clic"); });
    QObject::connect(botonOculto, &QPushButton::clicked, [&] { visto << QStringLiteral("clic oculto"); });
    QObject::connect(&ventana, &QDialog::rejected, [&] { visto << QStringLiteral("cierre"); });

    int valor = 0;
    {
        const MientrasTrabaja clerk([&] {
            QTest::mouseClick(boton, Qt::LeftButton);
            QTest::mouseClick(botonOculto, Qt::LeftButton);
            ventana.close();
        });
        valor = segundoPlano::calcula([] { return 42; });
        EXPECT_TRUE(clerk.huboAccion());
    }
    EXPECT_EQ(valor, 42);
    oculta.hide();
    // The handler that waited goes on before any of it.
    EXPECT_TRUE(visto.isEmpty());
    EXPECT_TRUE(ventana.isVisible());
    EXPECT_TRUE(segundoPlano::cierrePedido(&ventana));
    EXPECT_FALSE(segundoPlano::cierrePedido(&oculta));

    // Back in the loop that ran it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(visto, QStringList({QStringLiteral("clic"), QStringLiteral("cierre")}));
    EXPECT_FALSE(ventana.isVisible());
    EXPECT_FALSE(segundoPlano::cierrePedido(&ventana));
}

// Once the application was told to end with no loop running (as the program
// ends, arranque::TerminaPrograma), every loop opened afterwards returns at
// once: the wait still lasts as long as the work, which hands back its own
// value.
TEST_F(SegundoPlano, LaAplicacionQueDebeTerminarEsperaElFinDelTrabajo)
{
    QCoreApplication::exit(0);
    int valor = 0;
    {
        // The work ends only after the window thread has turned while it ran.
        const MientrasTrabaja clerk([] {});
        valor = segundoPlano::calcula([] { return 42; });
        EXPECT_TRUE(clerk.huboAccion());
    }
    EXPECT_EQ(valor, 42);
}

TEST_F(SegundoPlano, LoQueLanzaElTrabajoLlegaAQuienEspera)
{
    EXPECT_THROW(segundoPlano::calcula([]() -> int { throw std::runtime_error("sin memoria"); }), std::runtime_error);
}

// Off the window thread the work runs where it is called.
TEST_F(SegundoPlano, FueraDelHiloDeVentanasCorreAhiMismo)
{
    std::thread::id dondeCorrio;
    std::thread::id llamador;
    std::thread([&] {
        llamador = std::this_thread::get_id();
        segundoPlano::calcula([&] { dondeCorrio = std::this_thread::get_id(); });
    }).join();
    EXPECT_EQ(dondeCorrio, llamador);
}

}  // namespace
