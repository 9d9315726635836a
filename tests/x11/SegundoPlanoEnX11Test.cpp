#include "platform/desktop/SegundoPlano.h"
#include "support/MientrasTrabaja.h"
#include "support/PruebaTramiq.h"
#include "x11/EntradaReal.h"

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace {

class SegundoPlanoEnX11 : public PruebaTramiq {};

// A window with one button, shown at `lugar`.
class Ventana : public QWidget {
public:
    explicit Ventana(const QString& boton, const QPoint& lugar = {100, 100})
    {
        setWindowTitle(QStringLiteral("Trabajo"));
        setGeometry(QRect(lugar, QSize(320, 200)));
        this->boton = new QPushButton(boton, this);
        this->boton->setGeometry(110, 80, 100, 40);
        show();
    }
    QPushButton* boton;
};

// A modal message the clerk closes with Enter once the X server gives it the
// keyboard; true when it was. The bound only keeps a lost key from hanging
// the run.
bool avisoCerradoConEnter(QWidget* padre)
{
    QDialog aviso(padre);
    aviso.setWindowTitle(QStringLiteral("Aviso"));
    auto* aceptar = new QPushButton(QStringLiteral("Aceptar"), &aviso);
    aceptar->setDefault(true);
    QObject::connect(aceptar, &QPushButton::clicked, &aviso, &QDialog::accept);
    QTimer::singleShot(0, &aviso, [&aviso] {
        if (entradaReal::esperaTeclado(&aviso))
            entradaReal::tecla("Return");
    });
    QTimer::singleShot(60000, &aviso, &QDialog::reject);
    return aviso.exec() == QDialog::Accepted;
}

// Two quick clicks made during a work, on the button whose handler waits for
// that work and then shows a modal message: each click runs the handler once,
// in order, only after the handler before it has returned (its message closed
// by the clerk), never inside it.
TEST_F(SegundoPlanoEnX11, DosClicsRapidosDuranteElTrabajoLleganCadaUnoTrasElManejadorAnterior)
{
    Ventana ventana(QStringLiteral("Calcular"));
    ASSERT_TRUE(entradaReal::esperaTeclado(&ventana));

    int clics = 0;
    int dentro = 0;
    int mayorAnidamiento = 0;
    QStringList visto;
    QObject::connect(ventana.boton, &QPushButton::clicked, [&] {
        mayorAnidamiento = std::max(mayorAnidamiento, ++dentro);
        const int n = ++clics;
        visto << QStringLiteral("trabajo %1").arg(segundoPlano::calcula([n] { return n; }));
        visto << (avisoCerradoConEnter(&ventana) ? QStringLiteral("aviso %1 cerrado").arg(n)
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
                entradaReal::clic(ventana.boton, 2);
            },
            [&] { EXPECT_TRUE(sueltas->llegan(2)) << "los clics no llegaron mientras el trabajo corría"; });
        entradaReal::clic(ventana.boton);
        EXPECT_TRUE(QTest::qWaitFor([&] { return visto.size() == 6 && dentro == 0; }, 200000));
        EXPECT_TRUE(clerk.huboAccion());
    }
    EXPECT_EQ(visto, QStringList({QStringLiteral("trabajo 1"), QStringLiteral("aviso 1 cerrado"),
                                  QStringLiteral("trabajo 2"), QStringLiteral("aviso 2 cerrado"),
                                  QStringLiteral("trabajo 3"), QStringLiteral("aviso 3 cerrado")}))
        << visto.join(QStringLiteral(", ")).toStdString();
    EXPECT_EQ(mayorAnidamiento, 1);
}

// During a work only the window system's input waits: the ✕ the clerk clicks
// closes its window after the handler, while a window the program closes
// itself meanwhile closes then and there.
TEST_F(SegundoPlanoEnX11, SoloEsperaLoQueDaElSistemaDeVentanas)
{
    Ventana delOficinista(QStringLiteral("Calcular"));
    Ventana delPrograma(QStringLiteral("Otra"), {700, 100});
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&delOficinista));
    ASSERT_TRUE(entradaReal::esperaTeclado(&delPrograma));
    bool cerradaAlPunto = false;
    bool abiertaTrasElTrabajo = false;
    QObject::connect(delOficinista.boton, &QPushButton::clicked, [&] {
        segundoPlano::calcula([] {});
        abiertaTrasElTrabajo = delOficinista.isVisible();
    });
    {
        // The window's own closing and the ✕'s both reach the windows (as
        // closing events) before the work goes on.
        std::unique_ptr<Llegadas> cierres;
        const MientrasTrabaja clerk(
            [&] {
                cierres = std::make_unique<Llegadas>(QEvent::Close);
                cerradaAlPunto = delPrograma.close() && !delPrograma.isVisible();
                entradaReal::cierra(&delOficinista);
            },
            [&] { EXPECT_TRUE(cierres->llegan(2)) << "el cierre no llegó mientras el trabajo corría"; });
        entradaReal::clic(delOficinista.boton);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !delOficinista.isVisible(); }, 60000));
        EXPECT_TRUE(clerk.huboAccion());
    }
    EXPECT_TRUE(cerradaAlPunto);
    EXPECT_TRUE(abiertaTrasElTrabajo);
}

