#include "platform/db/Error.h"
#include "registration/RegistroDeAsunto.h"
#include "support/AsuntosDePrueba.h"
#include "support/BaseDePrueba.h"
#include "support/PasoAlServidor.h"
#include "support/ServidorPropio.h"
#include "support/SesionPorElPaso.h"
#include "support/TurnoDeCapturas.h"

#include <QTest>

namespace {

// A capture's identifier is claimed once in the database: by the capture that
// stores its matter, or by a workstation that gives it up. Whatever sends it
// again, and whenever, it is never stored a second time.
class CapturasReclamadas : public PruebaConBase {
protected:
    void SetUp() override
    {
        PruebaConBase::SetUp();
        aseguraUsuario(conexion(), prueba::nuevoAsunto().CveUsuario);
    }
    int cuenta(const QString& sql) { return conexion().consulta(sql).campo(0).toInt(); }
    int asuntos() { return cuenta(QStringLiteral("SELECT COUNT(*) FROM DetalleDelAsunto")); }
    // The capture's send, refused for its identifier.
    void rehusada(db::Connection& c, const NuevoAsunto& a)
    {
        try {
            RegistraAsunto(c, a);
            ADD_FAILURE() << "se guardó";
        } catch (const db::Error& e) {
            EXPECT_EQ(e.number(), db::ErrorCapturaReclamada) << e.description().toStdString();
            EXPECT_TRUE(e.estadoSql().isEmpty());
            EXPECT_FALSE(e.desenlaceIncierto());
        }
    }
};

// Sent again once stored, the capture is refused and takes no folio; given up
// afterwards, it names the folio it was stored under.
TEST_P(CapturasReclamadas, UnaCapturaSeGuardaUnaSolaVez)
{
    const NuevoAsunto a = prueba::nuevoAsunto();
    EXPECT_EQ(RegistraAsunto(conexion(), a), QStringLiteral("00001"));
    rehusada(conexion(), a);
    EXPECT_EQ(asuntos(), 1);
    EXPECT_EQ(AbandonaCaptura(conexion(), a.IdCaptura), QStringLiteral("00001"));
    EXPECT_EQ(RegistraAsunto(conexion(), prueba::nuevoAsunto()), QStringLiteral("00002"));
}

// A capture given up is never stored afterwards, however late it arrives;
// given up again, it is still not stored. Past the year's last folio a
// capture stores nothing, its claim included: given up, it was not stored.
TEST_P(CapturasReclamadas, UnaCapturaAbandonadaYaNoSeGuarda)
{
    const NuevoAsunto a = prueba::nuevoAsunto();
    EXPECT_EQ(AbandonaCaptura(conexion(), a.IdCaptura), QString());
    rehusada(conexion(), a);
    EXPECT_EQ(AbandonaCaptura(conexion(), a.IdCaptura), QString());
    EXPECT_EQ(asuntos(), 0);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM ContadorFolios")), 0);

    conexion().ejecuta(QStringLiteral("INSERT INTO ContadorFolios (Anio, UltimoFolio) VALUES (?, 99999)"),
                       {prueba::kAnio});
    const NuevoAsunto sinFolio = prueba::nuevoAsunto();
    try {
        RegistraAsunto(conexion(), sinFolio);
        ADD_FAILURE() << "se guardó sin folio";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.number(), db::ErrorFoliosAgotados) << e.description().toStdString();
    }
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM CapturasReclamadas")), 1);
    EXPECT_EQ(AbandonaCaptura(conexion(), sinFolio.IdCaptura), QString());
}

INSTANCIA_EN_MOTORES(CapturasReclamadas);

// What only a server's session that outlives its link can show.
class CapturasReclamadasEnElServidor : public CapturasReclamadas {};

// A capture on its way, queued behind its year's turn where the server cannot
// see its link is gone, has claimed its identifier: giving it up waits for
// it, as a unique key waits, without taking the year's turn; once that capture
// is stored, the give-up is refused and names its folio.
TEST_P(CapturasReclamadasEnElServidor, AbandonarUnaCapturaEnCaminoLaEspera)
{
    TurnoDeCapturas turno(otraConexion(), 2044);
    PasoAlServidor paso(ajustesBD());
    db::Connection c(paso.ajustes());
    c.open();
    const int perdida = procesoDelServidor(c);
    const NuevoAsunto a = prueba::nuevoAsunto(QStringLiteral("2044"));
    paso.cortaAlLlegar("INSERT INTO DetalleDelAsunto", false);
    try {
        RegistraAsunto(c, a);
        ADD_FAILURE() << "la captura respondió";
    } catch (const db::Error& e) {
        EXPECT_TRUE(e.desenlaceIncierto()) << e.description().toStdString();
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return turno.loEspera(perdida); }, 30000));

    // The turn is let go once the give-up waits for the capture on its way.
    turno.sueltaCuandoEsperenA(perdida);
    QString folio;
    try {
        folio = AbandonaCaptura(conexion(), a.IdCaptura);
    } catch (const db::Error& e) {
        ADD_FAILURE() << e.description().toStdString();
    }
    turno.suelto();
    EXPECT_EQ(folio, QStringLiteral("00001"));
    EXPECT_EQ(asuntos(), 1);
}

INSTANCIA_EN_POSTGRES(CapturasReclamadasEnElServidor);

}  // namespace
