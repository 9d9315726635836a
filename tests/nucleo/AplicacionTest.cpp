#include "nucleo/Aplicacion.h"
#include "nucleo/Generales.h"
#include "platform/db/Causa.h"
#include "platform/db/Error.h"
#include "support/PruebaTramiq.h"

#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>
#include <stdexcept>

namespace {

using dialogos::Respuesta;

// A window whose button's handler fails as the test says, over a box the
// clerk typed in.
struct Ventana {
    QDialog dialogo;
    QLineEdit* caja = new QLineEdit(&dialogo);
    QPushButton* boton = new QPushButton(QStringLiteral("Guardar"), &dialogo);

    explicit Ventana(std::function<void()> falla)
    {
        auto* l = new QVBoxLayout(&dialogo);
        l->addWidget(caja);
        l->addWidget(boton);
        QObject::connect(boton, &QPushButton::clicked, &dialogo, std::move(falla));
        dialogo.show();
        QTest::keyClicks(caja, QStringLiteral("lo tecleado"));
    }
};

class RedDelPrograma : public PruebaTramiq {
protected:
    void SetUp() override
    {
        PruebaTramiq::SetUp();
        ASSERT_TRUE(dynamic_cast<Aplicacion*>(QCoreApplication::instance()));
        Generales::sesion().Saludo = QStringLiteral("Ana\r\r");
    }
};

// A handler that lets a failure through: the program shows it as the screens
// show theirs, and the window, with what was typed, stays as it was.
TEST_F(RedDelPrograma, UnaFallaQueSaleDeSuManejadorSeMuestraYLaVentanaSigue)
{
    const struct {
        const char* que;
        std::function<void()> falla;
        QString texto;
    } casos[] = {
        {"de la base",
         [] {
             throw db::Error(db::ErrorConexionPerdida, QStringLiteral("server closed the connection unexpectedly"))
                 .conCausa(db::Causa::ConexionPerdida);
         },
         QStringLiteral("Ana\r\rSe perdió la conexión con la base de datos.\rTramiq se volverá a conectar en la "
                        "siguiente operación. Si el problema continúa, revise la red de este equipo o avise al "
                        "administrador del servidor.\r\rDetalle para el administrador: server closed the connection "
                        "unexpectedly")},
        {"otra", [] { throw std::runtime_error("No se pudo leer la plantilla."); },
         QStringLiteral("Ana\r\rNo se pudo leer la plantilla.")},
        {"sin texto", [] { throw 7; }, QStringLiteral("Ana\r\rSucedió un error inesperado.")},
    };
    for (const auto& caso : casos) {
        Ventana v(caso.falla);
        const int antes = Aplicacion::fallasAtrapadas();
        dialogos->responde(Respuesta::Aceptar);
        QTest::mouseClick(v.boton, Qt::LeftButton);
        EXPECT_EQ(Aplicacion::fallasAtrapadas(), antes + 1) << caso.que;
        ASSERT_EQ(dialogos->mensajes.size(), 1u) << caso.que;
        EXPECT_EQ(dialogos->mensajes[0].texto, caso.texto) << caso.que;
        EXPECT_EQ(dialogos->mensajes[0].icono, dialogos::Icono::Error) << caso.que;
        dialogos->mensajes.clear();
        EXPECT_TRUE(v.dialogo.isVisible()) << caso.que;
        EXPECT_EQ(v.caja->text(), QStringLiteral("lo tecleado")) << caso.que;
        // And it goes on: the next key reaches the box.
        QTest::keyClicks(v.caja, QStringLiteral("!"));
        EXPECT_EQ(v.caja->text(), QStringLiteral("lo tecleado!")) << caso.que;
    }
}

// A failure while a modal window runs is caught in its own loop: the modal
// window stays open and is closed by the clerk as usual.
TEST_F(RedDelPrograma, UnaFallaDentroDeUnaVentanaModalNoLaCierra)
{
    Ventana v([] { throw db::Error(db::ErrorConsulta, QStringLiteral("no existe la tabla Anio")); });
    v.dialogo.hide();
    bool seguiaAbierta = false;
    QTimer::singleShot(0, &v.dialogo, [&] {
        dialogos->responde(Respuesta::Aceptar);
        QTest::mouseClick(v.boton, Qt::LeftButton);
        seguiaAbierta = v.dialogo.isVisible();
        v.dialogo.accept();
    });
    EXPECT_EQ(v.dialogo.exec(), QDialog::Accepted);
    EXPECT_TRUE(seguiaAbierta);
    ASSERT_EQ(dialogos->mensajes.size(), 1u);
    EXPECT_EQ(
        dialogos->mensajes[0].texto,
        QStringLiteral("Ana\r\rLa base de datos respondió con un error que Tramiq no esperaba.\rSi vuelve a suceder, "
                       "avise al administrador del sistema.\r\rDetalle para el administrador: error 1002: no "
                       "existe la tabla Anio"));
}

}  // namespace
