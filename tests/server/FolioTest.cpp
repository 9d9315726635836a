/*
 * Checks how capturing a matter hands out folios: five-digit, zero-padded numbers counted per year
 * in ContadorFolios. The captura helper wraps prueba::capturaAsunto and keeps only the folio. The
 * cases cover the fields of a new row, numbers returned by a rolled-back capture, the 99999
 * ceiling, failed captures that leave no counter step or held lock, year validation, sixteen
 * concurrent connections, and per-year waiting and plan settings on PostgreSQL. The fixture
 * creates the "captura" user before each case.
 */
#include "llamadas/SeguimientoVacio.h"
#include "platform/db/Dates.h"
#include "platform/db/Error.h"
#include "registration/RegistroDeAsunto.h"
#include "support/AsuntosDePrueba.h"
#include "support/BaseDePrueba.h"

#include <QDeadlineTimer>
#include <QSet>
#include <optional>
#include <thread>

namespace {

QString captura(db::Connection& c, const QString& anio)
{
    return prueba::capturaAsunto(c, anio).folio;
}

class Folios : public PruebaConBase {
protected:
    // The base SetUp runs first, so conexion() is usable by the time the user row is written.
    void SetUp() override
    {
        PruebaConBase::SetUp();
        // Its row exists before the threads capture at once.
        aseguraUsuario(conexion(), QStringLiteral("captura"));
    }
};

TEST_P(Folios, CadaAnioEmpiezaEnUnoYNoSeRepite)
{
    // Counters are kept per year: two captures of 2026 give 00001 and then 00002, and 2027 starts
    // again at 00001.
    EXPECT_EQ(captura(conexion(), "2026"), QStringLiteral("00001"));
    EXPECT_EQ(captura(conexion(), "2026"), QStringLiteral("00002"));
    EXPECT_EQ(captura(conexion(), "2027"), QStringLiteral("00001"));
}

TEST_P(Folios, UnAsuntoNuevoLlevaLosValoresDeUnoSinTurnar)
{
    const QString folio = captura(conexion(), "2026");
    db::Recordset rs = prueba::leeAsunto(conexion(), {folio, "2026"});
    ASSERT_EQ(rs.cuenta(), 1);
    // A new matter is not routed yet, so every routing key must be Null, not empty text.
    for (const char* clave :
         {"CveFuncionario", "CveCargo", "CveArea", "CveDependencia", "CveInstruccionAsunto", "CvePrioridadAsunto"})
        EXPECT_TRUE(rs.campo(clave).isNull()) << clave;
    // Unset dates must read back as db::FechaNula().
    for (const char* fecha : {"FechaVencimiento", "FechaEntregaFisica", "FechaDeAcuerdo", "FechaAceptaRechazaTurno",
                              "FechaActEdoAsunto", "FechaRespuesta", "FechaReturno", "FechaRecordatorio"})
        EXPECT_EQ(rs.fecha(fecha), db::FechaNula()) << fecha;
    // Values are compared exactly, so the two blanks of AsuntoAceptado, the single blank of
    // Antecedentes and the empty TurnadoAlSec must all survive as stored.
    const struct {
        const char* campo;
        const char* valor;
    } textos[] = {
        {"CveEstatusSegui", "PARATURNAR"}, {"CveEstatusAsunto", "CAPTURADO"},
        {"AsuntoAceptado", "  "},          {"Antecedentes", " "},
        {"TieneArchivoAdjunto", "NO"},     {"TipoOperacion", "AC"},
        {"CveUsuario", "captura"},         {"UsuarioCaptura", "captura"},
        {"NombreSuscriptor", "Ana Pérez"}, {"TurnadoAlSec", ""},
    };
    for (const auto& t : textos)
        EXPECT_EQ(rs.texto(t.campo), QString::fromUtf8(t.valor)) << t.campo;
    EXPECT_EQ(rs.texto("MensajeSegui"), kMensajeCaptura);
    // Exact equality, so the time part of each date must survive the round trip on both engines.
    EXPECT_EQ(rs.fecha("FechaEmision"), QDateTime(QDate(2026, 12, 1), QTime(0, 0)));
    EXPECT_EQ(rs.fecha("FechaOperacion"), QDateTime(QDate(2026, 12, 2), QTime(9, 0)));
}

TEST_P(Folios, UnaCapturaDeshechaDevuelveSuNumero)
{
    EXPECT_EQ(captura(conexion(), "2026"), QStringLiteral("00001"));
    {
        // The scope ends without a commit. The checks below require that this undoes both the row
        // and the counter step, so 00002 is handed out again and only two rows remain.
        db::Transaction t(conexion());
        EXPECT_EQ(captura(conexion(), "2026"), QStringLiteral("00002"));
    }
    EXPECT_EQ(captura(conexion(), "2026"), QStringLiteral("00002"));
    EXPECT_EQ(conexion().consulta(QStringLiteral("SELECT Folio FROM DetalleDelAsunto")).cuenta(), 2);
}

TEST_P(Folios, PasadoElMaximoLaCapturaFallaSinDejarRastro)
{
    EXPECT_EQ(captura(conexion(), "2026"), QStringLiteral("00001"));
    // With the counter at 99998, the next capture gets 99999, the largest five-digit folio. The
    // one after that would need 100000.
    conexion().ejecuta(QStringLiteral("UPDATE ContadorFolios SET UltimoFolio = ? WHERE Anio = ?"), {99998, "2026"});
    EXPECT_EQ(captura(conexion(), "2026"), QStringLiteral("99999"));
    try {
        captura(conexion(), "2026");
        // FAIL only runs if the capture did not throw.
        FAIL() << "el folio 100000 no cabe";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.number(), db::ErrorFoliosAgotados);
        EXPECT_TRUE(e.description().contains(QStringLiteral("2026")));
    }
    // Only 00001 and 99999 are stored, and the counter stays at 99999 after the refused capture.
    EXPECT_EQ(conexion().consulta(QStringLiteral("SELECT Folio FROM DetalleDelAsunto")).cuenta(), 2);
    EXPECT_EQ(conexion()
                  .consulta(QStringLiteral("SELECT UltimoFolio FROM ContadorFolios WHERE Anio = ?"), {"2026"})
                  .campo(0)
                  .toInt(),
              99999);
}

