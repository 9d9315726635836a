#include "platform/desktop/SegundoPlano.h"
#include "support/MientrasTrabaja.h"
#include "support/PruebaTramiq.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QEventLoop>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QtTest/qtestspontaneevent.h>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>

namespace {

class SegundoPlano : public PruebaTramiq {};

// The window manager's ✕ on `ventana`, as the window system gives it.
void cierraConLaX(QWidget& ventana)
{
    QCloseEvent e;
    QSpontaneKeyEvent::setSpontaneous(&e);
    QCoreApplication::instance()->notify(&ventana, &e);
}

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
            cierraConLaX(ventana);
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

// What the program does itself during a work is not kept: its own close()
// closes, an event it sends arrives.
TEST_F(SegundoPlano, LoQueHaceElProgramaMientrasTantoNoEspera)
{
    QDialog ventana;
    auto* caja = new QLineEdit(&ventana);
    ventana.show();
    bool cerrada = false;
    {
        const MientrasTrabaja clerk([&] {
            QKeyEvent a(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
            QCoreApplication::sendEvent(caja, &a);
            cerrada = ventana.close() && !ventana.isVisible();
        });
        segundoPlano::calcula([] {});
        EXPECT_TRUE(clerk.huboAccion());
    }
    EXPECT_TRUE(cerrada);
    EXPECT_EQ(caja->text(), QStringLiteral("a"));
    EXPECT_FALSE(segundoPlano::cierrePedido(&ventana));
}

// A click made during a work on a button that opens a modal window, and what
// the clerk types after it: the keys were for that window and reach it once it
// has the keyboard; a click made after them comes once it closed.
TEST_F(SegundoPlano, LasTeclasQueSiguenAUnClicLleganALaVentanaQueAbre)
{
    QWidget ventana;
    auto* pedir = new QPushButton(QStringLiteral("Pedir"), &ventana);
    auto* otro = new QPushButton(QStringLiteral("Otro"), &ventana);
    otro->move(0, 40);
    auto* propia = new QLineEdit(&ventana);
    propia->move(0, 80);
    ventana.show();
    propia->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
    QStringList visto;
    QObject::connect(pedir, &QPushButton::clicked, [&] {
        QDialog nombre(&ventana);
        auto* caja = new QLineEdit(&nombre);
        auto* aceptar = new QPushButton(QStringLiteral("Aceptar"), &nombre);
        aceptar->move(0, 40);
        aceptar->setDefault(true);
        QObject::connect(aceptar, &QPushButton::clicked, &nombre, &QDialog::accept);
        caja->setFocus();
        QTimer::singleShot(10000, &nombre, &QDialog::reject);
        visto << (nombre.exec() == QDialog::Accepted ? QStringLiteral("nombre «%1»").arg(caja->text())
                                                     : QStringLiteral("sin nombre"));
    });
    QObject::connect(otro, &QPushButton::clicked, [&] { visto << QStringLiteral("otro"); });
    {
        const MientrasTrabaja clerk([&] {
            QTest::mouseClick(pedir, Qt::LeftButton);
            QTest::keyClicks(propia, QStringLiteral("abc"));
            QTest::keyClick(propia, Qt::Key_Return);
            QTest::mouseClick(otro, Qt::LeftButton);
        });
        segundoPlano::calcula([] {});
        EXPECT_TRUE(clerk.huboAccion());
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return visto.size() == 2; }, 20000));
    EXPECT_EQ(visto, QStringList({QStringLiteral("nombre «abc»"), QStringLiteral("otro")}));
    EXPECT_EQ(propia->text(), QString());
}

