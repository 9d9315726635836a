/*
 * Exercises AlmacenaTurno, which stores the routing of a captured matter, against a database for
 * each engine instance, along with the plain routing rules. Each database test captures a fresh
 * matter with prueba::capturaAsunto, builds its DatosDelTurno with turno, and passes it through
 * prueba::leido on the same connection that will store it. It then reads columns back by folio and
 * kAnio. SetUp first loads the routing catalogs and the routing user, since keys missing from the
 * catalogs are refused. The cases cover statuses and stamps, refusal outside a routable status,
 * undoing a failed copy, duplicate copies, and two connections racing for one matter.
 */
#include "registration/Turnado.h"
#include "platform/db/Dates.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "registration/CatalogosDeTurnado.h"
#include "support/AsuntosDePrueba.h"
#include "support/BaseDePrueba.h"

#include <atomic>
#include <thread>

namespace {

// Every matter here is captured and routed under this year.
const QString kAnio = QStringLiteral("2026");

// Defaults route to funcionario TF1 in the NORMAL area T01; callers override funcionario, area and
// area type to route elsewhere. The fixed Momento lets stored dates be compared exactly.
DatosDelTurno turno(const QString& folio, const QString& funcionario = QStringLiteral("TF1"),
                    const QString& area = QStringLiteral("T01"), const QString& tipoArea = QStringLiteral("NORMAL"))
{
    DatosDelTurno d;
    d.Folio = folio;
    d.Anio = kAnio;
    d.Destino = {
        {}, funcionario, QStringLiteral("TC1"), area, QStringLiteral("TD1"), QStringLiteral("C"), QStringLiteral("1")};
    d.Indicacion = IndicacionPredeterminada(folio);
    d.TipoAreaFuncionario = tipoArea;
    d.CveUsuario = QStringLiteral("turna");
    d.Momento = QDateTime(QDate(2026, 12, 14), QTime(11, 30, 15));
    return d;
}

// Counts copy rows for one funcionario on one folio; used to catch duplicates and copies that leak
// into another matter.
int copias(db::Connection& c, const QString& folio, const QString& funcionario)
{
    return c
        .consulta(
            QStringLiteral("SELECT COUNT(*) FROM CopiaFuncionario WHERE Folio = ? AND Anio = ? AND CveFuncionario = ?"),
            {folio, kAnio, funcionario})
        .campo(0)
        .toInt();
}

class Turnado : public PruebaConBase {
protected:
    // The base setup has to run first so that conexion() is available for the catalogs and the
    // user.
    void SetUp() override
    {
        PruebaConBase::SetUp();
        preparaCatalogosDeTurnado(conexion());
        aseguraUsuario(conexion(), QStringLiteral("turna"));
    }
    QString col(const QString& folio, const char* campo)
    {
        return prueba::columna(conexion(), {folio, kAnio}, QString::fromUtf8(campo));
    }
    QDateTime fecha(const QString& folio, const char* campo)
    {
        return prueba::leeAsunto(conexion(), {folio, kAnio}).fecha(QString::fromUtf8(campo));
    }
};

TEST_P(Turnado, AUnAreaQuedaTurnadoAConSuSelloYSusFechas)
{
    const QString folio = prueba::capturaAsunto(conexion(), kAnio).folio;
    DatosDelTurno d = turno(folio);
    d.Destino.FechaVencimiento = QDate(2026, 12, 20);
    // Index 3 subtracts three days from the due date, so a due date on the 20th gives a reminder
    // on the 17th, as checked below.
    d.FechaRecordatorio = FechaRecordatorioPara(3, d.Destino.FechaVencimiento);
    // leido ties the data to the matter as read at this point; the other-connection test shows
    // that storing an outdated read is refused.
    AlmacenaTurno(conexion(), prueba::leido(conexion(), d));

    // AsuntoAceptado is expected as two blanks, not as an empty string.
    const struct {
        const char* campo;
        QString valor;
    } esperados[] = {
        {"CveEstatusSegui", "TURNADOA"},
        {"CveEstatusAsunto", "ENTRAMITE"},
        {"TurnadoAlSec", "NO"},
        {"AsuntoAceptado", "  "},
        {"MensajeSegui", kMensajeTurnado},
        {"TipoOperacion", "AT"},
        {"CveUsuario", "turna"},
        {"UsuarioCaptura", "captura"},
        {"CveFuncionario", "TF1"},
        {"CveCargo", "TC1"},
        {"CveArea", "T01"},
        {"CveDependencia", "TD1"},
        {"CveInstruccionAsunto", "C"},
        {"CvePrioridadAsunto", "1"},
        {"Indicacion", IndicacionPredeterminada(folio)},
        {"ResumenRespuesta", ""},
    };
    for (const auto& e : esperados)
        EXPECT_EQ(col(folio, e.campo), e.valor) << e.campo;
    EXPECT_EQ(fecha(folio, "FechaVencimiento"), QDateTime(QDate(2026, 12, 20), QTime(0, 0)));
    EXPECT_EQ(fecha(folio, "FechaRecordatorio"), QDateTime(QDate(2026, 12, 17), QTime(0, 0)));
    // The agreement date and the operation date both take the routing's Momento.
    EXPECT_EQ(fecha(folio, "FechaDeAcuerdo"), d.Momento);
    EXPECT_EQ(fecha(folio, "FechaOperacion"), d.Momento);
}

TEST_P(Turnado, SinVencimientoNiRecordatorioGuardaLaFechaNula)
{
    const QString folio = prueba::capturaAsunto(conexion(), kAnio).folio;
    AlmacenaTurno(conexion(), prueba::leido(conexion(), turno(folio)));
    // With no due date and no reminder, both columns read back as db::FechaNula.
    EXPECT_EQ(fecha(folio, "FechaVencimiento"), db::FechaNula());
    EXPECT_EQ(fecha(folio, "FechaRecordatorio"), db::FechaNula());
}

TEST_P(Turnado, AUnAreaDeTipoSPQuedaTurnadoS)
{
    const QString folio = prueba::capturaAsunto(conexion(), kAnio).folio;
    // Area type SP gives TURNADOS and TurnadoAlSec SI, where a NORMAL area gives TURNADOA and NO.
    AlmacenaTurno(conexion(), prueba::leido(conexion(), turno(folio, "TF2", "T02", "SP")));
    EXPECT_EQ(col(folio, "CveEstatusSegui"), "TURNADOS");
    EXPECT_EQ(col(folio, "CveEstatusAsunto"), "ENTRAMITE");
    EXPECT_EQ(col(folio, "TurnadoAlSec"), "SI");
}

TEST_P(Turnado, SoloParaConocimientoQuedaConcluidoConElCodigoSolo)
{
    const QString folio = prueba::capturaAsunto(conexion(), kAnio).folio;
    DatosDelTurno d = turno(folio);
    // Instruction D together with the for-information indication concludes the matter at once,
    // with status CONCLUIDOC and operation AC.
    d.Destino.CveInstruccionAsunto = QStringLiteral("D");
    d.Indicacion = kIndicacionParaConocimiento;
    AlmacenaTurno(conexion(), prueba::leido(conexion(), d));
    EXPECT_EQ(col(folio, "CveEstatusSegui"), "CONCLUIDOC");
    EXPECT_EQ(col(folio, "CveEstatusAsunto"), "CONCLUIDO");
    EXPECT_EQ(col(folio, "ResumenRespuesta"), "Para conocimiento.");
    EXPECT_EQ(col(folio, "MensajeSegui"), kMensajeParaConocimiento);
    EXPECT_EQ(col(folio, "TipoOperacion"), "AC");
    // The conclusion passes the code alone: user and moment are the routing's.
    EXPECT_EQ(col(folio, "CveUsuario"), "turna");
    EXPECT_EQ(fecha(folio, "FechaOperacion"), d.Momento);
}

TEST_P(Turnado, UnAsuntoRechazadoSePuedeTurnarDeNuevo)
{
    const QString folio = prueba::capturaAsunto(conexion(), kAnio).folio;
    AlmacenaTurno(conexion(), prueba::leido(conexion(), turno(folio)));
    // The rejection is written straight into the table; RECHAZADO is one of the two routable
    // statuses.
    conexion().ejecuta(QStringLiteral("UPDATE DetalleDelAsunto SET CveEstatusSegui = 'RECHAZADO', "
                                      "CveEstatusAsunto = 'CAPTURADO', AsuntoAceptado = 'NO' WHERE Folio = ?"),
                       {folio});
    AlmacenaTurno(conexion(), prueba::leido(conexion(), turno(folio, "TF2", "T02", "SP")));
    EXPECT_EQ(col(folio, "CveEstatusSegui"), "TURNADOS");
    // The new routing resets the NO acceptance back to two blanks.
    EXPECT_EQ(col(folio, "AsuntoAceptado"), "  ");
    EXPECT_EQ(col(folio, "CveFuncionario"), "TF2");
}

TEST_P(Turnado, UnAsuntoEnOtroEstatusNoSeTurnaYQuedaComoEstaba)
{
    // The lowercase paraturnar shows that the status match is case-sensitive.
    for (const char* estatus : {"TURNADOA", "TURNADOS", "ACEPTADO", "CONRESPUESTA", "CONCLUIDOC", "paraturnar"}) {
        const QString folio = prueba::capturaAsunto(conexion(), kAnio).folio;
        conexion().ejecuta(QStringLiteral("UPDATE DetalleDelAsunto SET CveEstatusSegui = ? WHERE Folio = ?"),
                           {QString::fromUtf8(estatus), folio});
        try {
            AlmacenaTurno(conexion(), prueba::leido(conexion(), turno(folio)));
            ADD_FAILURE() << estatus << " se turnó";
        } catch (const db::Error& e) {
            // A status that is not routable fails with ErrorSinCambio rather than
            // ErrorDatoInvalido.
            EXPECT_EQ(e.number(), db::ErrorSinCambio) << estatus;
        }
        EXPECT_EQ(col(folio, "CveEstatusSegui"), QString::fromUtf8(estatus));
        // The operation stays at the capture's AC and no funcionario is written.
        EXPECT_EQ(col(folio, "TipoOperacion"), "AC") << estatus;
        EXPECT_EQ(col(folio, "CveFuncionario"), "") << estatus;
    }
}

TEST_P(Turnado, UnaFallaDespuesDelAcuerdoDejaElAsuntoComoEstaba)
{
    const QString folio = prueba::capturaAsunto(conexion(), kAnio).folio;
    DatosDelTurno d = turno(folio);
    // ZZZ is not in the catalog. Routing and the valid TF2 copy must both be undone when it fails.
    d.Copias = QStringList{QStringLiteral("TF2"), QStringLiteral("ZZZ")};
    EXPECT_THROW(AlmacenaTurno(conexion(), prueba::leido(conexion(), d)), db::Error);
    EXPECT_EQ(col(folio, "CveEstatusSegui"), "PARATURNAR");
    EXPECT_EQ(col(folio, "CveEstatusAsunto"), "CAPTURADO");
    EXPECT_EQ(col(folio, "TipoOperacion"), "AC");
    EXPECT_EQ(copias(conexion(), folio, "TF2"), 0);
    // No transaction is left open on the connection after the throw.
    EXPECT_EQ(conexion().transactionDepth(), 0);
    // The same agreement without the bad copy then goes through.
    d.Copias = QStringList{QStringLiteral("TF2")};
    AlmacenaTurno(conexion(), prueba::leido(conexion(), d));
    EXPECT_EQ(col(folio, "CveEstatusSegui"), "TURNADOA");
    EXPECT_EQ(copias(conexion(), folio, "TF2"), 1);
}

TEST_P(Turnado, ClavesQueNoEstanEnLosCatalogosSeRechazan)
{
    const QString folio = prueba::capturaAsunto(conexion(), kAnio).folio;
    // Each case replaces one key with a value the catalogs lack.
    const struct {
        const char* que;
        void (*cambia)(DatosDelTurno&);
    } casos[] = {
        {"funcionario", [](DatosDelTurno& d) { d.Destino.CveFuncionario = QStringLiteral("ZZZ"); }},
        {"instruccion", [](DatosDelTurno& d) { d.Destino.CveInstruccionAsunto = QStringLiteral("Z"); }},
        {"prioridad", [](DatosDelTurno& d) { d.Destino.CvePrioridadAsunto = QStringLiteral("Z"); }},
    };
    for (const auto& caso : casos) {
        DatosDelTurno d = turno(folio);
        caso.cambia(d);
        try {
            AlmacenaTurno(conexion(), prueba::leido(conexion(), d));
            ADD_FAILURE() << caso.que;
        } catch (const db::Error& e) {
            EXPECT_EQ(e.number(), db::ErrorDatoInvalido) << caso.que;
        }
        // The same folio is reused; it stays PARATURNAR, so the next case still starts from a
        // routable matter.
        EXPECT_EQ(col(folio, "CveEstatusSegui"), "PARATURNAR") << caso.que;
    }
}

TEST_P(Turnado, LasCopiasSeGuardanUnaVezYSoloParaSuAsunto)
{
    const QString primero = prueba::capturaAsunto(conexion(), kAnio).folio;
    const QString segundo = prueba::capturaAsunto(conexion(), kAnio).folio;
    DatosDelTurno d = turno(primero);
    // TF2 is listed twice but must be stored once.
    d.Copias = QStringList{QStringLiteral("TF2"), QStringLiteral("TF3"), QStringLiteral("TF2")};
    AlmacenaTurno(conexion(), prueba::leido(conexion(), d));
    EXPECT_EQ(copias(conexion(), primero, "TF2"), 1);
    EXPECT_EQ(copias(conexion(), primero, "TF3"), 1);
    EXPECT_EQ(copias(conexion(), segundo, "TF2"), 0);

    // Rejected and routed again with the same copy: still one row.
    conexion().ejecuta(QStringLiteral("UPDATE DetalleDelAsunto SET CveEstatusSegui = 'RECHAZADO' WHERE Folio = ?"),
                       {primero});
    d.Copias = QStringList{QStringLiteral("TF2")};
    AlmacenaTurno(conexion(), prueba::leido(conexion(), d));
    EXPECT_EQ(copias(conexion(), primero, "TF2"), 1);
    // Two rows in the whole table, TF2 and TF3 of the first matter: the repeat routing added
    // nothing and the second matter got none.
    EXPECT_EQ(conexion().consulta(QStringLiteral("SELECT COUNT(*) FROM CopiaFuncionario")).campo(0).toInt(), 2);
}

TEST_P(Turnado, UnAsuntoYaTurnadoPorOtraConexionSeRechaza)
{
    const QString folio = prueba::capturaAsunto(conexion(), kAnio).folio;
    // Both routing screens loaded the matter; the other routes it first.
    const DatosDelTurno mio = prueba::leido(conexion(), turno(folio));
    auto otra = otraConexion();
    AlmacenaTurno(*otra, prueba::leido(*otra, turno(folio, "TF2", "T02", "SP")));
    // The outdated read is refused, and the other connection's TF2 stays.
    EXPECT_THROW(AlmacenaTurno(conexion(), mio), db::Error);
    EXPECT_EQ(col(folio, "CveFuncionario"), "TF2");
}

TEST_P(Turnado, DosTurnosAlMismoTiempoSoloUnoTieneExito)
{
    // Five rounds, each with a fresh matter, give the race more chances to show up.
    for (int vuelta = 0; vuelta < 5; ++vuelta) {
        const QString folio = prueba::capturaAsunto(conexion(), kAnio).folio;
        std::atomic<int> exitos{0};
        std::atomic<int> rechazos{0};
        std::vector<std::thread> hilos;
        for (const QString& funcionario : {QStringLiteral("TF1"), QStringLiteral("TF3")}) {
            hilos.emplace_back([&, funcionario] {
                // Each thread opens its own connection instead of sharing conexion().
                db::Connection c(ajustesBD());
                c.open();
                DatosDelTurno d = turno(folio, funcionario);
                d.Copias = QStringList{funcionario};
                try {
                    AlmacenaTurno(c, prueba::leido(c, d));
                    ++exitos;
                } catch (const db::Error& e) {
                    // Only ErrorSinCambio counts as a rejection; any other error leaves the
                    // counters short of the checks below.
                    if (e.number() == db::ErrorSinCambio)
                        ++rechazos;
                }
            });
        }
        for (auto& h : hilos)
            h.join();
        EXPECT_EQ(exitos.load(), 1);
        EXPECT_EQ(rechazos.load(), 1);
        // Whichever funcionario won, only its single copy exists; the loser wrote none.
        const QString ganador = col(folio, "CveFuncionario");
        EXPECT_EQ(copias(conexion(), folio, ganador), 1);
        EXPECT_EQ(conexion()
                      .consulta(QStringLiteral("SELECT COUNT(*) FROM CopiaFuncionario WHERE Folio = ?"), {folio})
                      .campo(0)
                      .toInt(),
                  1);
    }
}

INSTANCIA_EN_MOTORES(Turnado);

TEST(ReglasDeTurnado, SoloPARATURNARYRECHAZADOSonTurnables)
{
    EXPECT_TRUE(EsTurnable("PARATURNAR"));
    EXPECT_TRUE(EsTurnable("RECHAZADO"));
    // Matching is exact: lowercase, a trailing space and the empty string are all refused.
    for (const char* otro : {"TURNADOA", "paraturnar", "RECHAZADO ", "CONCLUIDOC", ""})
        EXPECT_FALSE(EsTurnable(QString::fromUtf8(otro))) << otro;
}

TEST(ReglasDeTurnado, LaIndicacionPredeterminadaLlevaElFolioYDosBlancos)
{
    const QString texto = IndicacionPredeterminada("00042");
    // 208 characters in all, with the double blank before "para".
    EXPECT_EQ(texto.size(), 208);
    EXPECT_TRUE(texto.contains(QStringLiteral("hábiles  para")));
    EXPECT_TRUE(texto.endsWith(QStringLiteral("con referencia al folio 00042.")));
}

TEST(ReglasDeTurnado, ElRecordatorioSeRestaDelVencimiento)
{
    // Index 0 and the out-of-range -1 give an invalid date, meaning no reminder. Indices 1 to 3
    // subtract that many days, and 4 subtracts a week.
    const QDate vence(2026, 12, 20);
    const struct {
        int indice;
        QDate esperado;
    } casos[] = {
        {0, QDate()},
        {1, QDate(2026, 12, 19)},
        {2, QDate(2026, 12, 18)},
        {3, QDate(2026, 12, 17)},
        {4, QDate(2026, 12, 13)},
        {-1, QDate()},
    };
    for (const auto& c : casos)
        EXPECT_EQ(FechaRecordatorioPara(c.indice, vence), c.esperado) << c.indice;
}

TEST(ReglasDeTurnado, LasRazonesSiguenSuOrden)
{
    const QString indic = QStringLiteral("x");
    // Checked in order: funcionario, instrucción, prioridad, indicación; the first empty one is
    // reported.
    EXPECT_EQ(RazonParaNoTurnar("", "", "", ""),
              QStringLiteral("Falta seleccionar el funcionario al que se le turnará el asunto. :("));
    EXPECT_EQ(RazonParaNoTurnar("f", "", "", ""),
              QStringLiteral("Falta seleccionar la instrucción para el asunto. :("));
    EXPECT_EQ(RazonParaNoTurnar("f", "i", "", ""), QStringLiteral("Falta seleccionar la prioridad para el asunto. :("));
    EXPECT_EQ(RazonParaNoTurnar("f", "i", "p", ""), QStringLiteral("Falta capturar la indicación para el asunto. :("));
    EXPECT_EQ(RazonParaNoTurnar("f", "i", "p", indic), QString());
    // A 301-character indication is refused even with the other three filled in.
    EXPECT_FALSE(RazonParaNoTurnar("f", "i", "p", QString(301, u'a')).isEmpty());
}

}  // namespace
