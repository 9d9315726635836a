#include "controls/ConsultaBuscarReg.h"
#include "platform/db/Causa.h"
#include "platform/db/Error.h"
#include "platform/db/Lectura.h"
#include "server/Esquema.h"
#include "support/AsuntosDePrueba.h"
#include "support/BaseDePrueba.h"
#include "support/PasoAlServidor.h"
#include "support/ServidorPropio.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSet>
#include <QTest>
#include <atomic>
#include <functional>
#include <optional>
#include <thread>

namespace {

// What only a shared server can do to its clients: stall, drop them, restart,
// run with other defaults.
// On tables of their own.
class FallasDelServidor : public PruebaConBase {
protected:
    FallasDelServidor() { comoDuenio = true; }
};

int cuenta(db::Connection& c, const QString& sql, const QVariantList& valores = {})
{
    return c.consulta(sql, valores).campo(0).toInt();
}

TEST_P(FallasDelServidor, UnServidorDetenidoFallaAlLimiteYLaSiguienteLlamadaFunciona)
{
    ServidorPropio servidor;
    ASSERT_TRUE(servidor.arranca());
    db::ConnectionSettings ajustes = servidor.ajustes();
    ajustes.commandTimeoutSeconds = 2;
    db::Connection c(ajustes);
    c.open();
    std::optional<ProcesoDetenido> proceso;
    const struct {
        const char* que;
        std::function<void()> detiene;
        std::function<void()> reanuda;
    } casos[] = {
        {"su proceso", [&] { proceso.emplace(procesoDelServidor(c)); }, [&] { proceso.reset(); }},
        // The cancel request meets a stopped postmaster too: it cannot hold the call.
        {"todo el servidor", [&] { servidor.detenTodo(); }, [&] { servidor.reanudaTodo(); }},
    };
    for (const auto& caso : casos) {
        caso.detiene();
        QElapsedTimer reloj;
        reloj.start();
        try {
            c.consulta(QStringLiteral("SELECT COUNT(*) FROM pg_class"));
            ADD_FAILURE() << "un servidor detenido no puede responder: " << caso.que;
        } catch (const db::Error& e) {
            EXPECT_EQ(e.number(), db::ErrorTiempoAgotado) << e.description().toStdString();
            // The client's own limit ended it: a stopped server answers nothing.
            EXPECT_EQ(e.description(),
                      QStringLiteral("La base de datos no respondió en 2 segundos y la operación se canceló."));
            EXPECT_EQ(int(db::causaDe(e)), int(db::Causa::TiempoAgotado));
            EXPECT_FALSE(e.desenlaceIncierto());
        }
        // The limit holds however the server stalls: a stopped postmaster once held
        // the call with no end. A busy machine adds seconds to the limit, not a minute.
        EXPECT_LT(reloj.elapsed(), 60 * 1000) << caso.que;
        caso.reanuda();
        EXPECT_GT(cuenta(c, QStringLiteral("SELECT COUNT(*) FROM pg_class")), 0) << caso.que;
    }
}

// The threads of this process, as the system lists them: their ids.
QSet<QString> hilosDelProceso()
{
    const QStringList hilos = QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    return QSet<QString>(hilos.cbegin(), hilos.cend());
}

// A server that answers nothing, not even a request to cancel: each call that
// meets its limit would leave a request waiting on it for as long as it stays
// silent. However many calls time out, only a few requests wait at once; the
// calls still fail at their limit, and the requests end once it answers.
// The threads are told apart by their ids: others of the process (a previous
// test's) may end meanwhile.
TEST_P(FallasDelServidor, LasCancelacionesQueNoVuelvenTienenLimite)
{
    ServidorPropio servidor;
    ASSERT_TRUE(servidor.arranca());
    db::ConnectionSettings ajustes = servidor.ajustes();
    ajustes.commandTimeoutSeconds = 1;
    constexpr int kLlamadas = 8;
    std::vector<std::unique_ptr<db::Connection>> conexiones;
    for (int i = 0; i < kLlamadas; ++i) {
        conexiones.push_back(std::make_unique<db::Connection>(ajustes));
        conexiones.back()->open();
    }
    const QSet<QString> antes = hilosDelProceso();
    const auto nuevos = [&] { return (hilosDelProceso() - antes).size(); };
    servidor.detenTodo();
    std::atomic<int> agotadas{0};
    {
        std::vector<std::thread> llamadas;
        for (auto& c : conexiones)
            llamadas.emplace_back([&c, &agotadas] {
                try {
                    c->consulta(QStringLiteral("SELECT COUNT(*) FROM pg_class"));
                } catch (const db::Error& e) {
                    if (e.number() == db::ErrorTiempoAgotado)
                        ++agotadas;
                }
            });
        for (std::thread& t : llamadas)
            t.join();
    }
    EXPECT_EQ(agotadas.load(), kLlamadas);
    // The calls' own threads are gone once the system has let them go.
    EXPECT_TRUE(QTest::qWaitFor([&] { return nuevos() <= 4; }, 30000))
        << nuevos() << " peticiones de cancelar que siguen esperando";
    EXPECT_GE(nuevos(), 1) << "ninguna llamada pidió cancelar";
    servidor.reanudaTodo();
    EXPECT_TRUE(QTest::qWaitFor([&] { return nuevos() == 0; }, 60000))
        << nuevos() << " peticiones que no terminaron con el servidor de vuelta";
}

// Statements sent together whose answers never come: the limit ends the call,
// and since the first may have been stored, its outcome is told as unknown.
TEST_P(FallasDelServidor, SentenciasJuntasSinRespuestaFallanAlLimiteConDesenlaceIncierto)
{
    conexion().ejecuta(QStringLiteral("CREATE TABLE Escritas (N INTEGER)"));
    db::ConnectionSettings ajustes = ajustesBD();
    ajustes.commandTimeoutSeconds = 1;
    db::Connection c(ajustes);
    c.open();
    const std::vector<db::Sentencia> juntas{{QStringLiteral("INSERT INTO Escritas (N) VALUES (?)"), {1}},
                                            {QStringLiteral("SELECT COUNT(*) FROM Escritas"), {}}};
    // Prepared before the server process stops: what stalls is the trip itself.
    c.consultasEnUnaIda(juntas);
    {
        ProcesoDetenido detenido(procesoDelServidor(c));
        try {
            c.consultasEnUnaIda(juntas);
            ADD_FAILURE() << "un proceso detenido no puede responder";
        } catch (const db::Error& e) {
            EXPECT_EQ(e.number(), db::ErrorTiempoAgotado) << e.description().toStdString();
            EXPECT_EQ(int(db::causaDe(e)), int(db::Causa::TiempoAgotado));
            EXPECT_TRUE(e.desenlaceIncierto());
        }
    }
    const std::vector<db::Respuesta> r = c.consultasEnUnaIda(juntas);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_FALSE(r[1].error);
    EXPECT_GE(r[1].filas.campo(0).toInt(), 2);
}

// The link cut in the middle of statements sent together: unknown once one
// of them may have stored something, known when none could.
TEST_P(FallasDelServidor, SentenciasJuntasCuyoEnlaceSeCortaSabenSiAlgoSeGuardo)
{
    conexion().ejecuta(QStringLiteral("CREATE TABLE Escritas (N INTEGER)"));
    const QString corta = QStringLiteral("SELECT pg_terminate_backend(pg_backend_pid())");
    const QString inserta = QStringLiteral("INSERT INTO Escritas (N) VALUES (1)");
    const QString cuenta = QStringLiteral("SELECT COUNT(*) FROM Escritas");
    const struct {
        const char* que;
        std::vector<db::Sentencia> juntas;
        bool incierto;
    } casos[] = {
        {"guardó y luego se cortó", {{inserta, {}}, {corta, {}}}, true},
        {"se cortó antes de una escritura", {{corta, {}}, {inserta, {}}}, true},
        {"solo lecturas", {{corta, {}}, {cuenta, {}}}, false},
    };
    for (const auto& caso : casos) {
        auto c = otraConexion();
        try {
            c->consultasEnUnaIda(caso.juntas);
            ADD_FAILURE() << caso.que;
        } catch (const db::Error& e) {
            EXPECT_EQ(e.number(), db::ErrorConexionPerdida) << caso.que << ": " << e.description().toStdString();
            EXPECT_EQ(e.desenlaceIncierto(), caso.incierto) << caso.que;
        }
        // A new link, and the connection works again.
        EXPECT_EQ(c->consultasEnUnaIda({{cuenta, {}}})[0].filas.campo(0).toInt(), 1) << caso.que;
    }
}

// The server ends the session where the statements' sync point is answered
// (here a check run at their commit ends its own session): the clerk reads
// that the link was lost, never that the server answered out of order.
TEST_P(FallasDelServidor, UnEnlaceCortadoAlConfirmarDiceQueSePerdio)
{
    conexion().ejecuta(QStringLiteral("CREATE TABLE Cortada (N INTEGER)"));
    conexion().ejecuta(QStringLiteral("CREATE FUNCTION corta_al_confirmar() RETURNS trigger LANGUAGE plpgsql AS "
                                      "$$ BEGIN PERFORM pg_terminate_backend(pg_backend_pid()); "
                                      "PERFORM pg_sleep(10); RETURN NULL; END $$"));
    conexion().ejecuta(QStringLiteral("CREATE CONSTRAINT TRIGGER corta AFTER INSERT ON Cortada DEFERRABLE INITIALLY "
                                      "DEFERRED FOR EACH ROW EXECUTE FUNCTION corta_al_confirmar()"));
    auto c = otraConexion();
    try {
        c->consultasEnUnaIda({{QStringLiteral("INSERT INTO Cortada (N) VALUES (1)"), {}}});
        ADD_FAILURE() << "la sesión terminó al confirmar";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.number(), db::ErrorConexionPerdida) << e.description().toStdString();
        EXPECT_EQ(e.description(), QStringLiteral("Se perdió la conexión con el servidor."));
        EXPECT_EQ(int(db::causaDe(e)), int(db::Causa::ConexionPerdida));
        EXPECT_TRUE(e.desenlaceIncierto());
    }
    // A new link, and the connection works again.
    EXPECT_EQ(cuenta(*c, QStringLiteral("SELECT COUNT(*) FROM Cortada")), 0);
}

