#include "BaseDeBanco.h"
#include "Crudo.h"
#include "platform/db/Dates.h"
#include "registration/RegistroDeAsunto.h"
#include "server/SentenciasDeCaptura.h"

#include <atomic>
#include <benchmark/benchmark.h>
#include <functional>
#include <thread>

namespace {

NuevoAsunto asunto()
{
    NuevoAsunto a;
    a.Anio = QStringLiteral("2026");
    a.CveCatAsunto = a.CveTipoDocto = a.CveTipoAsunto = a.CveOrigenDocto = QStringLiteral("01");
    a.ReferenciaAsunto = QStringLiteral("OF/123/2026");
    a.FechaEmision = QDate(2026, 12, 1);
    a.FechaRecepcion = QDate(2026, 12, 2);
    a.NombreSuscriptor = QStringLiteral("Ana Pérez");
    a.GeneroSuscriptor = QStringLiteral("M");
    a.CveEstadoRepublica = QStringLiteral("QN");
    a.ResumenAsunto = QString(400, QLatin1Char('x'));
    a.CveUsuario = QStringLiteral("admin");
    a.Momento = QDateTime::currentDateTime();
    return a;
}

// The same matter as the 56 values after the folio, as the capture binds them.
QVariantList valoresCrudos()
{
    const NuevoAsunto a = asunto();
    const QVariant nulo;
    const QVariant nula = db::aBD(db::FechaNula());
    return {a.Anio, "01", "01", "01", a.ReferenciaAsunto, "01", db::aBD(a.FechaEmision), db::aBD(a.FechaRecepcion),
            a.NombreSuscriptor, "", "", a.GeneroSuscriptor, "", "", "", "", "", a.CveEstadoRepublica, "", "", "",
            a.ResumenAsunto, db::aBD(a.Momento), nula, nulo, nulo, nulo, nulo, nulo, nulo, "", nula, nula, nula, "",
            nula, "", "", nula, "", "", "", nula, "", "PARATURNAR", "CAPTURADO", "", kMensajeCaptura, "NO",
            a.CveUsuario, "AC", db::aBD(a.Momento), "  ", a.CveUsuario, " ", nula};
}

// Runs `porConexion` captures on each of N connections at once, each on its own thread.
void enParalelo(benchmark::State& state, const std::function<void(const db::ConnectionSettings&, int)>& cuerpo,
                const db::ConnectionSettings& ajustes)
{
    const int conexiones = int(state.range(0));
    constexpr int kPorConexion = 100;
    for (auto _ : state) {
        std::atomic<int> fallas = 0;
        std::vector<std::thread> hilos;
        for (int h = 0; h < conexiones; ++h) {
            hilos.emplace_back([&] {
                try {
                    cuerpo(ajustes, kPorConexion);
                } catch (...) {
                    ++fallas;
                }
            });
        }
        for (auto& h : hilos)
            h.join();
        if (fallas)
            state.SkipWithError("a capture failed");
    }
    state.SetItemsProcessed(state.iterations() * conexiones * kPorConexion);
}

// Through the program: the capture procedure on a connection of its own.
void capturas(benchmark::State& state, db::Engine motor)
{
    const auto ajustes = baseDeBanco(motor, QStringLiteral("capturas%1").arg(state.range(0)));
    enParalelo(state, [](const db::ConnectionSettings& a, int n) {
        db::Connection c(a);
        c.open();
        const NuevoAsunto nuevo = asunto();
        for (int i = 0; i < n; ++i)
            RegistraAsunto(c, nuevo);
    }, ajustes);
}

// The floor: the capture's own statements sent raw (PostgreSQL: the one
// statement; SQLite: the counter and the insert inside BEGIN IMMEDIATE).
void capturasCrudas(benchmark::State& state, db::Engine motor)
{
    const auto ajustes = baseDeBanco(motor, QStringLiteral("crudas%1").arg(state.range(0)));
    enParalelo(state, [motor](const db::ConnectionSettings& a, int n) {
        auto c = abreCrudo(a);
        const QVariantList resto = valoresCrudos();
        for (int i = 0; i < n; ++i) {
            if (motor == db::Engine::PostgreSQL) {
                c->ejecuta(servidor::capturaEnUnaSentencia(), QVariantList{resto.first()} + resto);
            } else {
                c->simple("BEGIN IMMEDIATE");
                const int folio = c->ejecuta(servidor::avanzaContador(), {resto.first()}).primerValor.toInt();
                c->ejecuta(servidor::insertaAsunto(),
                           QVariantList{QStringLiteral("%1").arg(folio, 5, 10, QLatin1Char('0'))} + resto);
                c->simple("COMMIT");
            }
        }
    }, ajustes);
}

}  // namespace

BENCHMARK_CAPTURE(capturas, SQLite, db::Engine::SQLite)->Arg(1)->Arg(4)->Arg(16)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(capturasCrudas, SQLite, db::Engine::SQLite)->Arg(1)->Arg(4)->Arg(16)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(capturas, PostgreSQL, db::Engine::PostgreSQL)->Arg(1)->Arg(4)->Arg(16)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(capturasCrudas, PostgreSQL, db::Engine::PostgreSQL)->Arg(1)->Arg(4)->Arg(16)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);
