#include "platform/db/Error.h"
#include "registration/RegistroDeAsunto.h"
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

    // How the engine reads a query, one line per step.
    QString plan(const QString& sql, const QVariantList& valores)
    {
        QStringList pasos;
        if (motor() == db::Engine::SQLite) {
            const db::Recordset r = conexion().consulta(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, valores);
            for (const QVariantList& fila : r.filas())
                pasos << fila.last().toString();
        } else {
            // A small table is read whole whatever its indexes: asked not to, the planner takes the index.
            conexion().ejecuta(QStringLiteral("SET enable_seqscan = off"));
            const db::Recordset r = conexion().consulta(QStringLiteral("EXPLAIN ") + sql, valores);
            conexion().ejecuta(QStringLiteral("SET enable_seqscan = on"));
            for (const QVariantList& fila : r.filas())
                pasos << fila.first().toString();
        }
        return pasos.join(QLatin1Char('\n'));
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
    const QString p =
        plan(QStringLiteral("SELECT Folio FROM DetalleDelAsunto WHERE FechaEmision >= ? AND FechaEmision < ?"),
             {QDateTime(QDate(2025, 1, 1), QTime(0, 0)), QDateTime(QDate(2026, 1, 1), QTime(0, 0))});
    EXPECT_TRUE(p.contains(QStringLiteral("ix_asunto_emision"), Qt::CaseInsensitive)) << p.toStdString();
}

// Matters stored before captures carried an identifier keep none; a capture
// made afterwards writes its own, and is found by it through its index.
TEST_P(Actualizaciones, LosAsuntosGuardadosAntesNoTienenIdentificadorDeCaptura)
{
    servidor::actualiza(conexion(), 14);
    AsuntoDePrueba("00001", "2026").inserta(conexion());
    conexion().ejecuta(QStringLiteral("INSERT INTO ContadorFolios (Anio, UltimoFolio) VALUES ('2026', 1)"));
    servidor::actualiza(conexion());
    NuevoAsunto nuevo = prueba::nuevoAsunto(QStringLiteral("2026"));
    aseguraUsuario(conexion(), nuevo.CveUsuario);
    EXPECT_EQ(RegistraAsunto(conexion(), nuevo), QStringLiteral("00002"));
    const db::Recordset rs =
        conexion().consulta(QStringLiteral("SELECT Folio, IdCaptura FROM DetalleDelAsunto ORDER BY Folio"));
    ASSERT_EQ(rs.cuenta(), 2);
    EXPECT_TRUE(rs.filas()[0][1].isNull());
    EXPECT_EQ(rs.filas()[1][1].toString(), nuevo.IdCaptura);
    EXPECT_EQ(FolioDeLaCaptura(conexion(), nuevo.IdCaptura), QStringLiteral("00002"));
    const QString p = plan(QStringLiteral("SELECT Folio FROM DetalleDelAsunto WHERE IdCaptura = ?"), {nuevo.IdCaptura});
    EXPECT_TRUE(p.contains(QStringLiteral("ix_asunto_idcaptura"), Qt::CaseInsensitive)) << p.toStdString();
}

// The identifiers the matters carried before they were claimed are claimed
// by the upgrade, once each: a capture noted on a workstation before it is
// found stored, sent again it is refused, and given up it names its folio.
// Matters without one claim nothing.
TEST_P(Actualizaciones, LasCapturasGuardadasAntesQuedanReclamadas)
{
    servidor::actualiza(conexion(), 15);
    const QString id = QStringLiteral("6f1c2a4e-0b7d-4c35-9a51-2e8d3f70c1aa");
    for (const char* folio : {"00001", "00002", "00003"})
        AsuntoDePrueba(QString::fromLatin1(folio), "2026").inserta(conexion());
    conexion().ejecuta(QStringLiteral("UPDATE DetalleDelAsunto SET IdCaptura = ? WHERE Folio = '00002'"), {id});
    conexion().ejecuta(QStringLiteral("INSERT INTO ContadorFolios (Anio, UltimoFolio) VALUES ('2026', 3)"));
    servidor::actualiza(conexion());
    const db::Recordset reclamadas = conexion().consulta(QStringLiteral("SELECT IdCaptura FROM CapturasReclamadas"));
    ASSERT_EQ(reclamadas.cuenta(), 1);
    EXPECT_EQ(reclamadas.campo(0).toString(), id);

    NuevoAsunto otraVez = prueba::nuevoAsunto(QStringLiteral("2026"));
    otraVez.IdCaptura = id;
    aseguraUsuario(conexion(), otraVez.CveUsuario);
    try {
        RegistraAsunto(conexion(), otraVez);
        ADD_FAILURE() << "se guardó de nuevo";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.number(), db::ErrorCapturaReclamada) << e.description().toStdString();
    }
    EXPECT_EQ(AbandonaCaptura(conexion(), id), QStringLiteral("00002"));
    EXPECT_EQ(conexion().consulta(QStringLiteral("SELECT COUNT(*) FROM DetalleDelAsunto")).campo(0).toInt(), 3);
    // Refused, it took no folio: the next capture has the next one.
    EXPECT_EQ(RegistraAsunto(conexion(), prueba::nuevoAsunto(QStringLiteral("2026"))), QStringLiteral("00004"));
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

// Matters stored while the capture and the reset wrote NULL in the texts not
// reached yet hold empty texts once the database is brought up to date;
// texts already written stay.
TEST_P(Actualizaciones, LosTextosNulosDeLosAsuntosQuedanVacios)
{
    const char* const textos[] = {"Indicacion",           "ComenAceptaRechazaTurno", "ComenActEdoAsunto",
                                  "ReferDoctoSecretaria", "ReferDoctoRespuesta",     "ResumenRespuesta",
                                  "TurnadoAlSec",         "InstrucComenSec",         "TipoDeRespuesta"};
    servidor::actualiza(conexion(), 13);
    AsuntoDePrueba("00001", "2026").inserta(conexion());
    AsuntoDePrueba("00002", "2026").con("Indicacion", "Atender").inserta(conexion());
    // Every text NULL in the first, all but the indication in the second.
    for (const char* columna : textos)
        conexion().ejecuta(QStringLiteral("UPDATE DetalleDelAsunto SET %1 = NULL WHERE Folio = ? OR Folio = ?")
                               .arg(QString::fromLatin1(columna)),
                           {QStringLiteral("00001"),
                            qstrcmp(columna, "Indicacion") == 0 ? QStringLiteral("00001") : QStringLiteral("00002")});
    servidor::actualiza(conexion());
    for (const char* columna : textos) {
        const QString sql =
            QStringLiteral("SELECT COUNT(*) FROM DetalleDelAsunto WHERE %1 = ''").arg(QString::fromLatin1(columna));
        const int vacios = conexion().consulta(sql).campo(0).toInt();
        EXPECT_EQ(vacios, qstrcmp(columna, "Indicacion") == 0 ? 1 : 2) << columna;
    }
    EXPECT_EQ(prueba::columna(conexion(), {"00002", "2026"}, "Indicacion"), "Atender");
}

INSTANCIA_EN_MOTORES(Actualizaciones);

}  // namespace