TEST_P(FallasDelServidor, TrasReiniciarElServidorLaPrimeraLlamadaFuncionaSinAviso)
{
    ServidorPropio servidor;
    ASSERT_TRUE(servidor.arranca());
    db::Connection c(servidor.ajustes());
    c.open();
    c.ejecuta(QStringLiteral("CREATE TABLE Vueltas (N INTEGER)"));
    const int antes = procesoDelServidor(c);
    // A write is never repeated: the server's goodbye is read before it is sent.
    ASSERT_TRUE(servidor.reinicia());
    EXPECT_EQ(c.ejecuta(QStringLiteral("INSERT INTO Vueltas (N) VALUES (1)")), 1);
    EXPECT_NE(procesoDelServidor(c), antes);
    ASSERT_TRUE(servidor.reinicia());
    EXPECT_EQ(cuenta(c, QStringLiteral("SELECT COUNT(*) FROM Vueltas")), 1);
}

TEST_P(FallasDelServidor, UnEnlaceQueElServidorCerroSeReabreAntesDeGuardar)
{
    conexion().ejecuta(QStringLiteral("CREATE TABLE Escritas (N INTEGER)"));
    auto c = otraConexion();
    const int pid = procesoDelServidor(*c);
    conexion().consulta(QStringLiteral("SELECT pg_terminate_backend(?)"), {pid});
    // Gone from the server: its goodbye waits on the link's socket.
    const QString enElServidor = QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = ?");
    ASSERT_TRUE(QTest::qWaitFor([&] { return cuenta(conexion(), enElServidor, {pid}) == 0; }, 60000))
        << "el proceso terminado sigue en el servidor";
    // A write is never repeated: it goes to a new link, in the test's own schema.
    EXPECT_EQ(c->ejecuta(QStringLiteral("INSERT INTO Escritas (N) VALUES (1)")), 1);
    EXPECT_NE(procesoDelServidor(*c), pid);
    EXPECT_EQ(cuenta(conexion(), QStringLiteral("SELECT COUNT(*) FROM Escritas")), 1);
}

