#include "controls/AvisoDeEspera.h"
#include "platform/db/Causa.h"
#include "platform/db/Error.h"
#include "support/BaseDePrueba.h"
#include "support/ServidorPropio.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <optional>

namespace {

AvisoDeEspera* avisoVisible()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* a = qobject_cast<AvisoDeEspera*>(w); a && a->isVisible())
            return a;
    return nullptr;
}

class EsperaEnPantallaTest : public PruebaTramiq {};

TEST_F(EsperaEnPantallaTest, AvisaTrasUnSegundoSoloElAvisoRecibeLaEntradaYSoloUnClicDejaDeEsperar)
{
    QLineEdit pantalla;
    pantalla.show();
    EsperaEnPantalla espera;
    EXPECT_TRUE(espera.sigueEsperando(900));
    EXPECT_EQ(avisoVisible(), nullptr);
    EXPECT_TRUE(espera.sigueEsperando(1000));
    AvisoDeEspera* aviso = avisoVisible();
    ASSERT_NE(aviso, nullptr);
    EXPECT_EQ(aviso->LblEspera->text(), QStringLiteral("Tramiq espera la respuesta de la base de datos desde hace 1 "
                                                       "segundo."));
    EXPECT_TRUE(espera.sigueEsperando(12400));
    EXPECT_EQ(aviso->LblEspera->text(), QStringLiteral("Tramiq espera la respuesta de la base de datos desde hace 12 "
                                                       "segundos."));
    // What is typed or clicked for the screens waits for nothing: it is dropped.
    QTest::keyClicks(&pantalla, QStringLiteral("abc"));
    EXPECT_EQ(pantalla.text(), QString());
    QTest::keyClick(aviso, Qt::Key_Escape);
    EXPECT_TRUE(espera.sigueEsperando(12500));
    EXPECT_TRUE(aviso->isVisible());

    QTest::mouseClick(aviso->CmdDejarDeEsperar, Qt::LeftButton);
    EXPECT_FALSE(espera.sigueEsperando(12600));
    EXPECT_FALSE(aviso->CmdDejarDeEsperar->isEnabled());
    espera.terminoLaEspera();
    EXPECT_EQ(avisoVisible(), nullptr);
    QTest::keyClicks(&pantalla, QStringLiteral("abc"));
    EXPECT_EQ(pantalla.text(), QStringLiteral("abc"));

    // The next call starts afresh.
    EXPECT_TRUE(espera.sigueEsperando(1500));
    ASSERT_NE(avisoVisible(), nullptr);
    EXPECT_TRUE(avisoVisible()->CmdDejarDeEsperar->isEnabled());
    espera.terminoLaEspera();
}

class EsperaDeUnaLlamada : public PruebaConBase {};

TEST_P(EsperaDeUnaLlamada, ElAvisoDejaDeEsperarYMientrasTantoNoHayOtraLlamada)
{
    db::Connection c(ajustesBD());
    c.open();
    EsperaEnPantalla espera;
    c.observaEsperas(&espera);
    const QString alta = QStringLiteral("INSERT INTO Anio (Anio, Descripcion) VALUES (?, ?)");
    // Already prepared on the server: the call that stalls is the store itself.
    c.ejecuta(alta, {QStringLiteral("2031"), QStringLiteral("Dos mil treinta y uno")});
    EscrituraDetenida detenida(c);
    // The clerk, once the notice is there: clicks elsewhere, then gives up.
    QString textoDelAviso;
    std::optional<db::Error> otraLlamada;
    QTimer clerk;
    clerk.setInterval(20);
    QObject::connect(&clerk, &QTimer::timeout, [&] {
        AvisoDeEspera* aviso = avisoVisible();
        if (!aviso || !aviso->CmdDejarDeEsperar->isEnabled())
            return;
        textoDelAviso = aviso->LblEspera->text();
        try {
            c.consulta(QStringLiteral("SELECT COUNT(*) FROM Anio"));
        } catch (const db::Error& e) {
            otraLlamada = e;
        }
        QTest::mouseClick(aviso->CmdDejarDeEsperar, Qt::LeftButton);
    });
    clerk.start();
    try {
        c.ejecuta(alta, {QStringLiteral("2032"), QStringLiteral("Dos mil treinta y dos")});
        ADD_FAILURE() << "la llamada detenida no puede terminar";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.number(), db::ErrorTiempoAgotado) << e.description().toStdString();
        EXPECT_EQ(int(db::causaDe(e)), int(db::Causa::EsperaAbandonada)) << e.description().toStdString();
        // A server that got the statement may still store it; SQLite never began it.
        EXPECT_EQ(e.desenlaceIncierto(), motor() == db::Engine::PostgreSQL);
    }
    clerk.stop();
    EXPECT_TRUE(textoDelAviso.startsWith(QStringLiteral("Tramiq espera la respuesta de la base de datos desde hace ")))
        << textoDelAviso.toStdString();
    ASSERT_TRUE(otraLlamada.has_value());
    EXPECT_EQ(otraLlamada->description(),
              QStringLiteral("Tramiq todavía espera la respuesta de la base de datos a la operación anterior."));
    EXPECT_EQ(avisoVisible(), nullptr);

    detenida.suelta();
    EXPECT_EQ(c.consulta(QStringLiteral("SELECT COUNT(*) FROM EstadosRepublica WHERE CveEstadoRepublica = ?"),
                         {QStringLiteral("QN")})
                  .campo(0)
                  .toInt(),
              1);
}

INSTANCIA_EN_MOTORES(EsperaDeUnaLlamada);

}  // namespace
