#include "controls/AvisoDeEspera.h"
#include "nucleo/Pantallas.h"
#include "platform/desktop/Reloj.h"
#include "startup/UsuariosDePrueba.h"
#include "support/AsuntosDePrueba.h"
#include "support/BaseDePrueba.h"
#include "support/LecturaQueTarda.h"
#include "x11/ConexionDeLaSesion.h"
#include "x11/EntradaReal.h"

#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

class EsperaEnX11 : public PruebaConBase {};

// The routing screen, modal over the main window as the menu opens it, reads
// a folio from a server that does not answer. Once the notice is up the
// clerk clicks the screen, which the window manager raises, and then "Dejar
// de esperar", still within reach: the wait ends given up, well before the
// command limit would end it.
TEST_P(EsperaEnX11, DejarDeEsperarSigueAlAlcanceTrasUnClicEnLaPantalla)
{
    otorga(conexion(), QStringLiteral("rol03"), {QStringLiteral("MnuSeguimiento"), QStringLiteral("MnuTurnarAsunto")});
    iniciaSesion(QStringLiteral("maria"), QStringLiteral("012"), QStringLiteral("rol03"));
    reloj::fija(QDateTime(QDate(2026, 3, 20), QTime(10, 5)));
    // A matter to read, so that no engine skips what makes its read last.
    AsuntoDePrueba(QStringLiteral("00001"), QStringLiteral("2026")).inserta(conexion());
    comoDuenioDelEsquema([](db::Connection& c) { tablaQueTarda(c, QStringLiteral("DetalleDelAsunto")); });
    // The limit only keeps a notice out of reach from hanging the run.
    db::ConnectionSettings ajustes = ajustesBD();
    ajustes.commandTimeoutSeconds = 60;
    db::Connection lenta(ajustes);
    lenta.open();
    const ConexionDeLaSesion sesion(lenta);
    QWidget principal;
    principal.setWindowTitle(QStringLiteral("Principal"));
    principal.setGeometry(20, 20, 1200, 740);
    principal.show();
    const std::unique_ptr<QDialog> turnar(pantallas::crea(QStringLiteral("MnuTurnarAsunto"), &principal));
    ASSERT_NE(turnar, nullptr);
    turnar->setWindowModality(Qt::ApplicationModal);
    turnar->show();
    ASSERT_TRUE(entradaReal::esperaTeclado(turnar.get()));
    dialogos->responde(dialogos::Respuesta::Aceptar);

    // Once the notice is up: a click on the screen, and once the program took
    // it (the window manager raised the screen first), one on "Dejar de esperar".
    std::unique_ptr<Llegadas> enLaPantalla;
    bool dejoDeEsperar = false;
    QTimer clerk;
    clerk.setInterval(20);
    QObject::connect(&clerk, &QTimer::timeout, [&] {
        AvisoDeEspera* aviso = avisoDeEsperaVisible();
        if (!aviso || dejoDeEsperar)
            return;
        if (!enLaPantalla) {
            enLaPantalla = std::make_unique<Llegadas>(QEvent::MouseButtonRelease);
            entradaReal::clic(turnar->findChild<QWidget*>(QStringLiteral("LblMensajeAUsuario")));
        } else if (enLaPantalla->llegaron(1)) {
            dejoDeEsperar = true;
            entradaReal::clic(aviso->CmdDejarDeEsperar);
        }
    });
    clerk.start();
    entradaReal::escribe("1");
    entradaReal::tecla("Return");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dialogos->mensajes.empty(); }, 120000));
    clerk.stop();
    EXPECT_TRUE(dejoDeEsperar);
    EXPECT_TRUE(QTest::qWaitFor([] { return avisoDeEsperaVisible() == nullptr; }));
    ASSERT_EQ(dialogos->mensajes.size(), 1u);
    const QString& texto = dialogos->mensajes[0].texto;
    EXPECT_TRUE(texto.contains(QStringLiteral("No se pudo leer el asunto 00001/2026."))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Se dejó de esperar la respuesta de la base de datos.")))
        << texto.toStdString();
}

INSTANCIA_EN_MOTORES(EsperaEnX11);

}  // namespace