TEST_P(FallasDelServidor, ElRolPedidoSeTomaDeNuevoEnUnEnlaceReabierto)
{
    db::ConnectionSettings ajustes = ajustesBD();
    ajustes.role = QStringLiteral("tramiq_equipo");
    db::Connection c(ajustes);
    c.open();
    const QString quien = QStringLiteral("SELECT current_user");
    EXPECT_EQ(c.consulta(quien).campo(0).toString(), QStringLiteral("tramiq_equipo"));
    const int pid = procesoDelServidor(c);
    conexion().consulta(QStringLiteral("SELECT pg_terminate_backend(?, 60000)"), {pid});
    EXPECT_EQ(c.consulta(quien).campo(0).toString(), QStringLiteral("tramiq_equipo"));
    EXPECT_NE(procesoDelServidor(c), pid);
}

TEST_P(FallasDelServidor, UnaLecturaCuyoEnlaceSeCortaSinRespuestaSeRepiteUnaVezYUnaEscrituraNo)
{
    conexion().ejecuta(QStringLiteral("CREATE SEQUENCE Intentos"));
    conexion().ejecuta(QStringLiteral("CREATE TABLE Escritas (N INTEGER)"));
    const struct {
        const char* sql;
        bool funciona;
        int intentos;
    } casos[] = {
        // Its own session ends while it runs, the first time only.
        {"SELECT CASE WHEN nextval('Intentos') = 1 THEN pg_terminate_backend(pg_backend_pid()) END", true, 2},
        {"INSERT INTO Escritas (N) SELECT 1 WHERE CASE WHEN nextval('Intentos') = 3 "
         "THEN pg_terminate_backend(pg_backend_pid()) ELSE false END",
         false, 3},
    };
    for (const auto& caso : casos) {
        auto c = otraConexion();
        try {
            c->ejecuta(QString::fromLatin1(caso.sql));
            EXPECT_TRUE(caso.funciona) << caso.sql;
        } catch (const db::Error& e) {
            EXPECT_FALSE(caso.funciona) << caso.sql << ": " << e.description().toStdString();
            EXPECT_EQ(e.number(), db::ErrorConexionPerdida);
            // The server ended it with an error: it did not run to its end.
            EXPECT_FALSE(e.desenlaceIncierto());
        }
        EXPECT_EQ(cuenta(conexion(), QStringLiteral("SELECT last_value FROM Intentos")), caso.intentos) << caso.sql;
    }
    EXPECT_EQ(cuenta(conexion(), QStringLiteral("SELECT COUNT(*) FROM Escritas")), 0);
}

