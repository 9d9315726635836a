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

void tecleaEnVentana(QWidget& w, const char* texto)
{
    for (const char* c = texto; *c; ++c)
        QTest::keyClick(w.window()->windowHandle(), Qt::Key(Qt::Key_A + (*c - 'a')), Qt::NoModifier);
}

void clicEnVentana(QWidget* w)
{
    QTest::mouseClick(w->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      w->mapTo(w->window(), w->rect().center()));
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
    // Sent as the window system sends it: to the window first, then its widget.
    tecleaEnVentana(pantalla, "abc");
    EXPECT_EQ(pantalla.text(), QString());
    QTest::keyClick(aviso->windowHandle(), Qt::Key_Escape);
    EXPECT_TRUE(espera.sigueEsperando(12500));
    EXPECT_TRUE(aviso->isVisible());

    clicEnVentana(aviso->CmdDejarDeEsperar);
    EXPECT_FALSE(espera.sigueEsperando(12600));
    EXPECT_FALSE(aviso->CmdDejarDeEsperar->isEnabled());
    espera.terminoLaEspera();
    EXPECT_EQ(avisoVisible(), nullptr);
    tecleaEnVentana(pantalla, "abc");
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
        clicEnVentana(aviso->CmdDejarDeEsperar);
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
