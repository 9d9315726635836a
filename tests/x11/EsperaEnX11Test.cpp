#include "controls/AvisoDeEspera.h"
#include "nucleo/Generales.h"
#include "nucleo/Pantallas.h"
#include "platform/desktop/Reloj.h"
#include "startup/Arranque.h"
#include "startup/FrmInicial.h"
#include "startup/UsuariosDePrueba.h"
#include "support/AsuntosDePrueba.h"
#include "support/BaseDePrueba.h"
#include "support/LecturaQueTarda.h"
#include "support/ServidorPropio.h"
#include "support/SesionPorElPaso.h"
#include "x11/ConexionDeLaSesion.h"
#include "x11/EntradaReal.h"

#include <QDialog>
#include <QLineEdit>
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

class AperturaEnX11 : public PruebaConBase {};

// Ctrl+M in the main window, then "2" and Enter, typed while the correction
// screen reads its lists from a server that does not answer (its process
// stopped): once the server answers and the screen opens, what was typed
// reaches its folio box, and Enter there reads matter 00002. Only a server
// stops answering and answers again.
TEST_P(AperturaEnX11, LasTeclasTecleadasMientrasSeAbreLaCorreccionLleganASuFolio)
{
    reloj::fija(QDateTime(QDate(2026, 3, 20), QTime(10, 5)));
    Generales::sesion().FechaVersion = QDateTime(arranque::kFechaVersion, QTime(0, 0));
    otorga(conexion(), QStringLiteral("rol03"),
           {QStringLiteral("MnuProcesos"), QStringLiteral("MnuModificaDatosAsunto")});
    AsuntoDePrueba(QStringLiteral("00002"), QStringLiteral("2026")).inserta(conexion());
    creaUsuario(conexion(), QStringLiteral("clerk"), QStringLiteral("clave"), QStringLiteral("rol03"));
    iniciaSesion(QStringLiteral("clerk"), QStringLiteral("012"), QStringLiteral("rol03"));
    const ConexionDeLaSesion sesion(conexion());
    const std::unique_ptr<FrmInicial> principal = arranque::MuestraVentanaPrincipal();
    ASSERT_TRUE(entradaReal::esperaTeclado(principal.get()));

    QString folio;
    bool leido = false;
    dialogos->respondePantalla([&](QDialog& d) {
        auto* caja = d.findChild<QLineEdit*>(QStringLiteral("TxtFolio"));
        auto* guardar = d.findChild<QWidget*>(QStringLiteral("CmdGuardar"));
        // The bound only keeps lost keys from hanging the run.
        leido = QTest::qWaitFor([&] { return guardar->isEnabled(); }, 60000);
        folio = caja->text();
    });

    ProcesoDetenido detenido(procesoDelServidor(conexion()));
    // Once the notice is up the clerk types; once the program took the keys, the server answers again.
    std::unique_ptr<Llegadas> teclas;
    QTimer clerk;
    clerk.setInterval(20);
    QObject::connect(&clerk, &QTimer::timeout, [&] {
        if (!teclas && avisoDeEsperaVisible()) {
            teclas = std::make_unique<Llegadas>(QEvent::KeyRelease);
            entradaReal::escribe("2");
            entradaReal::tecla("Return");
        } else if (teclas && teclas->llegaron(2)) {
            detenido.reanuda();
        }
    });
    clerk.start();
    entradaReal::tecla("ctrl+m");
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialogos->pendientes() == 0; }, 120000));
    clerk.stop();
    detenido.reanuda();
    EXPECT_EQ(dialogos->pantallas, QStringList({QStringLiteral("Modificación de datos del asunto")}));
    EXPECT_TRUE(leido);
    EXPECT_EQ(folio, QStringLiteral("00002"));
}

INSTANCIA_EN_POSTGRES(AperturaEnX11);

}  // namespace