TEST_P(FallasDelServidor, UnGuardadoInterrumpidoSeAvisaComoNoHecho)
{
    auto c = otraConexion();
    {
        db::Transaction t(*c);
        AsuntoDePrueba(QStringLiteral("00001")).inserta(*c);
        conexion().consulta(QStringLiteral("SELECT pg_terminate_backend(?)"), {procesoDelServidor(*c)});
        EXPECT_THROW(AsuntoDePrueba(QStringLiteral("00002")).inserta(*c), db::Error);
        // The transaction is gone: nothing more is taken for part of it.
        try {
            t.commit();
            FAIL() << "el guardado no se completó";
        } catch (const db::Error& e) {
            EXPECT_EQ(e.number(), db::ErrorConexionPerdida);
            EXPECT_FALSE(e.desenlaceIncierto());
        }
    }
    EXPECT_EQ(c->transactionDepth(), 0);
    EXPECT_EQ(cuenta(*c, QStringLiteral("SELECT COUNT(*) FROM DetalleDelAsunto")), 0);
    // Its failure went with it: the next transaction on a new link is its own.
    {
        db::Transaction t(*c);
        AsuntoDePrueba(QStringLiteral("00003")).inserta(*c);
        t.commit();
    }
    EXPECT_EQ(cuenta(*c, QStringLiteral("SELECT COUNT(*) FROM DetalleDelAsunto")), 1);
}

