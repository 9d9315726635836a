#include "controls/ConsultaBuscarReg.h"
#include "platform/db/Error.h"
#include "server/Esquema.h"
#include "support/AsuntosDePrueba.h"
#include "support/BaseDePrueba.h"

#include <QCoreApplication>
#include <signal.h>

namespace {

// What only a shared server can do to its clients: stall, drop them, run
// with other defaults.
class FallasDelServidor : public PruebaConBase {
protected:
    int pidDelServidor(db::Connection& c)
    {
        return c.consulta(QStringLiteral("SELECT pg_backend_pid()")).campo(0).toInt();
    }
};

// Resumes a stopped server process whatever the test's outcome.
struct Detenido {
    int pid;
    explicit Detenido(int p) : pid(p) { kill(pid, SIGSTOP); }
    ~Detenido() { reanuda(); }
    void reanuda()
    {
        if (pid > 0)
            kill(pid, SIGCONT);
        pid = 0;
    }
};

TEST_P(FallasDelServidor, UnServidorDetenidoFallaAlLimiteYLaSiguienteLlamadaFunciona)
{
    db::ConnectionSettings ajustes = ajustesBD();
    ajustes.commandTimeoutSeconds = 1;
    db::Connection c(ajustes);
    c.open();
    Detenido detenido(pidDelServidor(c));
    try {
        c.consulta(QStringLiteral("SELECT COUNT(*) FROM Usuarios"));
        FAIL() << "un servidor detenido no puede responder";
    } catch (const db::Error& e) {
        // The client's own limit ended it: a stopped server answers nothing,
        // not even its own time-out.
        EXPECT_EQ(e.number(), db::ErrorTiempoAgotado) << e.description().toStdString();
        EXPECT_EQ(e.description(),
                  QStringLiteral("La base de datos no respondió en 1 segundos y la operación se canceló."));
    }
    detenido.reanuda();
    EXPECT_EQ(c.consulta(QStringLiteral("SELECT COUNT(*) FROM EstadosRepublica WHERE CveEstadoRepublica = ?"), {"QN"})
                  .campo(0).toInt(), 1);
}

TEST_P(FallasDelServidor, UnaConexionCortadaSeAvisaYSeReabreParaLaSiguienteLlamada)
{
    auto c = otraConexion();
    const int pid = pidDelServidor(*c);
    conexion().consulta(QStringLiteral("SELECT pg_terminate_backend(?)"), {pid});
    try {
        c->consulta(QStringLiteral("SELECT COUNT(*) FROM Usuarios"));
        FAIL() << "la conexión cortada debe avisarse";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.number(), db::ErrorConexionPerdida);
        EXPECT_FALSE(e.description().isEmpty());
    }
    // Opened again in the test's own schema.
    EXPECT_EQ(c->consulta(QStringLiteral("SELECT COUNT(*) FROM EstadosRepublica WHERE CveEstadoRepublica = ?"), {"QN"})
                  .campo(0).toInt(), 1);
    EXPECT_NE(pidDelServidor(*c), pid);
}

TEST_P(FallasDelServidor, UnGuardadoInterrumpidoSeAvisaComoNoHecho)
{
    auto c = otraConexion();
    {
        db::Transaction t(*c);
        AsuntoDePrueba(QStringLiteral("00001")).inserta(*c);
        conexion().consulta(QStringLiteral("SELECT pg_terminate_backend(?)"), {pidDelServidor(*c)});
        EXPECT_THROW(AsuntoDePrueba(QStringLiteral("00002")).inserta(*c), db::Error);
        // The transaction is gone: nothing more is taken for part of it.
        try {
            t.commit();
            FAIL() << "el guardado no se completó";
        } catch (const db::Error& e) {
            EXPECT_EQ(e.number(), db::ErrorConexionPerdida);
        }
    }
    EXPECT_EQ(c->transactionDepth(), 0);
    EXPECT_EQ(c->consulta(QStringLiteral("SELECT COUNT(*) FROM DetalleDelAsunto")).campo(0).toInt(), 0);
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
        const struct { buscarReg::Operador operador; const char* texto; QStringList folios; } casos[] = {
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

INSTANTIATE_TEST_SUITE_P(Motores, FallasDelServidor, ::testing::Values(db::Engine::PostgreSQL), nombreMotor);

}  // namespace
