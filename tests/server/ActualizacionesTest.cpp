#include "platform/db/Error.h"
#include "server/Esquema.h"
#include "support/AsuntosDePrueba.h"
#include "support/BaseDePrueba.h"

namespace {

class Actualizaciones : public PruebaConBase {
protected:
    void SetUp() override
    {
        sinEsquema = true;
        PruebaConBase::SetUp();
    }
};

TEST_P(Actualizaciones, DesdeLaVersionAnteriorConservaLosDatos)
{
    ASSERT_GE(servidor::versionPrograma(), 2);
    const int anterior = servidor::versionPrograma() - 1;
    servidor::actualiza(conexion(), anterior);
    EXPECT_EQ(servidor::versionBD(conexion()), anterior);
    conexion().ejecuta(QStringLiteral("INSERT INTO ContadorFolios (Anio, UltimoFolio) VALUES (?, ?)"), {"2026", 7});

    servidor::actualiza(conexion());
    EXPECT_EQ(servidor::versionBD(conexion()), servidor::versionPrograma());
    EXPECT_EQ(conexion()
                  .consulta(QStringLiteral("SELECT UltimoFolio FROM ContadorFolios WHERE Anio = ?"), {"2026"})
                  .campo(0)
                  .toInt(),
              7);
    // What the last upgrade brings is there: case- and accent-blind comparison.
    EXPECT_EQ(
        conexion().consulta(QStringLiteral("SELECT tmq_normaliza(?)"), {QStringLiteral("ÁRBOL")}).campo(0).toString(),
        QStringLiteral("arbol"));
    // Running it again changes nothing.
    servidor::actualiza(conexion());
    EXPECT_EQ(conexion().consulta(QStringLiteral("SELECT Version FROM VersionEsquema")).cuenta(),
              servidor::versionPrograma());
}

// A matter stored while its version counted in 32 bits on PostgreSQL keeps it
// through the upgrade, and its next write counts past that limit.
TEST_P(Actualizaciones, LaVersionDeUnAsuntoGuardadoAntesCuentaMasAllaDeLos32Bits)
{
    servidor::actualiza(conexion(), 12);
    AsuntoDePrueba("00001", "2026").enVersion(2147483647).inserta(conexion());
    servidor::actualiza(conexion());
    const QString version = QStringLiteral("SELECT Version FROM DetalleDelAsunto WHERE Folio = '00001'");
    EXPECT_EQ(conexion().consulta(version).campo(0).toLongLong(), 2147483647LL);
    conexion().ejecuta(QStringLiteral("UPDATE DetalleDelAsunto SET MensajeSegui = 'Movido' WHERE Folio = '00001'"));
    EXPECT_EQ(conexion().consulta(version).campo(0).toLongLong(), 2147483648LL);
}

TEST_P(Actualizaciones, UnaBaseMasNuevaQueElProgramaSeRechaza)
{
    servidor::actualiza(conexion());
    conexion().ejecuta(
        QStringLiteral("INSERT INTO VersionEsquema (Version, Descripcion, FechaAplicacion) VALUES (?, ?, ?)"),
        {servidor::versionPrograma() + 1, "futura", "2030-01-01 00:00:00.000"});
    try {
        servidor::actualiza(conexion());
        FAIL() << "una base más nueva debe rechazarse";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.number(), db::ErrorEsquema);
        EXPECT_TRUE(e.description().contains(QStringLiteral("más reciente")));
    }
}

TEST_P(Actualizaciones, UnaActualizacionQueFallaNoDejaNadaAMedias)
{
    // A table the first upgrade creates already exists: the upgrade fails whole.
    conexion().ejecuta(QStringLiteral("CREATE TABLE DetalleDelAsunto (X INTEGER)"));
    EXPECT_THROW(servidor::actualiza(conexion()), db::Error);
    EXPECT_EQ(servidor::versionBD(conexion()), 0);
    EXPECT_THROW(conexion().consulta(QStringLiteral("SELECT * FROM ContadorFolios")), db::Error);
}

TEST_P(Actualizaciones, LosAsuntosDeUnPeriodoSeLeenPorSuFechaDeEmision)
{
    servidor::actualiza(conexion());
    const QString periodo =
        QStringLiteral("SELECT Folio FROM DetalleDelAsunto WHERE FechaEmision >= ? AND FechaEmision < ?");
    const QVariantList valores{QDateTime(QDate(2025, 1, 1), QTime(0, 0)), QDateTime(QDate(2026, 1, 1), QTime(0, 0))};
    QStringList plan;
    if (motor() == db::Engine::SQLite) {
        const db::Recordset r = conexion().consulta(QStringLiteral("EXPLAIN QUERY PLAN ") + periodo, valores);
        for (const QVariantList& fila : r.filas())
            plan << fila.last().toString();
    } else {
        // An empty table is read whole whatever its indexes: asked not to, the planner takes the index.
        conexion().ejecuta(QStringLiteral("SET enable_seqscan = off"));
        const db::Recordset r = conexion().consulta(QStringLiteral("EXPLAIN ") + periodo, valores);
        conexion().ejecuta(QStringLiteral("SET enable_seqscan = on"));
        for (const QVariantList& fila : r.filas())
            plan << fila.first().toString();
    }
    EXPECT_TRUE(plan.join(QLatin1Char('\n')).contains(QStringLiteral("ix_asunto_emision"), Qt::CaseInsensitive))
        << plan.join(QLatin1Char('\n')).toStdString();
}

// A matter stored before the versions were kept starts at 1; from then on
// every update of its row, whoever makes it and whatever it sets, moves the
// version on by one, and an update of another matter leaves it alone.
TEST_P(Actualizaciones, CadaCambioDeUnAsuntoMueveSuVersion)
{
    servidor::actualiza(conexion(), 11);
    AsuntoDePrueba("00001", "2026").inserta(conexion());
    AsuntoDePrueba("00002", "2026").inserta(conexion());
    servidor::actualiza(conexion());
    const auto version = [this](const char* folio) {
        return prueba::version(conexion(), QString::fromLatin1(folio), QStringLiteral("2026"));
    };
    EXPECT_EQ(version("00001"), 1);
    const char* const cambios[] = {
        "UPDATE DetalleDelAsunto SET ResumenAsunto = 'Otro' WHERE Folio = '00001'",
        "UPDATE DetalleDelAsunto SET ResumenAsunto = 'Otro' WHERE Folio = '00001'",
        "UPDATE DetalleDelAsunto SET Version = 1, Indicacion = 'x' WHERE Folio = '00001'",
    };
    qint64 esperada = 1;
    for (const char* cambio : cambios) {
        conexion().ejecuta(QString::fromLatin1(cambio));
        EXPECT_EQ(version("00001"), ++esperada) << cambio;
    }
    EXPECT_EQ(version("00002"), 1);
    auto otra = otraConexion();
    otra->ejecuta(QStringLiteral("UPDATE DetalleDelAsunto SET MensajeSegui = 'x' WHERE Folio IN ('00001', "
                                 "'00002')"));
    EXPECT_EQ(version("00001"), esperada + 1);
    EXPECT_EQ(version("00002"), 2);
}

INSTANCIA_EN_MOTORES(Actualizaciones);

}  // namespace