// The link cut while the rows that follow are on their way: the read fails
// as lost and is closed, whether it was asked for more rows or closed by its
// caller, and the next call goes on a new link.
TEST_P(FallasDelServidor, UnaLecturaCuyoEnlaceSeCortaAMitadFallaYLaSiguienteLlamadaFunciona)
{
    conexion().ejecuta(QStringLiteral("CREATE TABLE Filas (Id INTEGER PRIMARY KEY)"));
    conexion().ejecuta(QStringLiteral("INSERT INTO Filas (Id) SELECT generate_series(1, 50)"));
    PasoAlServidor paso(ajustesBD());
    db::Connection c(paso.ajustes());
    c.open();
    for (const bool laCierra : {false, true}) {
        // The third chunk of five is cut on its way: three rows, then two more
        // to make five, then the next five.
        paso.cortaAlLlegar("FETCH FORWARD 5 ", true);
        {
            db::Lectura lectura(c, QStringLiteral("SELECT Id FROM Filas ORDER BY Id"));
            ASSERT_EQ(lectura.lee(3).cuenta(), 3) << laCierra;
            const db::Recordset cinco = lectura.lee(5);
            ASSERT_EQ(cinco.cuenta(), 5) << laCierra;
            EXPECT_EQ(cinco.filas().back().value(0).toInt(), 8) << laCierra;
            if (!laCierra) {
                try {
                    lectura.lee(5);
                    ADD_FAILURE() << "el enlace se cortó";
                } catch (const db::Error& e) {
                    EXPECT_EQ(e.number(), db::ErrorConexionPerdida) << e.description().toStdString();
                    EXPECT_FALSE(e.desenlaceIncierto());
                }
                EXPECT_FALSE(lectura.abierta());
            }
        }
        EXPECT_EQ(c.transactionDepth(), 0) << laCierra;
        EXPECT_EQ(cuenta(c, QStringLiteral("SELECT COUNT(*) FROM Filas")), 50) << laCierra;
    }
    EXPECT_EQ(paso.respuestasPerdidas(), 2);
}

// A store's answer lost on its way back, the link broken after the statement
// or its COMMIT was sent, before or after the server ran it: from outside a
// transaction nobody can tell which, and the failure says so; inside one the
// server undoes it. The next call, and the next transaction, go on a new link.
TEST_P(FallasDelServidor, UnGuardadoCuyaRespuestaSePierdeNoSabeSiSeGuardo)
{
    conexion().ejecuta(QStringLiteral("CREATE TABLE Escritas (N INTEGER)"));
    conexion().ejecuta(QStringLiteral("CREATE TABLE Siguientes (N INTEGER)"));
    PasoAlServidor paso(ajustesBD());
    db::Connection c(paso.ajustes());
    c.open();
    const QString inserta = QStringLiteral("INSERT INTO Escritas (N) VALUES (1)");
    const auto enTransaccion = [&] {
        db::Transaction t(c);
        c.ejecuta(inserta);
        t.commit();
    };
    const auto sola = [&] { c.ejecuta(inserta); };
    const struct {
        const char* que;
        QByteArray sentencia;
        bool llega;
        std::function<void()> guarda;
        bool incierto;
        int guardadas;
    } casos[] = {
        {"la confirmación llegó", "COMMIT", true, enTransaccion, true, 1},
        {"la confirmación no llegó", "COMMIT", false, enTransaccion, true, 1},
        {"una escritura sola llegó", "INSERT INTO Escritas", true, sola, true, 2},
        {"una escritura sola no llegó", "INSERT INTO Escritas", false, sola, true, 2},
        {"una escritura de una transacción llegó", "INSERT INTO Escritas", true, enTransaccion, false, 2},
    };
    int perdidas = 0;
    for (const auto& caso : casos) {
        paso.pierdeLaRespuesta(caso.sentencia, caso.llega);
        try {
            caso.guarda();
            ADD_FAILURE() << caso.que << ": la respuesta se perdió";
        } catch (const db::Error& e) {
            EXPECT_EQ(e.number(), db::ErrorConexionPerdida) << caso.que << ": " << e.description().toStdString();
            EXPECT_EQ(int(db::causaDe(e)), int(db::Causa::ConexionPerdida)) << caso.que;
            EXPECT_EQ(e.desenlaceIncierto(), caso.incierto) << caso.que;
        }
        EXPECT_EQ(paso.respuestasPerdidas(), ++perdidas) << caso.que;
        EXPECT_EQ(c.transactionDepth(), 0) << caso.que;
        EXPECT_EQ(cuenta(c, QStringLiteral("SELECT COUNT(*) FROM Escritas")), caso.guardadas) << caso.que;
        db::Transaction t(c);
        c.ejecuta(QStringLiteral("INSERT INTO Siguientes (N) VALUES (1)"));
        t.commit();
    }
    EXPECT_EQ(cuenta(conexion(), QStringLiteral("SELECT COUNT(*) FROM Siguientes")), 5);
}

