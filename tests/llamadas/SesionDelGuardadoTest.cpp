#include "controls/AvisoDeEspera.h"
#include "llamadas/GuardadoIncierto.h"
#include "nucleo/ExplicaErrorBD.h"
#include "platform/db/Causa.h"
#include "registration/CapturasPendientes.h"
#include "support/AsuntosDePrueba.h"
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

// The server's session of a capture whose link was cut while the capture
// waited for its year's turn (another connection holds the year's lock, as a
// capture in progress does): what the store's check reads tells nothing until
// that session has ended. PostgreSQL's only: a SQLite statement ends with its
// call. Each test captures in a year of its own, which no other test
// captures in: the lock is the whole cluster's.
class SesionDelGuardado : public PruebaConBase {
protected:
    void SetUp() override
    {
        PruebaConBase::SetUp();
        iniciaSesion(QStringLiteral("captura"), QStringLiteral("012"), QStringLiteral("rol02"));
    }

    // The lock the captures of a year queue on (TMQIDetalleDelAsunto).
    static QString delTurno(const char* que, int anio)
    {
        return QStringLiteral("SELECT %1(7239152, %2)").arg(QLatin1String(que)).arg(anio);
    }

    int asuntos()
    {
        return conexion().consulta(QStringLiteral("SELECT COUNT(*) FROM DetalleDelAsunto")).campo(0).toInt();
    }
    bool sigue(int sesion)
    {
        return conexion()
                   .consulta(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = ?"), {sesion})
                   .campo(0)
                   .toInt() > 0;
    }
    // The capture, sent through the way, which cuts the link once it reached the server; kept pending as the
    // capture screen keeps it, with the server's session that was sent it.
    db::Error capturaCortada(db::Connection& c, PasoAlServidor& paso, const NuevoAsunto& a, bool seEntera)
    {
        paso.cortaAlLlegar("INSERT INTO DetalleDelAsunto", seEntera);
        try {
            RegistraAsunto(c, a);
        } catch (const db::Error& e) {
            CapturaPendiente enviada = CapturaPendiente::de(a);
            enviada.Sesion = e.sesionDelServidor();
            EXPECT_TRUE(capturasPendientes::anota(capturasPendientes::loginDeLaSesion(), enviada));
            return e;
        }
        ADD_FAILURE() << "la captura respondió";
        return db::Error(0, {});
    }

    // A capture of `anio` cut on the way where the server cannot see it, while
    // another connection holds the year's turn: its session goes on, waiting
    // for the turn, until the way is cut.
    struct CapturaRetenida {
        CapturaRetenida(SesionDelGuardado& estaPrueba, int anio)
            : turno(estaPrueba.otraConexion()), paso(conLimite(estaPrueba.ajustesBD(), 2)), c(paso.ajustes()),
              a(prueba::nuevoAsunto(QString::number(anio)))
        {
            turno->consulta(delTurno("pg_advisory_lock", anio));
            c.open();
            perdida = procesoDelServidor(c);
            e = estaPrueba.capturaCortada(c, paso, a, false);
        }
        std::unique_ptr<db::Connection> turno;
        PasoAlServidor paso;
        db::Connection c;
        NuevoAsunto a;
        int perdida = 0;
        std::optional<db::Error> e;
    };
    static db::ConnectionSettings conLimite(db::ConnectionSettings ajustes, int segundos)
    {
        ajustes.commandTimeoutSeconds = segundos;
        return ajustes;
    }

    // What the check finds of it: its folio, empty when it was not stored.
    static QString folioHallado(db::Connection& c)
    {
        const auto d = capturasPendientes::averigua(c, capturasPendientes::loginDeLaSesion());
        EXPECT_TRUE(d.has_value());
        return d ? d->folio : QStringLiteral("ninguna pendiente");
    }
};

// The server notices the cut while the lost capture waits for its turn, and
// ends its session; the check waits for that before it reads, finds nothing
// and the capture is stored again, once: the lost one never takes its turn.
TEST_P(SesionDelGuardado, LaRevisionEsperaQueTermineLaSesionDelGuardadoPerdido)
{
    auto turno = otraConexion();
    turno->consulta(delTurno("pg_advisory_lock", 2041));
    // The lost capture could wait for its turn a minute (its limit), the
    // check waits ten seconds at most: only the server's noticing the cut
    // ends that session within the check's wait.
    db::ConnectionSettings ajustes = ajustesBD();
    ajustes.commandTimeoutSeconds = 60;
    PasoAlServidor paso(ajustes);
    db::Connection c(paso.ajustes());
    c.open();
    db::ConnectionSettings deLaRevision = ajustesBD();
    deLaRevision.commandTimeoutSeconds = 10;
    db::Connection revisa(deLaRevision);
    revisa.open();
    const int perdida = procesoDelServidor(c);
    const NuevoAsunto a = prueba::nuevoAsunto(QStringLiteral("2041"));
    const db::Error e = capturaCortada(c, paso, a, true);
    EXPECT_TRUE(e.desenlaceIncierto()) << e.description().toStdString();
    EXPECT_EQ(e.sesionDelServidor(), perdida);
    EXPECT_EQ(paso.respuestasPerdidas(), 1);

    // The turn is let go as soon as another capture waits for it: a capture
    // still queued from the lost session would take it first.
    std::thread suelta([&] {
        const QDeadlineTimer limite(60000);
        while (!limite.hasExpired() &&
               turno->consulta(QStringLiteral("SELECT COUNT(*) FROM pg_locks WHERE locktype = 'advisory' AND "
                                              "classid = 7239152 AND objid = 2041 AND NOT granted AND pid <> ?"),
                               {perdida})
                       .campo(0)
                       .toInt() == 0) {}
        turno->consulta(delTurno("pg_advisory_unlock", 2041));
    });
    QString folio;
    try {
        EXPECT_EQ(folioHallado(revisa), QString());
        EXPECT_FALSE(sigue(perdida));
        folio = RegistraAsunto(revisa, a);
    } catch (const db::Error& f) {
        ADD_FAILURE() << f.description().toStdString();
    }
    suelta.join();
    EXPECT_EQ(folio, QStringLiteral("00001"));
    EXPECT_EQ(asuntos(), 1);
}

// A link broken on the way where the server cannot see it: the lost capture's
// session goes on past the check's wait, and the check says that it cannot
// tell yet, reads nothing and keeps the store remembered. Once that session
// ends, the next check finds out.
TEST_P(SesionDelGuardado, UnaSesionQueNoTerminaDejaElDesenlaceSinSaber)
{
    CapturaRetenida r(*this, 2042);
    auto& [turno, paso, c, a, perdida, e] = r;
    EXPECT_TRUE(e->desenlaceIncierto()) << e->description().toStdString();

    for (int vez = 0; vez < 2; ++vez) {
        try {
            capturasPendientes::averigua(c, capturasPendientes::loginDeLaSesion());
            ADD_FAILURE() << "se averiguó con la sesión perdida abierta";
        } catch (const db::Error& f) {
            EXPECT_EQ(int(db::causaDe(f)), int(db::Causa::SesionSinTerminar));
            EXPECT_FALSE(f.desenlaceIncierto());
            EXPECT_EQ(f.description().toStdString(),
                      QStringLiteral("La sesión %1 del servidor, la de la conexión que se perdió, sigue abierta "
                                     "después de 2 segundos.")
                          .arg(perdida)
                          .toStdString());
            const auto x = explicaErrorBD::explica(f, c.settings(), explicaErrorBD::Momento::EnSesion);
            ASSERT_TRUE(x);
            EXPECT_TRUE(x->texto.startsWith(
                QStringLiteral("El servidor de la base de datos todavía no termina la conexión de este equipo que se "
                               "perdió: lo que se le envió aún podría guardarse, y hasta que termine no se puede saber "
                               "si se guardó.\rEspere unos minutos y repita la operación")))
                << x->texto.toStdString();
        }
        EXPECT_TRUE(sigue(perdida));
        EXPECT_TRUE(capturasPendientes::de(capturasPendientes::loginDeLaSesion()).has_value());
    }
    EXPECT_EQ(asuntos(), 0);

    // The way is cut where the server sees it: the session ends.
    paso.corta();
    paso.reanuda();
    turno->consulta(delTurno("pg_advisory_unlock", 2042));
    EXPECT_EQ(folioHallado(c), QString());
    EXPECT_FALSE(sigue(perdida));
    EXPECT_EQ(RegistraAsunto(c, a), QStringLiteral("00001"));
    EXPECT_EQ(asuntos(), 1);
}

// The check waits as long as a call may (ten minutes) on a lost session the
// server still holds: the windows turn meanwhile, the notice comes after a
// second of the whole wait, made of many short looks, and "Dejar de esperar"
// ends it all, leaving the outcome unknown and the store remembered.
TEST_P(SesionDelGuardado, DejarDeEsperarTerminaLaEsperaDeUnaSesionPerdida)
{
    CapturaRetenida r(*this, 2043);
    auto& [turno, paso, c, a, perdida, e] = r;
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
            capturasPendientes::averigua(revisa, capturasPendientes::loginDeLaSesion());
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
    EXPECT_EQ(asuntos(), 0);

    paso.corta();
    paso.reanuda();
    turno->consulta(delTurno("pg_advisory_unlock", 2043));
    EXPECT_EQ(folioHallado(revisa), QString());
}

INSTANCIA_EN_POSTGRES(SesionDelGuardado);

}  // namespace
