/*
 * Checks that every store path refuses a key its catalog does not hold, on every engine: capture,
 * correction, routing and a plain UPDATE. The refusal's message is the field and key followed by
 * kNoExiste, and it leaves behind no matter, folio or open transaction. The fixture starts with no
 * schema, so a case can build an earlier version, insert data the checks would refuse, and then
 * upgrade. Helpers capture with a tweak, correct through LeeAsunto and ReescribeAsunto, build a
 * routing and count orphan matters. Two tests race a catalog delete against a capture or routing
 * on separate connections and require that both never succeed.
 */
#include "corrections/CorreccionDeAsunto.h"
#include "platform/db/Error.h"
#include "registration/RegistroDeAsunto.h"
#include "registration/Turnado.h"
#include "server/Esquema.h"
#include "support/AsuntosDePrueba.h"
#include "support/BaseDePrueba.h"

#include <QDeadlineTimer>
#include <functional>
#include <latch>
#include <optional>
#include <thread>

namespace {

// The year of the test's captures, under which the folio counter is read.
const QString kAnio = QStringLiteral("2026");
// The tail of every missing-key message; the tests compare the whole description as the field and
// key plus this text.
const QString kNoExiste = QStringLiteral(" ya no existe en el catálogo: vuelva a cargar la lista y elija otra opción.");

class ClavesQueExisten : public PruebaConBase {
protected:
    void SetUp() override
    {
        // Some cases start from a database of an earlier version.
        sinEsquema = true;
        PruebaConBase::SetUp();
    }

    // The database up to that version, with the users who store.
    void preparaBase(int version = 0)
    {
        servidor::actualiza(conexion(), version);
        // The users that the capturing, routing and correcting helpers store as.
        for (const char* usuario : {"captura", "turna", "corrige"})
            aseguraUsuario(conexion(), QString::fromLatin1(usuario));
    }

    int cuenta(const QString& sql, const QVariantList& valores = {})
    {
        // Reads the first column of the first row, so callers pass COUNT(*) or a single value such
        // as UltimoFolio.
        return conexion().consulta(sql, valores).campo(0).toInt();
    }

    // The officials race: each its own, in area, position and dependency "002".
    static void agregaFuncionario(db::Connection& c, const QString& clave)
    {
        // Only these three keys are set, matching the "002" keys that turno uses for the
        // destination, so the official's own key is the only one that can be missing.
        c.ejecuta(QStringLiteral("INSERT INTO Funcionarios (CveFuncionario, Nombre, CveArea, CveDependencia, CveCargo, "
                                 "Activo) VALUES (?, 'De paso', '002', '002', '002', 'SI')"),
                  {clave});
    }

    // Routing of a stored matter to one official, by user "turna" at a fixed moment; everything
    // but the official is fixed to existing keys.
    static DatosDelTurno turno(const seguimiento::Llave& llave, const QString& funcionario)
    {
        DatosDelTurno d;
        d.Folio = llave.folio;
        d.Anio = llave.anio;
        d.Destino = {{},
                     funcionario,
                     QStringLiteral("002"),
                     QStringLiteral("002"),
                     QStringLiteral("002"),
                     QStringLiteral("A"),
                     QStringLiteral("1")};
        d.Indicacion = QStringLiteral("Atender");
        d.TipoAreaFuncionario = QStringLiteral("NORMAL");
        d.CveUsuario = QStringLiteral("turna");
        d.Momento = QDateTime(QDate(2026, 12, 3), QTime(10, 0));
        return d;
    }

    // The test's matter captured on `c` with what `cambio` sets.
    void captura(const std::function<void(NuevoAsunto&)>& cambio, db::Connection* c = nullptr)
    {
        // Starts from the standard test matter so only what cambio changes differs; with no
        // connection given, it stores on the fixture's own.
        NuevoAsunto a = prueba::nuevoAsunto();
        cambio(a);
        RegistraAsunto(c ? *c : conexion(), a);
    }

    void corrige(const seguimiento::Llave& llave, const std::function<void(CapturaEnPantalla&)>& cambio)
    {
        AsuntoCargado asunto;
        CapturaEnPantalla captura;
        // Reads the stored matter and its screen form as area "012", then rewrites from that pair
        // as user corrige at a fixed moment.
        ASSERT_TRUE(LeeAsunto(conexion(), llave.folio, llave.anio, QStringLiteral("012"), asunto, captura));
        cambio(captura);
        ReescribeAsunto(conexion(), asunto, captura, QStringLiteral("corrige"),
                        QDateTime(QDate(2026, 12, 4), QTime(9, 0)));
    }

