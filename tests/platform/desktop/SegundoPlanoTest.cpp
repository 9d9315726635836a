#include "platform/desktop/SegundoPlano.h"
#include "support/MientrasTrabaja.h"

#include <QCoreApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>

namespace {

// What the clerk does while the work runs reaches the windows after the
// handler that waited for it, in its order; a closing too. A click on a
// window no longer shown by then goes nowhere.
TEST(SegundoPlano, LoQueElOficinistaHaceMientrasTantoLlegaAlTerminarElManejador)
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

    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(visto, QStringList({QStringLiteral("clic"), QStringLiteral("cierre")}));
    EXPECT_FALSE(ventana.isVisible());
}

TEST(SegundoPlano, LoQueLanzaElTrabajoLlegaAQuienEspera)
{
    EXPECT_THROW(segundoPlano::calcula([]() -> int { throw std::runtime_error("sin memoria"); }), std::runtime_error);
}

// Off the window thread the work runs where it is called.
TEST(SegundoPlano, FueraDelHiloDeVentanasCorreAhiMismo)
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