// A click made during a work on a button that opens a modal window, and what
// the clerk types after it for that window: the window opens once the handler
// that waited has returned, and the keys reach it, not the window they were
// typed on while it did not exist yet.
TEST_F(SegundoPlanoEnX11, LasTeclasQueSiguenAUnClicLleganALaVentanaQueAbre)
{
    Ventana ventana(QStringLiteral("Calcular"));
    auto* pedir = new QPushButton(QStringLiteral("Pedir"), &ventana);
    pedir->setGeometry(110, 140, 100, 40);
    pedir->show();
    auto* propia = new QLineEdit(&ventana);
    propia->setGeometry(10, 10, 100, 24);
    propia->show();
    propia->setFocus();
    ASSERT_TRUE(entradaReal::esperaTeclado(&ventana));
    QObject::connect(ventana.boton, &QPushButton::clicked, [] { segundoPlano::calcula([] {}); });
    QStringList visto;
    QObject::connect(pedir, &QPushButton::clicked, [&] {
        QDialog nombre(&ventana);
        nombre.setWindowTitle(QStringLiteral("Nombre"));
        auto* caja = new QLineEdit(&nombre);
        caja->setGeometry(10, 10, 150, 24);
        auto* aceptar = new QPushButton(QStringLiteral("Aceptar"), &nombre);
        aceptar->setGeometry(10, 50, 100, 30);
        aceptar->setDefault(true);
        QObject::connect(aceptar, &QPushButton::clicked, &nombre, &QDialog::accept);
        caja->setFocus();
        QTimer::singleShot(60000, &nombre, &QDialog::reject);
        visto << (nombre.exec() == QDialog::Accepted ? QStringLiteral("nombre «%1»").arg(caja->text())
                                                     : QStringLiteral("sin nombre"));
    });
    {
        std::unique_ptr<Llegadas> teclas;
        const MientrasTrabaja clerk(
            [&] {
                teclas = std::make_unique<Llegadas>(QEvent::KeyRelease);
                entradaReal::clic(pedir);
                entradaReal::escribe("abc");
                entradaReal::tecla("Return");
            },
            [&] { EXPECT_TRUE(teclas->llegan(4)) << "las teclas no llegaron mientras el trabajo corría"; });
        entradaReal::clic(ventana.boton);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !visto.isEmpty(); }, 120000));
        EXPECT_TRUE(clerk.huboAccion());
    }
    EXPECT_EQ(visto, QStringList({QStringLiteral("nombre «abc»")})) << visto.join(QStringLiteral(", ")).toStdString();
    EXPECT_EQ(propia->text(), QString());
}

// Keys typed during a work whose handler then opens a window (as a screen
// that reads before it shows): they were typed on the window that had the
// keyboard, for the one that was opening, and they reach its focused box
// once it has the keyboard, whether it runs modally inside the handler or is
// left open when the handler returns.
TEST_F(SegundoPlanoEnX11, LasTeclasTecleadasMientrasSeAbreUnaVentanaLleganASuCaja)
{
    for (const bool modal : {true, false}) {
        const char* caso = modal ? "modal" : "no modal";
        Ventana ventana(QStringLiteral("Otro"));
        auto* propia = new QLineEdit(&ventana);
        propia->setGeometry(10, 10, 100, 24);
        propia->show();
        propia->setFocus();
        auto* abrir = new QAction(&ventana);
        abrir->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
        ventana.addAction(abrir);
        ASSERT_TRUE(entradaReal::esperaTeclado(&ventana)) << caso;
        QStringList visto;
        std::unique_ptr<QDialog> nombre;
        QObject::connect(abrir, &QAction::triggered, [&] {
            segundoPlano::calcula([] {});
            nombre = std::make_unique<QDialog>(&ventana);
            nombre->setWindowTitle(QStringLiteral("Nombre"));
            auto* caja = new QLineEdit(nombre.get());
            caja->setGeometry(10, 10, 150, 24);
            auto* aceptar = new QPushButton(QStringLiteral("Aceptar"), nombre.get());
            aceptar->setGeometry(10, 50, 100, 30);
            aceptar->setDefault(true);
            QObject::connect(aceptar, &QPushButton::clicked, nombre.get(), &QDialog::accept);
            QObject::connect(nombre.get(), &QDialog::finished, [&visto, caja](int r) {
                visto << (r == QDialog::Accepted ? QStringLiteral("nombre «%1»").arg(caja->text())
                                                 : QStringLiteral("sin nombre"));
            });
            caja->setFocus();
            // The bound only keeps lost keys from hanging the run.
            QTimer::singleShot(60000, nombre.get(), &QDialog::reject);
            if (modal)
                nombre->exec();
            else
                nombre->show();
        });
        {
            std::unique_ptr<Llegadas> teclas;
            const MientrasTrabaja clerk(
                [&] {
                    teclas = std::make_unique<Llegadas>(QEvent::KeyRelease);
                    entradaReal::escribe("abc");
                    entradaReal::tecla("Return");
                },
                [&] {
                    EXPECT_TRUE(teclas->llegan(4)) << caso << ": las teclas no llegaron mientras el trabajo corría";
                });
            entradaReal::tecla("ctrl+m");
            EXPECT_TRUE(QTest::qWaitFor([&] { return !visto.isEmpty(); }, 120000)) << caso;
            EXPECT_TRUE(clerk.huboAccion()) << caso;
        }
        EXPECT_EQ(visto, QStringList({QStringLiteral("nombre «abc»")}))
            << caso << ": " << visto.join(QStringLiteral(", ")).toStdString();
        EXPECT_EQ(propia->text(), QString()) << caso;
    }
}

}  // namespace
