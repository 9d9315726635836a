#include "BaseDeBanco.h"
#include "Crudo.h"
#include "Pgbench.h"
#include "Tabla.h"
#include "llamadas/SeguimientoVacio.h"
#include "platform/db/Dates.h"
#include "registration/RegistroDeAsunto.h"
#include "server/SentenciasDeCaptura.h"

#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

NuevoAsunto asunto()
{
    NuevoAsunto a;
    a.Anio = QStringLiteral("2026");
    a.CveCatAsunto = a.CveTipoDocto = a.CveOrigenDocto = QStringLiteral("01");
    a.CveTipoAsunto = QStringLiteral("AP");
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

// The same matter as the 57 values after the folio, as the capture binds them.
QVariantList valoresCrudos()
{
    const NuevoAsunto a = asunto();
    const QVariant nulo;
    const QVariant nula = db::aBD(db::FechaNula());
    return {a.Anio,
            "01",
            "01",
            "AP",
            a.ReferenciaAsunto,
            "01",
            db::aBD(a.FechaEmision),
            db::aBD(a.FechaRecepcion),
            a.NombreSuscriptor,
            "",
            "",
            a.GeneroSuscriptor,
            "",
            "",
            "",
            "",
            "",
            a.CveEstadoRepublica,
            "",
            "",
            "",
            a.ResumenAsunto,
            db::aBD(a.Momento),
            nula,
            nulo,
            nulo,
            nulo,
            nulo,
            nulo,
            nulo,
            "",
            nula,
            nula,
            nula,
            "",
            nula,
            "",
            "",
            nula,
            "",
            "",
            "",
            nula,
            "",
            "PARATURNAR",
            "CAPTURADO",
            "",
            kMensajeCaptura,
            "NO",
            a.CveUsuario,
            "AC",
            db::aBD(a.Momento),
            "  ",
            a.CveUsuario,
            " ",
            nula,
            a.IdCaptura};
}

// How long each measure of captures runs, every connection capturing all the
// while: long enough for every connection to make hundreds, at 32 as at one.
int segundosPorMedida()
{
    return banco::rapido() ? 10 : 30;
}

// One capture on a connection of its own; throws on failure.
using Captura = std::function<void()>;

// Runs captures on all connections at once, each on its own thread, until the
// measure's time is up. The connections are opened before the clock runs.
void enParalelo(benchmark::State& state, const std::vector<Captura>& capturas)
{
    std::mutex candado;
    std::string falla;
    std::atomic<int64_t> hechas{0};
    for (auto _ : state) {
        const auto hasta = std::chrono::steady_clock::now() + std::chrono::seconds(segundosPorMedida());
        std::vector<std::thread> hilos;
        for (const Captura& captura : capturas) {
            hilos.emplace_back([&] {
                try {
                    while (std::chrono::steady_clock::now() < hasta) {
                        captura();
                        ++hechas;
                    }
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
    state.SetItemsProcessed(hechas.load());
}

// Through the program: the capture procedure, each connection its own, each
// capture with an identifier of its own, as a clerk's.
void capturas(benchmark::State& state, db::Engine motor, int conexiones)
{
    const auto ajustes = baseDeBanco(motor, QStringLiteral("capturas%1").arg(conexiones));
    std::vector<std::unique_ptr<db::Connection>> abiertas;
    std::vector<Captura> capturas;
    const NuevoAsunto nuevo = asunto();
    for (int i = 0; i < conexiones; ++i) {
        db::Connection& c = *abiertas.emplace_back(std::make_unique<db::Connection>(ajustes));
        c.open();
        capturas.emplace_back([&c, &nuevo] {
            NuevoAsunto a = nuevo;
            a.IdCaptura = NuevoIdDeCaptura();
            RegistraAsunto(c, a);
        });
    }
    enParalelo(state, capturas);
}

// The floor on SQLite: the capture's own statements sent raw, the counter,
// the claim of its identifier and the insert inside BEGIN IMMEDIATE.
void capturasCrudas(benchmark::State& state, int conexiones)
{
    const auto ajustes = baseDeBanco(db::Engine::SQLite, QStringLiteral("crudas%1").arg(conexiones));
    std::vector<std::unique_ptr<Crudo>> abiertas;
    std::vector<Captura> capturas;
    const QVariantList resto = valoresCrudos();
    for (int i = 0; i < conexiones; ++i) {
        Crudo& c = *abiertas.emplace_back(abreCrudo(ajustes));
        capturas.emplace_back([&c, &resto] {
            QVariantList suyos = resto;
            const QString id = NuevoIdDeCaptura();
            suyos.last() = id;
            c.simple("BEGIN IMMEDIATE");
            const int folio = c.ejecuta(servidor::avanzaContador(), {suyos.first()}).primerValor.toInt();
            c.ejecuta(servidor::reclamaCaptura(), {id});
            c.ejecuta(servidor::insertaAsunto(),
                      QVariantList{QStringLiteral("%1").arg(folio, 5, 10, QLatin1Char('0'))} + suyos);
            c.simple("COMMIT");
        });
    }
    enParalelo(state, capturas);
}

QString conexiones(int n)
{
    return n == 1 ? QStringLiteral("1 conexión") : QStringLiteral("%1 conexiones").arg(n);
}

const bool registrados = [] {
    for (int n : {1, 4, 16}) {
        const QString piso = QStringLiteral("Sus sentencias crudas, SQLite, %1").arg(conexiones(n));
        banco::caso(QStringLiteral("Capturas, SQLite, %1").arg(conexiones(n)), piso,
                    [n](benchmark::State& s) { capturas(s, db::Engine::SQLite, n); })
            ->Iterations(1)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
        banco::caso(piso, {}, [n](benchmark::State& s) { capturasCrudas(s, n); })
            ->Iterations(1)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
    }
    // On PostgreSQL the floors are the program's own statements run by
    // pgbench, sent together in one trip as the program sends them and one
    // after the other; the reference is pgbench's classic counter-and-insert
    // transaction. All on the same cluster with as many clients and for as long.
    const auto captura = [](db::Connection& c) {
        const NuevoAsunto a = asunto();
        RegistraAsunto(c, a);
        return a.IdCaptura;
    };
    for (int n : {1, 16, 32}) {
        const QString titulo = QStringLiteral("Capturas, PostgreSQL, %1").arg(conexiones(n));
        banco::caso(titulo, capturasConPgbench(Envio::Juntas, n, segundosPorMedida(), captura),
                    [n](benchmark::State& s) { capturas(s, db::Engine::PostgreSQL, n); })
            ->Iterations(1)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
        banco::piso(titulo, capturasConPgbench(Envio::UnaTrasOtra, n, segundosPorMedida(), captura));
        banco::referencia(titulo, tpcbDePgbench(n));
    }
    return true;
}();

}  // namespace
