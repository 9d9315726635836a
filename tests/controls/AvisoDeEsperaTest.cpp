#include "controls/AvisoDeEspera.h"
#include "platform/db/Causa.h"
#include "platform/db/Error.h"
#include "support/BaseDePrueba.h"
#include "support/LecturaQueTarda.h"
#include "support/ServidorPropio.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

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

// The calls made one after another are one wait: the notice comes after a
// second of it and stays from one call to the next; what the clerk types for
// the screen meanwhile is held and reaches it once the handler has returned;
// a click on the notice gives up every call of that wait. Once a loop turns
// the wait is over, and the next one starts afresh.
TEST_F(EsperaEnPantallaTest, LasLlamadasSeguidasSonUnaEsperaQueRetieneLaEntradaYSeAbandonaEntera)
{
    QWidget pantalla;
    pantalla.resize(500, 300);
    auto* caja = new QLineEdit(&pantalla);
    pantalla.show();
    caja->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&pantalla));
    EsperaEnPantalla espera;
    EXPECT_TRUE(espera.sigueEsperando(900));
    EXPECT_EQ(avisoDeEsperaVisible(), nullptr);
    EXPECT_TRUE(espera.sigueEsperando(1000));
    AvisoDeEspera* aviso = avisoDeEsperaVisible();
    ASSERT_NE(aviso, nullptr);
    EXPECT_EQ(aviso->LblEspera->text(),
              QStringLiteral("Tramiq espera la respuesta de la base de datos desde hace 1 segundo."));
    EXPECT_TRUE(espera.sigueEsperando(12400));
    EXPECT_EQ(aviso->LblEspera->text(),
              QStringLiteral("Tramiq espera la respuesta de la base de datos desde hace 12 segundos."));
    // Sent as the window system sends it: to the window first, then its widget.
    tecleaEnVentana(pantalla, "abc");
    EXPECT_EQ(caja->text(), QString());
    espera.terminoLaEspera();

    // The next call, with no loop turned between: the same wait, the same notice.
    EXPECT_TRUE(espera.sigueEsperando(100));
    EXPECT_EQ(avisoDeEsperaVisible(), aviso);
    EXPECT_EQ(aviso->LblEspera->text(),
              QStringLiteral("Tramiq espera la respuesta de la base de datos desde hace 12 segundos."));
    EXPECT_TRUE(aviso->LblAyudaEspera->isVisible());
    clicEnVentana(aviso->CmdDejarDeEsperar);
    EXPECT_FALSE(espera.sigueEsperando(200));
    // Given up: it says so, and no longer offers the choice.
    EXPECT_FALSE(aviso->CmdDejarDeEsperar->isEnabled());
    EXPECT_EQ(aviso->LblEspera->text(), QStringLiteral("Dejando de esperar la respuesta de la base de datos…"));
    EXPECT_FALSE(aviso->LblAyudaEspera->isVisible());
    EXPECT_TRUE(aviso->parentWidget()->rect().contains(aviso->geometry()));
    espera.terminoLaEspera();
    EXPECT_FALSE(espera.sigueEsperando(100));
    espera.terminoLaEspera();
    EXPECT_EQ(caja->text(), QString());

    // Back in the loop that ran the handler: the keys arrive, the notice goes.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(caja->text(), QStringLiteral("abc"));
    EXPECT_TRUE(QTest::qWaitFor([] { return avisoDeEsperaVisible() == nullptr; }));

    // The next wait starts afresh.
    EXPECT_TRUE(espera.sigueEsperando(500));
    EXPECT_EQ(avisoDeEsperaVisible(), nullptr);
    EXPECT_TRUE(espera.sigueEsperando(1500));
    ASSERT_NE(avisoDeEsperaVisible(), nullptr);
    EXPECT_TRUE(avisoDeEsperaVisible()->CmdDejarDeEsperar->isEnabled());
    espera.terminoLaEspera();
}

// The notice is drawn whole inside the window in front, a screen as narrow as
// the smallest ones included (it folds its texts), so that no window manager
// can raise that window over it; should the handler close that window during
// the wait, it goes on in the one in front then, and still gives the wait up.
TEST_F(EsperaEnPantallaTest, ElAvisoSeVeEnteroEnLaPantallaYSigueEnLaDeEnfrenteSiSeCierra)
{
    for (const QSize tamanio : {QSize(800, 600), QSize(312, 178)}) {
        const std::string caso = std::to_string(tamanio.width()) + "x" + std::to_string(tamanio.height());
        QWidget principal;
        principal.resize(1000, 700);
        principal.show();
        QWidget pantalla;
        pantalla.resize(tamanio);
        pantalla.show();
        pantalla.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&pantalla)) << caso;
        EsperaEnPantalla espera;
        EXPECT_TRUE(espera.sigueEsperando(1000)) << caso;
        AvisoDeEspera* aviso = avisoDeEsperaVisible();
        ASSERT_NE(aviso, nullptr) << caso;
        EXPECT_EQ(aviso->window(), &pantalla) << caso;
        EXPECT_TRUE(pantalla.rect().contains(aviso->geometry())) << caso;
        // Its texts whole, its button inside it.
        EXPECT_GE(aviso->LblEspera->height(), aviso->LblEspera->heightForWidth(aviso->LblEspera->width())) << caso;
        EXPECT_TRUE(aviso->rect().contains(aviso->CmdDejarDeEsperar->geometry())) << caso;

        pantalla.hide();
        EXPECT_TRUE(espera.sigueEsperando(1100)) << caso;
        EXPECT_EQ(avisoDeEsperaVisible(), aviso) << caso;
        EXPECT_EQ(aviso->window(), &principal) << caso;
        EXPECT_TRUE(principal.rect().contains(aviso->geometry())) << caso;
        clicEnVentana(aviso->CmdDejarDeEsperar);
        EXPECT_FALSE(espera.sigueEsperando(1200)) << caso;
        espera.terminoLaEspera();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(QTest::qWaitFor([] { return avisoDeEsperaVisible() == nullptr; })) << caso;
    }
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
        AvisoDeEspera* aviso = avisoDeEsperaVisible();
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
    EXPECT_TRUE(QTest::qWaitFor([] { return avisoDeEsperaVisible() == nullptr; }));
    EXPECT_TRUE(textoDelAviso.startsWith(QStringLiteral("Tramiq espera la respuesta de la base de datos desde hace ")))
        << textoDelAviso.toStdString();
    ASSERT_TRUE(otraLlamada.has_value());
    EXPECT_EQ(otraLlamada->description(),
              QStringLiteral("Tramiq todavía espera la respuesta de la base de datos a la operación anterior."));

    detenida.suelta();
    EXPECT_EQ(c.consulta(QStringLiteral("SELECT COUNT(*) FROM EstadosRepublica WHERE CveEstadoRepublica = ?"),
                         {QStringLiteral("QN")})
                  .campo(0)
                  .toInt(),
              1);
}

INSTANCIA_EN_MOTORES(EsperaDeUnaLlamada);

}  // namespace