// Keys typed during a work go where typing goes once they are handed back:
// to the window that has the keyboard then. A window the handler opens after
// the work gets them in its focused box once it has the keyboard, whether it
// runs modally inside the handler or stays open after it; keys typed on a
// window the handler closed go nowhere, whichever window has the keyboard.
TEST_F(SegundoPlano, LasTeclasVanAdondeEstaElTecladoCuandoSeDevuelven)
{
    enum class Apertura { Modal, NoModal, CierraLaSuya };
    const struct {
        const char* caso;
        Apertura apertura;
        QString enLaNueva;
    } casos[] = {
        {"modal", Apertura::Modal, QStringLiteral("abc")},
        {"no modal", Apertura::NoModal, QStringLiteral("abc")},
        {"la suya cerrada", Apertura::CierraLaSuya, QString()},
    };
    for (const auto& caso : casos) {
        QWidget ventana;
        auto* propia = new QLineEdit(&ventana);
        ventana.show();
        propia->setFocus();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana)) << caso.caso;
        QDialog nueva;
        auto* caja = new QLineEdit(&nueva);
        caja->setFocus();
        QString tecleado;
        {
            const MientrasTrabaja clerk([&] { QTest::keyClicks(propia, QStringLiteral("abc")); });
            segundoPlano::calcula([] {});
            EXPECT_TRUE(clerk.huboAccion()) << caso.caso;
        }
        switch (caso.apertura) {
        case Apertura::Modal:
            QTimer::singleShot(0, &nueva, [&] {
                EXPECT_TRUE(QTest::qWaitFor([&] { return !caja->text().isEmpty(); })) << caso.caso;
                tecleado = caja->text();
                nueva.accept();
            });
            nueva.exec();
            break;
        case Apertura::NoModal: nueva.show(); break;
        case Apertura::CierraLaSuya:
            ventana.hide();
            nueva.show();
            break;
        }
        // Back in the loop that ran the handler.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (caso.apertura != Apertura::Modal) {
            ASSERT_TRUE(QTest::qWaitForWindowActive(&nueva)) << caso.caso;
            if (!caso.enLaNueva.isEmpty()) {
                EXPECT_TRUE(QTest::qWaitFor([&] { return !caja->text().isEmpty(); })) << caso.caso;
            }
            QCoreApplication::processEvents();
            tecleado = caja->text();
        }
        EXPECT_EQ(tecleado, caso.enLaNueva) << caso.caso;
        EXPECT_EQ(propia->text(), QString()) << caso.caso;
    }
}

// A message or question the handler shows after the work is not where the
// clerk was typing: what was typed ahead neither answers it nor closes it
// unread, and reaches the screen's box once the message is gone.
TEST_F(SegundoPlano, LoTecleadoNoContestaElMensajeQueSigueALaEspera)
{
    QWidget ventana;
    auto* propia = new QLineEdit(&ventana);
    ventana.show();
    propia->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
    QMessageBox mensaje(QMessageBox::Question, QStringLiteral("Tramiq"), QStringLiteral("¿Continuar?"),
                        QMessageBox::Yes | QMessageBox::No);
    mensaje.setDefaultButton(QMessageBox::Yes);
    bool seguiaAbierto = false;
    QString antesDeVolver;
    // The handler, run by the window's loop as a click's would be.
    QEventLoop bucle;
    QTimer::singleShot(0, &bucle, [&] {
        {
            const MientrasTrabaja clerk([&] {
                QTest::keyClicks(propia, QStringLiteral("si"));
                QTest::keyClick(propia, Qt::Key_Return);
            });
            segundoPlano::calcula([] {});
            EXPECT_TRUE(clerk.huboAccion());
        }
        QTimer::singleShot(0, &mensaje, [&] {
            EXPECT_TRUE(QTest::qWaitForWindowActive(&mensaje));
            QCoreApplication::processEvents();
            seguiaAbierto = mensaje.isVisible();
            mensaje.done(QMessageBox::No);
        });
        EXPECT_EQ(mensaje.exec(), QMessageBox::No);
        antesDeVolver = propia->text();
        bucle.quit();
    });
    bucle.exec();
    EXPECT_TRUE(seguiaAbierto);
    EXPECT_EQ(antesDeVolver, QString());
    EXPECT_TRUE(QTest::qWaitFor([&] { return propia->text() == QLatin1String("si"); }));
}