// An answer that libpq cannot read (a message the protocol does not have),
// on a link that stays up: libpq makes an error of its own, without a
// SQLSTATE, after the server ran the statement. A store, or a COMMIT, has an
// unknown outcome then, never a refusal: the link is given up and the failure
// names its session; a read is refused as before.
TEST_P(FallasDelServidor, UnaRespuestaIlegibleAlGuardarNoSabeSiSeGuardo)
{
    conexion().ejecuta(QStringLiteral("CREATE TABLE Escritas (N INTEGER)"));
    PasoAlServidor paso(ajustesBD());
    db::Connection c(paso.ajustes());
    c.open();
    const auto enTransaccion = [&] {
        db::Transaction t(c);
        c.ejecuta(QStringLiteral("INSERT INTO Escritas (N) VALUES (1)"));
        t.commit();
    };
    const struct {
        const char* que;
        QByteArray sentencia;
        std::function<void()> llamada;
        int numero;
        bool incierto;
        int guardadas;
    } casos[] = {
        {"la confirmación", "COMMIT", enTransaccion, db::ErrorConexionPerdida, true, 1},
        {"una escritura sola", "INSERT INTO Escritas",
         [&] { c.ejecuta(QStringLiteral("INSERT INTO Escritas (N) VALUES (2)")); }, db::ErrorConexionPerdida, true, 2},
        {"una lectura", "SELECT N FROM Escritas", [&] { c.consulta(QStringLiteral("SELECT N FROM Escritas")); },
         db::ErrorConsulta, false, 2},
    };
    int ensuciadas = 0;
    for (const auto& caso : casos) {
        const int sesion = procesoDelServidor(c);
        paso.ensuciaLaRespuesta(caso.sentencia);
        try {
            caso.llamada();
            ADD_FAILURE() << caso.que << ": la respuesta no se pudo leer";
        } catch (const db::Error& e) {
            EXPECT_EQ(e.number(), caso.numero) << caso.que << ": " << e.description().toStdString();
            EXPECT_EQ(e.estadoSql(), QString()) << caso.que;
            EXPECT_EQ(e.desenlaceIncierto(), caso.incierto) << caso.que;
            EXPECT_EQ(e.sesionDelServidor(), caso.incierto ? sesion : 0) << caso.que;
        }
        EXPECT_EQ(paso.respuestasEnsuciadas(), ++ensuciadas) << caso.que;
        EXPECT_EQ(c.transactionDepth(), 0) << caso.que;
        EXPECT_EQ(cuenta(conexion(), QStringLiteral("SELECT COUNT(*) FROM Escritas")), caso.guardadas) << caso.que;
        // The next call goes on, on a new link when the last was given up.
        EXPECT_EQ(cuenta(c, QStringLiteral("SELECT COUNT(*) FROM Escritas")), caso.guardadas) << caso.que;
        EXPECT_EQ(procesoDelServidor(c) != sesion, caso.incierto) << caso.que;
    }
}

TEST_P(FallasDelServidor, UnaBaseSinCadenasEstandarBuscaExactamente)
{
    // The setting belongs to a database of its own: other tests share the cluster.
    const QString nombre = QStringLiteral("tmq_cadenas_%1").arg(QCoreApplication::applicationPid());
    db::ConnectionSettings admin = ajustesBD();
    admin.schema.clear();
    db::Connection a(admin);
    a.open();
    a.ejecuta(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(nombre));
    a.ejecuta(QStringLiteral("CREATE DATABASE %1").arg(nombre));
    a.ejecuta(QStringLiteral("ALTER DATABASE %1 SET standard_conforming_strings = off").arg(nombre));
    {
        db::ConnectionSettings ajustes = admin;
        ajustes.database = nombre;
        db::Connection c(ajustes);
        c.open();
        servidor::actualiza(c);
        AsuntoDePrueba(QStringLiteral("00001")).con("ReferenciaAsunto", QStringLiteral("OF-100%")).inserta(c);
        AsuntoDePrueba(QStringLiteral("00002")).con("ReferenciaAsunto", QStringLiteral("OF_100")).inserta(c);
        AsuntoDePrueba(QStringLiteral("00003")).con("ReferenciaAsunto", QStringLiteral("OF\\1")).inserta(c);
        const struct {
            buscarReg::Operador operador;
            const char* texto;
            QStringList folios;
        } casos[] = {
            {buscarReg::Operador::Contenga, "100%", {"00001"}},
            {buscarReg::Operador::Contenga, "_1", {"00002"}},
            {buscarReg::Operador::ComienceCon, "of\\", {"00003"}},
            {buscarReg::Operador::IgualA, "of\\1", {"00003"}},
        };
        for (const auto& caso : casos) {
            buscarReg::Criterios cr;
            cr.textos[0] = {caso.operador, QString::fromUtf8(caso.texto)};
            const buscarReg::Consulta q = buscarReg::busqueda(cr, db::Engine::PostgreSQL, 10);
            db::Recordset rs = c.consulta(q.texto, q.valores);
            QStringList folios;
            for (const QVariantList& f : rs.filas())
                folios << f.value(0).toString();
            EXPECT_EQ(folios, caso.folios) << caso.texto;
        }
    }
    a.ejecuta(QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(nombre));
}