    // Matters naming a key its catalog does not hold.
    int huerfanos(const QString& columna, const QString& catalogo, const QString& clave)
    {
        // Keys that are blank after trim are not counted; any other value must equal a row's key
        // in the catalog. For example, huerfanos("CveTipoDocto","TipoDocto","CveTipoDocto") counts
        // matters whose non-blank CveTipoDocto is absent from TipoDocto.
        return cuenta(QStringLiteral("SELECT COUNT(*) FROM DetalleDelAsunto d WHERE trim(d.%1) <> '' AND NOT EXISTS "
                                     "(SELECT 1 FROM %2 c WHERE c.%3 = d.%1)")
                          .arg(columna, catalogo, clave));
    }
};

// A store that names a key its catalog does not hold, or no longer holds, is
// refused with the field and the key in its message, and leaves nothing behind.
TEST_P(ClavesQueExisten, UnaClaveQueNoEstaEnSuCatalogoSeRechaza)
{
    preparaBase();
    const seguimiento::Llave guardado = prueba::capturaAsunto(conexion());
    // Type 06 and origin 05 are removed after the first matter was stored, so they name keys that
    // no longer exist.
    conexion().ejecuta(QStringLiteral("DELETE FROM TipoDocto WHERE CveTipoDocto = '06'"));
    conexion().ejecuta(QStringLiteral("DELETE FROM OrigenDocto WHERE CveOrigenDocto = '05'"));
    // F01 is created and removed, so the routing names an official that once existed.
    agregaFuncionario(conexion(), QStringLiteral("F01"));
    conexion().ejecuta(QStringLiteral("DELETE FROM Funcionarios WHERE CveFuncionario = 'F01'"));
    const struct {
        const char* que;
        std::function<void()> guarda;
        const char* mensaje;
    } casos[] = {
        {"captura con un tipo de documento que nunca existió",
         [&] { captura([](NuevoAsunto& a) { a.CveTipoDocto = QStringLiteral("88"); }); }, "El tipo de documento 88"},
        {"captura con un tipo de documento borrado",
         [&] { captura([](NuevoAsunto& a) { a.CveTipoDocto = QStringLiteral("06"); }); }, "El tipo de documento 06"},
        {"captura con una localidad de otro municipio",
         [&] {
             // The locality is looked up together with its municipality, so the message names
             // both.
             captura([](NuevoAsunto& a) {
                 a.CveMuniInteresado = QStringLiteral("002");
                 a.CveLocaInteresado = QStringLiteral("0003");
             });
         },
         "La localidad del interesado 0003 (municipio 002)"},
        {"corrección con un origen borrado",
         [&] { corrige(guardado, [](CapturaEnPantalla& k) { k.CveOrigenDocto = "05"; }); },
         "El origen del documento 05"},
        {"turno a un funcionario borrado",
         [&] { AlmacenaTurno(conexion(), prueba::leido(conexion(), turno(guardado, QStringLiteral("F01")))); },
         "El funcionario F01"},
        {"cambio de estatus a uno que no existe",
         [&] {
             // A direct UPDATE is refused with the same message, so the check is made by the
             // database and not only by the store functions.
             conexion().ejecuta(QStringLiteral("UPDATE DetalleDelAsunto SET CveEstatusAsunto = 'ARCHIVADO' "
                                               "WHERE Folio = ? AND Anio = ?"),
                                {guardado.folio, guardado.anio});
         },
         "El estatus ARCHIVADO"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.que);
        try {
            caso.guarda();
            ADD_FAILURE() << "se guardó";
        } catch (const db::Error& e) {
            EXPECT_EQ(e.description(), QString::fromUtf8(caso.mensaje) + kNoExiste);
        }
        // After each refusal there is still one matter, the counter is still at folio 1 and no
        // transaction is open, so a refused capture takes no folio.
        EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM DetalleDelAsunto")), 1);
        EXPECT_EQ(cuenta(QStringLiteral("SELECT UltimoFolio FROM ContadorFolios WHERE Anio = ?"), {kAnio}), 1);
        EXPECT_EQ(conexion().transactionDepth(), 0);
    }
    // The refused correction and status change left the stored matter as it was captured.
    const db::Recordset rs = prueba::leeAsunto(conexion(), guardado);
    EXPECT_EQ(rs.texto("CveOrigenDocto"), "01");
    EXPECT_EQ(rs.texto("CveEstatusSegui"), "PARATURNAR");
    EXPECT_EQ(rs.texto("CveEstatusAsunto"), "CAPTURADO");
}

// Each key a capture can name is checked whatever the others hold, one
// capture after another on the same session; a key of blanks names nothing,
// but a tab is no blank and is looked up like any key.
TEST_P(ClavesQueExisten, CadaClaveQueNombraUnaCapturaSeRevisa)
{
    preparaBase();
    prueba::capturaAsunto(conexion());
    const struct {
        const char* que;
        std::function<void(NuevoAsunto&)> cambio;
        const char* mensaje;
    } casos[] = {
        {"categoría",
         [](NuevoAsunto& a) {
             a.CveCatAsunto = QStringLiteral("77");
             // The type is cleared so that only the category can be at fault.
             a.CveTipoAsunto.clear();
         },
         "La categoría 77"},
        {"tipo de asunto", [](NuevoAsunto& a) { a.CveTipoAsunto = QStringLiteral("ZZ"); },
         "El tipo de asunto ZZ de la categoría 01"},
        {"tipo de documento, sin categoría ni tipo",
         [](NuevoAsunto& a) {
             a.CveCatAsunto.clear();
             // Two blanks name nothing, so the type of matter is skipped and the document type is
             // the one reported.
             a.CveTipoAsunto = QStringLiteral("  ");
             a.CveTipoDocto = QStringLiteral("88");
         },
         "El tipo de documento 88"},
        {"origen de un tabulador", [](NuevoAsunto& a) { a.CveOrigenDocto = QStringLiteral("\t"); },
         "El origen del documento \t"},
        {"municipio del suscriptor", [](NuevoAsunto& a) { a.CveMuniSuscriptor = QStringLiteral("999"); },
         "El municipio del suscriptor 999"},
        {"localidad del suscriptor",
         [](NuevoAsunto& a) {
             a.CveMuniSuscriptor = QStringLiteral("001");
             a.CveLocaSuscriptor = QStringLiteral("9999");
         },
         "La localidad del suscriptor 9999 (municipio 001)"},
        {"estado, con todo lo demás vacío",
         [](NuevoAsunto& a) {
             // Everything else is emptied, so the state is the only key left to check.
             a.CveCatAsunto = a.CveTipoAsunto = a.CveTipoDocto = a.CveOrigenDocto = QString();
             a.CveEstadoRepublica = QStringLiteral("XX");
         },
         "El estado XX"},
        {"municipio del interesado", [](NuevoAsunto& a) { a.CveMuniInteresado = QStringLiteral("998"); },
         "El municipio del interesado 998"},
        {"localidad del interesado sin municipio", [](NuevoAsunto& a) { a.CveLocaInteresado = QStringLiteral("0001"); },
         "La localidad del interesado 0001 (municipio )"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.que);
        try {
            captura(caso.cambio);
            ADD_FAILURE() << "se guardó";
        } catch (const db::Error& e) {
            EXPECT_EQ(e.description(), QString::fromUtf8(caso.mensaje) + kNoExiste);
        }
        // Only the first capture is stored; no refused case added a row.
        EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM DetalleDelAsunto")), 1);
    }
    // The same keys, every one of them in its catalog or blank, are stored.
    NuevoAsunto a = prueba::nuevoAsunto();
    a.CveMuniSuscriptor = QStringLiteral("001");
    // A locality of blanks stores even with municipality 001 set, so it is not looked up.
    a.CveLocaSuscriptor = QStringLiteral("  ");
    // Folio 00002 shows that none of the refused captures took a folio.
    EXPECT_EQ(RegistraAsunto(conexion(), a), "00002");
}

// Empty keys name nothing, and the year may be missing from its catalog.
TEST_P(ClavesQueExisten, LasClavesVaciasYElAnioSeAceptanComoAntes)
{
    preparaBase();
    // Year 2031 is not in the Anio catalog, yet the capture stores as that year's first folio.
    NuevoAsunto a = prueba::nuevoAsunto(QStringLiteral("2031"));
    a.CveTipoDocto.clear();
    a.CveOrigenDocto = QStringLiteral("  ");
    a.CveMuniSuscriptor = QStringLiteral("001");
    a.CveLocaSuscriptor = QStringLiteral(" ");
    a.CveEstadoRepublica = QString();
    EXPECT_EQ(RegistraAsunto(conexion(), a), "00001");
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM Anio WHERE Anio = '2031'")), 0);
    // Setting keys to NULL, empty or blanks on an existing matter goes through and touches exactly
    // one row.
    EXPECT_EQ(conexion().ejecuta(QStringLiteral("UPDATE DetalleDelAsunto SET CveCatAsunto = NULL, CveTipoAsunto = '', "
                                                "CveMuniSuscriptor = '  ' WHERE Folio = '00001'")),
              1);
}

// A matter stored before the checks with a key its catalog lacks can still be
// corrected; only a store that changes the key to another missing one is refused.
TEST_P(ClavesQueExisten, UnAsuntoAntiguoConUnaClaveSueltaSeSigueCorrigiendo)
{
    // At version 7 the direct insert naming municipality 009 goes through, and the upgrade that
    // follows leaves that row in place.
    preparaBase(7);
    AsuntoDePrueba(QStringLiteral("00001"), kAnio)
        .con(QStringLiteral("CveMuniInteresado"), QStringLiteral("009"))
        .inserta(conexion());
    servidor::actualiza(conexion());
    const seguimiento::Llave llave{QStringLiteral("00001"), kAnio};
    // A correction that leaves the loose municipality as it is stores.
    corrige(llave, [](CapturaEnPantalla& k) { k.NombreInteresado = QStringLiteral("Rosa Garza"); });
    EXPECT_EQ(prueba::columna(conexion(), llave, QStringLiteral("NombreInteresado")), "Rosa Garza");
    try {
        // Changing the locality makes the pair municipality 009, locality 0001, which is missing
        // and refused.
        corrige(llave, [](CapturaEnPantalla& k) { k.CveLocaInteresado = QStringLiteral("0001"); });
        ADD_FAILURE() << "se guardó";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.description(), "La localidad del interesado 0001 (municipio 009)" + kNoExiste);
    }
    // The locality keeps 0002, the value the matter was inserted with.
    EXPECT_EQ(prueba::columna(conexion(), llave, QStringLiteral("CveLocaInteresado")), "0002");
}

