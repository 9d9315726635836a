#include "BaseDeBanco.h"
#include "registration/RegistroDeAsunto.h"

#include <atomic>
#include <benchmark/benchmark.h>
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

// Captures per second with N connections capturing at once, each on its own thread.
void capturas(benchmark::State& state, db::Engine motor)
{
    const int conexiones = int(state.range(0));
    constexpr int kPorConexion = 100;
    const db::ConnectionSettings ajustes =
        baseDeBanco(motor, QStringLiteral("capturas%1").arg(conexiones));
    for (auto _ : state) {
        std::atomic<int> fallas = 0;
        std::vector<std::thread> hilos;
        for (int h = 0; h < conexiones; ++h) {
            hilos.emplace_back([&] {
                try {
                    db::Connection c(ajustes);
                    c.open();
                    const NuevoAsunto a = asunto();
                    for (int i = 0; i < kPorConexion; ++i)
                        RegistraAsunto(c, a);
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

}  // namespace

BENCHMARK_CAPTURE(capturas, SQLite, db::Engine::SQLite)->Arg(1)->Arg(4)->Arg(16)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(capturas, PostgreSQL, db::Engine::PostgreSQL)->Arg(1)->Arg(4)->Arg(16)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);