// The capture keeps one plan for its statement, and leaves the session
// planning every other query as it did before, whether it was stored or
// refused: a setting of the session's own survives it.
TEST_P(Folios, LaCapturaDejaLaSesionPlaneandoComoAntes)
{
    // plan_cache_mode and pg_prepared_statements are PostgreSQL features.
    if (motor() == db::Engine::SQLite)
        GTEST_SKIP() << "SQLite no guarda planes entre consultas";
    const auto modo = [this] {
        return conexion().consulta(QStringLiteral("SHOW plan_cache_mode")).campo(0).toString();
    };
    // A non-default session setting that the capture must leave in place.
    conexion().ejecuta(QStringLiteral("SET plan_cache_mode = force_custom_plan"));
    EXPECT_EQ(captura(conexion(), "2026"), QStringLiteral("00001"));
    EXPECT_EQ(modo(), QStringLiteral("force_custom_plan"));
    EXPECT_EQ(captura(conexion(), "2026"), QStringLiteral("00002"));
    // Both captures ran on the statement's one generic plan.
    const db::Recordset planes = conexion().consulta(
        QStringLiteral("SELECT generic_plans, custom_plans FROM pg_prepared_statements WHERE statement LIKE ?"),
        {QStringLiteral("%pg_advisory_xact_lock%INSERT INTO DetalleDelAsunto%")});
    ASSERT_EQ(planes.cuenta(), 1);
    EXPECT_EQ(planes.campo(QStringLiteral("generic_plans")).toInt(), 2);
    EXPECT_EQ(planes.campo(QStringLiteral("custom_plans")).toInt(), 0);
    // The counter at 99999 makes the next capture fail, to check that the setting is also restored
    // on the error path.
    conexion().ejecuta(QStringLiteral("UPDATE ContadorFolios SET UltimoFolio = ? WHERE Anio = ?"), {99999, "2026"});
    EXPECT_THROW(captura(conexion(), "2026"), db::Error);
    EXPECT_EQ(modo(), QStringLiteral("force_custom_plan"));
    // After RESET the session is at the default "auto", and a capture must leave it there too.
    conexion().ejecuta(QStringLiteral("RESET plan_cache_mode"));
    EXPECT_EQ(captura(conexion(), "2027"), QStringLiteral("00001"));
    EXPECT_EQ(modo(), QStringLiteral("auto"));
}