// A catalog row deleted on one connection while another captures or routes
// with it: whichever wins, no matter is left naming a key that is gone.
TEST_P(ClavesQueExisten, BorrarUnaClaveMientrasOtroLaUsaNoDejaHuerfanos)
{
    preparaBase();
    constexpr int kVueltas = 40;
    auto borra = otraConexion();
    auto usa = otraConexion();
    int borradas = 0;
    int guardadas = 0;
    // The latch starts the delete and the use together. A delete counts only when it removed one
    // row, and a use only when it returned. A use that lost must fail with the missing-key
    // message.
    const auto carrera = [&](const QString& borrado, const QVariant& clave, const std::function<void()>& uso) {
        std::latch salida(2);
        bool borro = false;
        bool guardo = false;
        std::thread quien([&] {
            salida.arrive_and_wait();
            try {
                borro = borra->ejecuta(borrado, {clave}) == 1;
            } catch (const db::Error&) {
                // Refused: a matter names it.
            }
        });
        salida.arrive_and_wait();
        try {
            uso();
            guardo = true;
        } catch (const db::Error& e) {
            EXPECT_TRUE(e.description().endsWith(kNoExiste)) << e.description().toStdString();
        }
        quien.join();
        EXPECT_FALSE(borro && guardo);
        borradas += borro;
        guardadas += guardo;
    };
    for (int vuelta = 0; vuelta < kVueltas; ++vuelta) {
        // One new type per round: vuelta 13 gives 'A'+1 and 3, that is "B3"; the forty rounds run
        // from A0 to D9.
        const QString tipo = QStringLiteral("%1%2").arg(QChar(u'A' + vuelta / 10)).arg(vuelta % 10);
        conexion().ejecuta(QStringLiteral("INSERT INTO TipoDocto (CveTipoDocto, Descripcion) VALUES (?, 'De paso')"),
                           {tipo});
        carrera(QStringLiteral("DELETE FROM TipoDocto WHERE CveTipoDocto = ?"), tipo,
                [&] { captura([&](NuevoAsunto& a) { a.CveTipoDocto = tipo; }, usa.get()); });

        // Officials F00 to F39, one per round, each routed to by a freshly captured matter.
        const QString funcionario = QStringLiteral("F%1").arg(vuelta, 2, 10, QLatin1Char('0'));
        agregaFuncionario(conexion(), funcionario);
        const seguimiento::Llave llave = prueba::capturaAsunto(conexion());
        carrera(QStringLiteral("DELETE FROM Funcionarios WHERE CveFuncionario = ?"), funcionario,
                [&] { AlmacenaTurno(*usa, prueba::leido(*usa, turno(llave, funcionario))); });
    }
    EXPECT_EQ(huerfanos(QStringLiteral("CveTipoDocto"), QStringLiteral("TipoDocto"), QStringLiteral("CveTipoDocto")),
              0);
    EXPECT_EQ(
        huerfanos(QStringLiteral("CveFuncionario"), QStringLiteral("Funcionarios"), QStringLiteral("CveFuncionario")),
        0);
    // With both never succeeding, a total of 2 × 40 = 80 means exactly one side won each race.
    EXPECT_EQ(borradas + guardadas, 2 * kVueltas);
}

