#include "controls/AvisoDeEspera.h"
#include "llamadas/GuardadoIncierto.h"
#include "nucleo/ExplicaErrorBD.h"
#include "platform/db/Causa.h"
#include "support/BaseDePrueba.h"
#include "support/LecturaQueTarda.h"
#include "support/PasoAlServidor.h"
#include "support/ServidorPropio.h"
#include "support/SesionPorElPaso.h"

#include <QDeadlineTimer>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>
#include <optional>
#include <thread>

namespace {

// The server's session of a store sent alone (it commits by itself) whose
// link was cut while the store waited for its row, which another connection's
// transaction holds, as a store in progress does: what the next store's check
// reads tells nothing until that session has ended. PostgreSQL's only: a
// SQLite statement ends with its call.
class SesionDelGuardado : public PruebaConBase {
protected:
    // A catalog row's description, corrected from what the screen read.
    static llamadas::Guardado correccion()
    {
        return {QStringLiteral("TipoDocto"),
                {{QStringLiteral("CveTipoDocto"), QStringLiteral("01")}},
                {{QStringLiteral("Descripcion"), QStringLiteral("Oficio")}},
                {{QStringLiteral("Descripcion"), QStringLiteral("Oficio dirigido")}}};
    }
    static void corrige(db::Connection& c)
    {
        c.ejecuta(QStringLiteral("UPDATE TipoDocto SET Descripcion = ? WHERE CveTipoDocto = ?"),
                  {QStringLiteral("Oficio dirigido"), QStringLiteral("01")});
    }
    QString descripcion()
    {
        return conexion()
            .consulta(QStringLiteral("SELECT Descripcion FROM TipoDocto WHERE CveTipoDocto = '01'"))
            .campo(0)
            .toString();
    }
    bool sigue(int sesion)
    {
        return conexion()
                   .consulta(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = ?"), {sesion})
                   .campo(0)
                   .toInt() > 0;
    }
    // The store, sent through the way, which cuts the link once it reached the server; remembered as its screen
    // remembers it, with the server's session that was sent it.
    db::Error corregidaCortada(db::Connection& c, PasoAlServidor& paso, bool seEntera)
    {
        paso.cortaAlLlegar("UPDATE TipoDocto", seEntera);
        try {
            corrige(c);
        } catch (const db::Error& e) {
            llamadas::anotaSiFueIncierto(e, correccion());
            return e;
        }
        ADD_FAILURE() << "la corrección respondió";
        return db::Error(0, {});
    }

    // The row held by another connection's transaction until it is let go.
    struct FilaRetenida {
        explicit FilaRetenida(SesionDelGuardado& estaPrueba) : c(estaPrueba.otraConexion())
        {
            t.emplace(*c);
            c->consulta(QStringLiteral("SELECT Descripcion FROM TipoDocto WHERE CveTipoDocto = '01' FOR UPDATE"));
        }
        void suelta() { t.reset(); }
        std::unique_ptr<db::Connection> c;
        std::optional<db::Transaction> t;
    };

    // A store cut on the way where the server cannot see it, while another
    // connection holds its row: its session goes on, waiting for the row,
    // until the way is cut.
    struct CorreccionRetenida {
        explicit CorreccionRetenida(SesionDelGuardado& estaPrueba)
            : fila(estaPrueba), paso(conLimite(estaPrueba.ajustesBD(), 2)), c(paso.ajustes())
        {
            c.open();
            perdida = procesoDelServidor(c);
            e = estaPrueba.corregidaCortada(c, paso, false);
        }
        FilaRetenida fila;
        PasoAlServidor paso;
        db::Connection c;
        int perdida = 0;
        std::optional<db::Error> e;
    };
    static db::ConnectionSettings conLimite(db::ConnectionSettings ajustes, int segundos)
    {
        ajustes.commandTimeoutSeconds = segundos;
        return ajustes;
    }
};

// The server notices the cut while the lost store waits for its row, and ends
// its session; the check waits for that before it reads, finds the row as the
// store started from it and the store is sent again, once: the lost one never
// gets the row.
TEST_P(SesionDelGuardado, LaRevisionEsperaQueTermineLaSesionDelGuardadoPerdido)
{
    FilaRetenida fila(*this);
    // The lost store could wait for its row a minute (its limit), the check
    // waits ten seconds at most: only the server's noticing the cut ends that
    // session within the check's wait.
    PasoAlServidor paso(conLimite(ajustesBD(), 60));
    db::Connection c(paso.ajustes());
    c.open();
    db::Connection revisa(conLimite(ajustesBD(), 10));
    revisa.open();
    const int perdida = procesoDelServidor(c);
    const int retiene = procesoDelServidor(*fila.c);
    const db::Error e = corregidaCortada(c, paso, true);
    EXPECT_TRUE(e.desenlaceIncierto()) << e.description().toStdString();
    EXPECT_EQ(e.sesionDelServidor(), perdida);
    EXPECT_EQ(paso.respuestasPerdidas(), 1);

    // The row is let go as soon as another store waits for it: a store still
    // queued from the lost session would take it first.
    std::thread suelta([&] {
        const QDeadlineTimer limite(60000);
        while (!limite.hasExpired() &&
               fila.c->consulta(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE ? = ANY "
                                               "(pg_blocking_pids(pid)) AND pid <> ?"),
                                {retiene, perdida})
                       .campo(0)
                       .toInt() == 0) {}
        fila.suelta();
    });
    try {
        EXPECT_EQ(llamadas::averigua(revisa, correccion()), llamadas::Desenlace::NoSeGuardo);
        EXPECT_FALSE(sigue(perdida));
        corrige(revisa);
    } catch (const db::Error& f) {
        ADD_FAILURE() << f.description().toStdString();
    }
    suelta.join();
    EXPECT_EQ(descripcion(), QStringLiteral("Oficio dirigido"));
}

// A link broken on the way where the server cannot see it: the lost store's
// session goes on past the check's wait, and the check says that it cannot
// tell yet, reads nothing and keeps the store remembered. Once that session
// ends, the next check finds out.
TEST_P(SesionDelGuardado, UnaSesionQueNoTerminaDejaElDesenlaceSinSaber)
{
    CorreccionRetenida r(*this);
    auto& [fila, paso, c, perdida, e] = r;
    EXPECT_TRUE(e->desenlaceIncierto()) << e->description().toStdString();

    for (int vez = 0; vez < 2; ++vez) {
        try {
            llamadas::averigua(c, correccion());
            ADD_FAILURE() << "se averiguó con la sesión perdida abierta";
        } catch (const db::Error& f) {
            EXPECT_EQ(int(db::causaDe(f)), int(db::Causa::SesionSinTerminar));
            EXPECT_FALSE(f.desenlaceIncierto());
            EXPECT_EQ(
                f.description().toStdString(),
                QStringLiteral(
                    "La sesión %1 del servidor, la de la conexión que se perdió, sigue abierta después de 2 segundos.")
                    .arg(perdida)
                    .toStdString());
            const auto x = explicaErrorBD::explica(f, c.settings(), explicaErrorBD::Momento::EnSesion);
            ASSERT_TRUE(x);
            EXPECT_TRUE(x->texto.startsWith(QStringLiteral(
                "El servidor de la base de datos todavía no termina la conexión de este equipo que se perdió: lo que se le envió aún podría guardarse, y hasta que termine no se puede saber si se guardó.\rEspere unos minutos y repita la operación")))
                << x->texto.toStdString();
        }
        EXPECT_TRUE(sigue(perdida));
    }
    EXPECT_EQ(descripcion(), QStringLiteral("Oficio"));

    // The way is cut where the server sees it: the session ends.
    paso.corta();
    paso.reanuda();
    fila.suelta();
    EXPECT_EQ(llamadas::averigua(c, correccion()), llamadas::Desenlace::NoSeGuardo);
    EXPECT_FALSE(sigue(perdida));
    EXPECT_EQ(descripcion(), QStringLiteral("Oficio"));
}

// The check waits as long as a call may (ten minutes) on a lost session the
// server still holds: the windows turn meanwhile, the notice comes after a
// second of the whole wait, made of many short looks, and "Dejar de esperar"
// ends it all, leaving the outcome unknown and the store remembered.
TEST_P(SesionDelGuardado, DejarDeEsperarTerminaLaEsperaDeUnaSesionPerdida)
{
    CorreccionRetenida r(*this);
    auto& [fila, paso, c, perdida, e] = r;
    EXPECT_TRUE(e->desenlaceIncierto()) << e->description().toStdString();
    db::Connection revisa(conLimite(ajustesBD(), 600));
    revisa.open();
    EsperaEnPantalla espera;
    revisa.observaEsperas(&espera);

    QString textoDelAviso;
    QTimer clerk;
    clerk.setInterval(20);
    QObject::connect(&clerk, &QTimer::timeout, [&] {
        if (AvisoDeEspera* aviso = avisoDeEsperaVisible(); aviso && aviso->CmdDejarDeEsperar->isEnabled()) {
            textoDelAviso = aviso->LblEspera->text();
            QTest::mouseClick(aviso->CmdDejarDeEsperar, Qt::LeftButton);
        }
    });
    clerk.start();
    for (int vez = 0; vez < 2; ++vez) {
        try {
            llamadas::averigua(revisa, correccion());
            ADD_FAILURE() << "se averiguó con la sesión perdida abierta";
        } catch (const db::Error& f) {
            EXPECT_EQ(int(db::causaDe(f)), int(db::Causa::SesionSinTerminar)) << f.description().toStdString();
        }
        EXPECT_TRUE(
            textoDelAviso.startsWith(QStringLiteral("Tramiq espera la respuesta de la base de datos desde hace ")))
            << textoDelAviso.toStdString();
        textoDelAviso.clear();
        EXPECT_TRUE(sigue(perdida));
        // The next check is a wait of its own, with a notice of its own.
        EXPECT_TRUE(QTest::qWaitFor([] { return avisoDeEsperaVisible() == nullptr; }));
    }
    clerk.stop();
    revisa.observaEsperas(nullptr);
    EXPECT_EQ(descripcion(), QStringLiteral("Oficio"));

    paso.corta();
    paso.reanuda();
    fila.suelta();
    EXPECT_EQ(llamadas::averigua(revisa, correccion()), llamadas::Desenlace::NoSeGuardo);
}

INSTANCIA_EN_POSTGRES(SesionDelGuardado);

}  // namespace