// Refused by the table after it took the year's turn and counter, a capture
// leaves nothing: not its row, not its folio, and neither the counter's row
// nor the turn held, which another connection takes at once.
TEST_P(Folios, UnaCapturaQueNoSeGuardaNoGastaSuFolio)
{
    EXPECT_EQ(captura(conexion(), "2026"), QStringLiteral("00001"));
    // A matter put there by hand takes the number the counter gives next.
    AsuntoDePrueba(QStringLiteral("00002"), QStringLiteral("2026")).inserta(conexion());
    // The insert collides with the hand-made 00002, so the counter must fall back to 1 with the
    // rest of the capture.
    EXPECT_THROW(captura(conexion(), "2026"), db::Error);
    EXPECT_EQ(conexion()
                  .consulta(QStringLiteral("SELECT UltimoFolio FROM ContadorFolios WHERE Anio = ?"), {"2026"})
                  .campo(0)
                  .toInt(),
              1);
    // No transaction is left open on the connection after the failure.
    EXPECT_EQ(conexion().transactionDepth(), 0);
    auto otra = otraConexion();
    // Refused rather than waiting for ever if the turn were still held.
    if (motor() == db::Engine::PostgreSQL)
        otra->ejecuta(QStringLiteral("SET lock_timeout = 30000"));
    // Moving the counter past the hand-made row needs the counter row to be free. The capture on
    // the other connection then needs the year's turn to be free, and it gets 00003.
    otra->ejecuta(QStringLiteral("UPDATE ContadorFolios SET UltimoFolio = ? WHERE Anio = ?"), {2, "2026"});
    EXPECT_EQ(captura(*otra, "2026"), QStringLiteral("00003"));
    // The first connection continues from the same counter and gets 00004.
    EXPECT_EQ(captura(conexion(), "2026"), QStringLiteral("00004"));
}

TEST_P(Folios, SoloUnAnioDeCuatroCifrasSeAcepta)
{
    // The cases are too few digits, a leading blank, a trailing blank, a letter among the digits,
    // five digits, and empty text.
    for (const char* anio : {"26", "026", " 2026", "2026 ", "2O26", "20266", ""}) {
        try {
            captura(conexion(), QString::fromUtf8(anio));
            ADD_FAILURE() << "el año '" << anio << "' no es válido";
        } catch (const db::Error& e) {
            EXPECT_EQ(e.number(), db::ErrorDatoInvalido) << anio;
            // Blanks around it or a fifth digit break the year's rule, and are told so.
            EXPECT_EQ(e.description(), QStringLiteral("El año del asunto no es válido: debe tener cuatro cifras."))
                << anio;
        }
    }
    // No rejected year may leave a counter row behind.
    EXPECT_EQ(conexion().consulta(QStringLiteral("SELECT COUNT(*) FROM ContadorFolios")).campo(0).toInt(), 0);
    EXPECT_EQ(captura(conexion(), "2026"), QStringLiteral("00001"));
}