// A capture and the delete of a key it names, each held open while the other
// starts: the second waits for the first and then meets what it did. The
// capture checks its keys without taking their rows, so this order is all
// that keeps a matter from naming a deleted key.
TEST_P(ClavesQueExisten, UnaCapturaYElBorradoDeSuClaveSeEsperan)
{
    preparaBase();
    auto borra = otraConexion();
    auto usa = otraConexion();
    const QString borrado = QStringLiteral("DELETE FROM TipoDocto WHERE CveTipoDocto = ?");
    // Until the other connection waits for a lock (PostgreSQL); on SQLite the
    // write lock orders them whatever the timing.
    const auto esperaQueEspere = [&](int pid) {
        // Polls pg_locks for a lock the second session asked for and was not granted, for up to 60
        // seconds; on SQLite the condition is false at once.
        const QDeadlineTimer limite(60000);
        while (motor() == db::Engine::PostgreSQL &&
               cuenta(QStringLiteral("SELECT COUNT(*) FROM pg_locks WHERE pid = ? AND NOT granted"), {pid}) == 0)
            if (limite.hasExpired())
                return false;
        return true;
    };
    // The backend pid on PostgreSQL, 0 elsewhere, where esperaQueEspere does not read it.
    const auto proceso = [&](db::Connection& c) {
        return motor() == db::Engine::PostgreSQL
                   ? c.consulta(QStringLiteral("SELECT pg_backend_pid()")).campo(0).toInt()
                   : 0;
    };
    const struct {
        const char* que;
        bool capturaPrimero;
        const char* tipo;
    } casos[] = {{"la captura primero", true, "X1"}, {"el borrado primero", false, "X2"}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.que);
        const QString tipo = QString::fromLatin1(caso.tipo);
        conexion().ejecuta(QStringLiteral("INSERT INTO TipoDocto (CveTipoDocto, Descripcion) VALUES (?, 'De paso')"),
                           {tipo});
        const auto capturaConElTipo = [&] { captura([&](NuevoAsunto& a) { a.CveTipoDocto = tipo; }, usa.get()); };
        db::Connection& primera = caso.capturaPrimero ? *usa : *borra;
        db::Connection& segunda = caso.capturaPrimero ? *borra : *usa;
        const int pidSegunda = proceso(segunda);
        // The first operation runs inside a transaction held open on its connection, so the
        // second, run on another thread, has to wait for it.
        std::optional<db::Transaction> abierta(primera);
        if (caso.capturaPrimero)
            capturaConElTipo();
        else
            EXPECT_EQ(borra->ejecuta(borrado, {tipo}), 1);
        // Written by the thread and read only after join.
        std::optional<db::Error> falla;
        std::thread otra([&] {
            try {
                if (caso.capturaPrimero)
                    borra->ejecuta(borrado, {tipo});
                else
                    capturaConElTipo();
            } catch (const db::Error& e) {
                falla = e;
            }
        });
        EXPECT_TRUE(esperaQueEspere(pidSegunda)) << "la otra conexión no llegó a esperar";
        // Committing lets the waiting operation go on and meet what the first one did; reset then
        // ends the Transaction object.
        abierta->commit();
        abierta.reset();
        otra.join();
        // The second must fail: either the delete meets a matter naming the type, or the capture
        // meets a type that is gone.
        ASSERT_TRUE(falla.has_value()) << "las dos se guardaron";
        if (caso.capturaPrimero)
            EXPECT_EQ(
                falla->description(),
                QStringLiteral("Imposible eliminar tipo de documento por existir asuntos registrados con esta clave"));
        else
            EXPECT_EQ(falla->description(), QStringLiteral("El tipo de documento %1").arg(tipo) + kNoExiste);
        // When the capture won, the type stays and one matter names it; when the delete won,
        // neither remains.
        EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM TipoDocto WHERE CveTipoDocto = ?"), {tipo}),
                  caso.capturaPrimero ? 1 : 0);
        EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM DetalleDelAsunto WHERE CveTipoDocto = ?"), {tipo}),
                  caso.capturaPrimero ? 1 : 0);
    }
}

INSTANCIA_EN_MOTORES(ClavesQueExisten);

}  // namespace