// "Cerrar" pressed during a work, with the pointer, its access key, or Space
// or Enter while it has the keyboard, is told to the handler that waited,
// before its click comes.
TEST_F(SegundoPlano, ElBotonPulsadoMientrasTantoSeSabeAntesDeSuClic)
{
    QDialog ventana;
    auto* cerrar = new QPushButton(QStringLiteral("&Cerrar"), &ventana);
    auto* otro = new QPushButton(QStringLiteral("Otro"), &ventana);
    otro->move(0, 40);
    ventana.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
    const struct {
        const char* caso;
        std::function<void()> clerk;
        bool pulsado;
    } casos[] = {
        {"clic", [&] { QTest::mouseClick(cerrar, Qt::LeftButton); }, true},
        {"tecla de acceso", [&] { QTest::keyClick(&ventana, Qt::Key_C, Qt::AltModifier); }, true},
        {"apretado y soltado en otro",
         [&] {
             QTest::mousePress(cerrar, Qt::LeftButton);
             QTest::mouseRelease(otro, Qt::LeftButton);
         },
         false},
        {"clic en otro", [&] { QTest::mouseClick(otro, Qt::LeftButton); }, false},
        {"espacio con el teclado en él",
         [&] {
             cerrar->setFocus();
             QTest::keyClick(cerrar, Qt::Key_Space);
         },
         true},
        {"Enter con el teclado en él",
         [&] {
             cerrar->setFocus();
             QTest::keyClick(cerrar, Qt::Key_Return);
         },
         true},
        {"espacio en otro",
         [&] {
             otro->setFocus();
             QTest::keyClick(otro, Qt::Key_Space);
         },
         false},
    };
    for (const auto& caso : casos) {
        int clics = 0;
        const QMetaObject::Connection c = QObject::connect(cerrar, &QPushButton::clicked, [&] { ++clics; });
        bool pulsado = false;
        {
            const MientrasTrabaja clerk(caso.clerk);
            segundoPlano::calcula([] {});
            pulsado = segundoPlano::pulsado(cerrar);
            EXPECT_TRUE(clerk.huboAccion()) << caso.caso;
        }
        EXPECT_EQ(pulsado, caso.pulsado) << caso.caso;
        EXPECT_EQ(clics, 0) << caso.caso;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // An access key clicks the button a moment later, as it shows it pressed.
        if (caso.pulsado) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return clics > 0; })) << caso.caso;
        }
        EXPECT_EQ(clics, caso.pulsado ? 1 : 0) << caso.caso;
        EXPECT_FALSE(segundoPlano::pulsado(cerrar)) << caso.caso;
        QObject::disconnect(c);
    }
}

// A shortcut pressed during a work reaches its action once the handler has
// returned only while the window it was pressed in is still shown: one the
// handler closed meanwhile takes nothing more.
TEST_F(SegundoPlano, UnAtajoLlegaSoloMientrasSuVentanaSigueALaVista)
{
    for (const bool cerradaPorElManejador : {false, true}) {
        QDialog ventana;
        auto* accion = new QAction(&ventana);
        accion->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
        ventana.addAction(accion);
        int disparos = 0;
        QObject::connect(accion, &QAction::triggered, [&] { ++disparos; });
        ventana.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
        {
            const MientrasTrabaja clerk([&] { QTest::keyClick(&ventana, Qt::Key_G, Qt::ControlModifier); });
            segundoPlano::calcula([] {});
            EXPECT_TRUE(clerk.huboAccion());
        }
        EXPECT_EQ(disparos, 0);
        if (cerradaPorElManejador)
            ventana.hide();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(disparos, cerradaPorElManejador ? 0 : 1) << (cerradaPorElManejador ? "cerrada" : "a la vista");
    }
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