TEST_P(Folios, DieciseisConexionesAlMismoTiempoNoRepitenNiSaltanFolios)
{
    // 16 × 100 = 1600 captures, which must yield exactly 00001 through 01600.
    constexpr int kConexiones = 16;
    constexpr int kCapturas = 100;
    std::vector<QStringList> obtenidos(kConexiones);
    std::vector<QString> errores(kConexiones);
    std::vector<std::thread> hilos;
    for (int h = 0; h < kConexiones; ++h) {
        // Each thread opens its own db::Connection from ajustesBD(), so the captures compete as
        // separate sessions. Errors are stored per thread and checked after the join, instead of
        // escaping the thread.
        hilos.emplace_back([&, h] {
            try {
                db::Connection c(ajustesBD());
                c.open();
                for (int i = 0; i < kCapturas; ++i)
                    obtenidos[h] << captura(c, "2026");
            } catch (const db::Error& e) {
                errores[h] = e.description();
            }
        });
    }
    for (auto& h : hilos)
        h.join();
    QSet<QString> todos;
    for (int h = 0; h < kConexiones; ++h) {
        EXPECT_TRUE(errores[h].isEmpty()) << errores[h].toStdString();
        for (const QString& f : obtenidos[h])
            todos.insert(f);
    }
    // A repeated folio would leave fewer than 1600 distinct values in the set.
    ASSERT_EQ(todos.size(), kConexiones * kCapturas);
    for (int n = 1; n <= kConexiones * kCapturas; ++n)
        EXPECT_TRUE(todos.contains(QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0')))) << n;
}

// A capture waits only for the captures of its own year: while one of 2026 is
// held open, another of 2027 goes through, and the next of 2026 waits for it
// and takes the folio after it.
TEST_P(Folios, UnaCapturaEnCursoDetieneSoloALasDeSuAnio)
{
    if (motor() == db::Engine::SQLite)
        GTEST_SKIP() << "en SQLite una escritura detiene a todas las demás";
    auto otra = otraConexion();
    // The backend pid of the other connection, used to find its waiting lock in pg_locks.
    const int pidOtra = otra->consulta(QStringLiteral("SELECT pg_backend_pid()")).campo(0).toInt();
    // Kept open until the commit below, so the 2026 capture inside it keeps holding that year's
    // turn.
    std::optional<db::Transaction> abierta(conexion());
    EXPECT_EQ(captura(conexion(), "2026"), QStringLiteral("00001"));
    // Refused rather than waiting for ever if it did wait.
    otra->ejecuta(QStringLiteral("SET lock_timeout = 30000"));
    // A different year must not wait; the 30 s lock_timeout turns an unwanted wait into an error.
    EXPECT_EQ(captura(*otra, "2027"), QStringLiteral("00001"));
    otra->ejecuta(QStringLiteral("RESET lock_timeout"));

    QString siguiente;
    // This capture of 2026 is expected to block until the open transaction commits.
    std::thread hilo([&] {
        try {
            siguiente = captura(*otra, "2026");
        } catch (const db::Error& e) {
            siguiente = e.description();
        }
    });
    const QDeadlineTimer limite(60000);
    // Polls until the other backend shows a lock it has not been granted, or until 60 s pass.
    while (conexion()
                   .consulta(QStringLiteral("SELECT COUNT(*) FROM pg_locks WHERE pid = ? AND NOT granted"), {pidOtra})
                   .campo(0)
                   .toInt() == 0 &&
           !limite.hasExpired()) {}
    EXPECT_FALSE(limite.hasExpired()) << "la captura de 2026 no esperó a la que sigue abierta";
    // After the commit 00001 is final, so the blocked capture resumes and must get 00002.
    abierta->commit();
    abierta.reset();
    hilo.join();
    EXPECT_EQ(siguiente, QStringLiteral("00002"));
}

INSTANCIA_EN_MOTORES(Folios);

}  // namespace