TEST_P(FallasDelServidor, LosFormatosYLaZonaDeLaBaseYDelUsuarioNoCambianLoQueSeLee)
{
    // The test cluster's database and login write dates, intervals and moments in forms and zones of their own
    // (scripts/pg_cluster.sh), as their settings at an office may; the server runs in yet another zone.
    const auto ajustesDe = [&](const QString& rol, const QString& base) {
        return conexion()
            .consulta(
                QStringLiteral("SELECT string_agg(s, '; ' ORDER BY s) FROM pg_db_role_setting, unnest(setconfig) s "
                               "WHERE setrole = COALESCE(to_regrole(?), 0) AND setdatabase = COALESCE((SELECT oid "
                               "FROM pg_database WHERE datname = ?), 0)"),
                {rol, base})
            .campo(0)
            .toString();
    };
    ASSERT_EQ(ajustesDe(QString(), QStringLiteral("tramiq")),
              QStringLiteral("DateStyle=SQL, DMY; IntervalStyle=sql_standard; TimeZone=Pacific/Kiritimati"));
    ASSERT_EQ(ajustesDe(QStringLiteral("tramiq_equipo"), QString()),
              QStringLiteral("DateStyle=German, DMY; IntervalStyle=iso_8601; TimeZone=America/St_Johns"));

    db::ConnectionSettings delUsuario = ajustesBD();
    delUsuario.user = QStringLiteral("tramiq_equipo");
    db::Connection login(delUsuario);
    login.open();
    for (db::Connection* c : {&conexion(), &login}) {
        // The session, then the one that replaces it when the server ends it.
        const int primero = procesoDelServidor(*c);
        for (int enlace = 0; enlace < 2; ++enlace) {
            db::Recordset rs = c->consulta(QStringLiteral("SELECT DATE '2026-12-19' AS dia, TIMESTAMP '2026-12-19 "
                                                          "08:30:05.25' AS momento, INTERVAL '1 day 02:00' AS lapso"));
            EXPECT_EQ(rs.campo(QStringLiteral("dia")).toDate(), QDate(2026, 12, 19));
            EXPECT_EQ(rs.fecha(QStringLiteral("momento")), QDateTime(QDate(2026, 12, 19), QTime(8, 30, 5, 250)));
            EXPECT_EQ(rs.texto(QStringLiteral("lapso")), QStringLiteral("1 day 02:00:00"));
            // The office's clock is the server's moment on this workstation's wall clock, whatever the zones.
            const QDateTime antes = QDateTime::currentDateTime().addSecs(-1);
            const QDateTime reloj = c->GetDate();
            EXPECT_LE(antes, reloj) << reloj.toString(Qt::ISODate).toStdString();
            EXPECT_LE(reloj, QDateTime::currentDateTime().addSecs(1)) << reloj.toString(Qt::ISODate).toStdString();
            if (enlace == 0)
                otraConexion()->consulta(QStringLiteral("SELECT pg_terminate_backend(?, 60000)"), {primero});
        }
        EXPECT_NE(procesoDelServidor(*c), primero);
    }
}

INSTANTIATE_TEST_SUITE_P(Motores, FallasDelServidor, ::testing::Values(db::Engine::PostgreSQL), nombreMotor);

}  // namespace
