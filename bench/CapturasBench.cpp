#include "BaseDeBanco.h"
#include "Crudo.h"
#include "platform/db/Dates.h"
#include "registration/RegistroDeAsunto.h"
#include "server/SentenciasDeCaptura.h"

#include <mutex>
#include <stdexcept>
#include <benchmark/benchmark.h>
#include <functional>
#include <thread>
#include <vector>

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

// Captures per measured round, spread evenly over the connections.
constexpr int kCapturasPorRonda = 2000;

// One capture on a connection of its own; throws on failure.
using Captura = std::function<void()>;

// Runs the round's captures on all connections at once, each on its own thread.
// The connections are opened before the clock runs.
void enParalelo(benchmark::State& state, const std::vector<Captura>& capturas)
{
    const int porConexion = kCapturasPorRonda / int(capturas.size());
    std::mutex candado;
    std::string falla;
    for (auto _ : state) {
        std::vector<std::thread> hilos;
        for (const Captura& captura : capturas) {
            hilos.emplace_back([&] {
                try {
                    for (int i = 0; i < porConexion; ++i)
                        captura();
                } catch (const std::exception& e) {
                    const std::lock_guard<std::mutex> l(candado);
                    falla = e.what();
                }
            });
        }
        for (auto& h : hilos)
            h.join();
        if (!falla.empty()) {
            state.SkipWithError(falla.c_str());
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * int64_t(capturas.size()) * porConexion);
}

// Through the program: the capture procedure, each connection its own.
void capturas(benchmark::State& state, db::Engine motor)
{
    const auto ajustes = baseDeBanco(motor, QStringLiteral("capturas%1").arg(state.range(0)));
    std::vector<std::unique_ptr<db::Connection>> conexiones;
    std::vector<Captura> capturas;
    const NuevoAsunto nuevo = asunto();
    for (int i = 0; i < state.range(0); ++i) {
        db::Connection& c = *conexiones.emplace_back(std::make_unique<db::Connection>(ajustes));
        c.open();
        capturas.emplace_back([&c, &nuevo] { RegistraAsunto(c, nuevo); });
    }
    enParalelo(state, capturas);
}

// The floor: the capture's own statements sent raw (PostgreSQL: the one
// statement; SQLite: the counter and the insert inside BEGIN IMMEDIATE).
void capturasCrudas(benchmark::State& state, db::Engine motor)
{
    const auto ajustes = baseDeBanco(motor, QStringLiteral("crudas%1").arg(state.range(0)));
    std::vector<std::unique_ptr<Crudo>> conexiones;
    std::vector<Captura> capturas;
    const QVariantList resto = valoresCrudos();
    const QVariantList enUna = QVariantList{resto.first()} + resto;
    for (int i = 0; i < state.range(0); ++i) {
        Crudo& c = *conexiones.emplace_back(abreCrudo(ajustes));
        if (motor == db::Engine::PostgreSQL) {
            capturas.emplace_back([&c, &enUna] {
                if (c.ejecuta(servidor::capturaEnUnaSentencia(), enUna).cuantas != 1)
                    throw std::runtime_error("no folio");
            });
        } else {
            capturas.emplace_back([&c, &resto] {
                c.simple("BEGIN IMMEDIATE");
                const int folio = c.ejecuta(servidor::avanzaContador(), {resto.first()}).primerValor.toInt();
                c.ejecuta(servidor::insertaAsunto(),
                          QVariantList{QStringLiteral("%1").arg(folio, 5, 10, QLatin1Char('0'))} + resto);
                c.simple("COMMIT");
            });
        }
    }
    enParalelo(state, capturas);
}

}  // namespace

BENCHMARK_CAPTURE(capturas, SQLite, db::Engine::SQLite)->Arg(1)->Arg(4)->Arg(16)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(capturasCrudas, SQLite, db::Engine::SQLite)->Arg(1)->Arg(4)->Arg(16)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(capturas, PostgreSQL, db::Engine::PostgreSQL)->Arg(1)->Arg(4)->Arg(16)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(capturasCrudas, PostgreSQL, db::Engine::PostgreSQL)->Arg(1)->Arg(4)->Arg(16)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);
