#include "platform/desktop/SegundoPlano.h"
#include "support/MientrasTrabaja.h"
#include "support/PruebaTramiq.h"
#include "x11/EntradaReal.h"

#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace {

class SegundoPlanoEnX11 : public PruebaTramiq {};

// Two quick clicks made during a work, on the button whose handler waits for
// that work and then shows a modal message: each click runs the handler once,
// in order, only after the handler before it has returned (its message closed
// by the clerk), never inside it.
TEST_F(SegundoPlanoEnX11, DosClicsRapidosDuranteElTrabajoLleganCadaUnoTrasElManejadorAnterior)
{
    QWidget ventana;
    ventana.setWindowTitle(QStringLiteral("Trabajo"));
    ventana.resize(320, 200);
    auto* boton = new QPushButton(QStringLiteral("Calcular"), &ventana);
    boton->setGeometry(110, 80, 100, 40);
    ventana.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));

    int clics = 0;
    int dentro = 0;
    int mayorAnidamiento = 0;
    QStringList visto;
    QObject::connect(boton, &QPushButton::clicked, [&] {
        mayorAnidamiento = std::max(mayorAnidamiento, ++dentro);
        const int n = ++clics;
        visto << QStringLiteral("trabajo %1").arg(segundoPlano::calcula([n] { return n; }));
        QDialog aviso(&ventana);
        aviso.setWindowTitle(QStringLiteral("Aviso"));
        auto* aceptar = new QPushButton(QStringLiteral("Aceptar"), &aviso);
        aceptar->setDefault(true);
        QObject::connect(aceptar, &QPushButton::clicked, &aviso, &QDialog::accept);
        // The clerk reads it and presses Enter; the bound only keeps a lost
        // key from hanging the run.
        QTimer::singleShot(0, &aviso, [&aviso] {
            if (QTest::qWaitForWindowActive(&aviso))
                entradaReal::tecla("Return");
        });
        QTimer::singleShot(10000, &aviso, &QDialog::reject);
        visto << (aviso.exec() == QDialog::Accepted ? QStringLiteral("aviso %1 cerrado").arg(n)
                                                    : QStringLiteral("aviso %1 sin cerrar").arg(n));
        --dentro;
    });

    {
        // The clicks are made while the first work runs, which goes on once
        // the window thread has taken them (its wait's own loop, no other).
        std::unique_ptr<Llegadas> sueltas;
        const MientrasTrabaja clerk(
            [&] {
                sueltas = std::make_unique<Llegadas>(QEvent::MouseButtonRelease);
                entradaReal::clic(boton, 2);
            },
            [&] { EXPECT_TRUE(sueltas->llegan(2)) << "los clics no llegaron mientras el trabajo corría"; });
        entradaReal::clic(boton);
        EXPECT_TRUE(QTest::qWaitFor([&] { return visto.size() == 6 && dentro == 0; }, 20000));
        EXPECT_TRUE(clerk.huboAccion());
    }
    EXPECT_EQ(visto, QStringList({QStringLiteral("trabajo 1"), QStringLiteral("aviso 1 cerrado"),
                                  QStringLiteral("trabajo 2"), QStringLiteral("aviso 2 cerrado"),
                                  QStringLiteral("trabajo 3"), QStringLiteral("aviso 3 cerrado")}))
        << visto.join(QStringLiteral(", ")).toStdString();
    EXPECT_EQ(mayorAnidamiento, 1);
}

}  // namespace
