/*
 * Times the search window's queries and the capture panel's lookup on the shared filled databases,
 * each beside its floor, which sends the same SQL through the raw client. Each case reads its size
 * from the benchmark's argument, so a program case and its floor work on the same database for
 * each engine and size. The queries are built before the timed loop, so only running them and
 * counting their rows is measured, and the count is reported in the "filas" counter. Both panel
 * cases draw their folios from generators with the same seed, so they look up the same matters in
 * the same order.
 */
#include "BaseDeBanco.h"
#include "Bases.h"
#include "Crudo.h"
#include "Generador.h"
#include "Tabla.h"
#include "controls/ConsultaBuscarReg.h"
#include "platform/db/Command.h"
#include "server/SentenciasDeCaptura.h"

#include <QRandomGenerator>
#include <benchmark/benchmark.h>

namespace {

// A matter's key as the panel takes it: the folio zero-padded to five digits and the year, both as
// text.
struct Folio {
    QString folio, anio;
};

// Picks a matter inside reparto's spread. If bounded returns 41, the folio is "00042", and the
// year is primerAnio plus a random offset below anios.
Folio alAzar(QRandomGenerator& azar, int total)
{
    const Reparto r = reparto(total);
    return {QStringLiteral("%1").arg(1 + azar.bounded(r.porAnio), 5, 10, QLatin1Char('0')),
            QString::number(r.primerAnio + azar.bounded(r.anios))};
}

void consultaDelPanel(benchmark::State& state, db::Engine motor)
{
    const int total = int(state.range(0));
    db::Connection& c = basePoblada(motor, total);
    // The floor uses seed 7 as well, so every run and both sides ask for the same sequence of
    // folios.
    QRandomGenerator azar(7);
    for (auto _ : state) {
        const Folio f = alAzar(azar, total);
        // Goes through the program's command layer: the panel's procedure with the folio, the year
        // and area 012. A new command is built for each lookup, inside the timed loop.
        db::Command cmd(c);
        cmd.setProcedure(QStringLiteral("TMQSDatosCapturaInicial"));
        cmd.appendVarChar(QStringLiteral("@Folio_1"), 5, f.folio);
        cmd.appendChar(QStringLiteral("@Anio_2"), 4, f.anio);
        cmd.appendChar(QStringLiteral("@CveArea"), 3, QStringLiteral("012"));
        benchmark::DoNotOptimize(cmd.execute());
    }
}

void consultaDelPanelCruda(benchmark::State& state, db::Engine motor)
{
    const int total = int(state.range(0));
    Crudo& c = basePobladaCruda(motor, total);
    QRandomGenerator azar(7);
    // The statement behind the procedure, bound only to folio and year. It is built once, outside
    // the loop.
    const QString sql = servidor::datosCapturaInicial(true);
    for (auto _ : state) {
        const Folio f = alAzar(azar, total);
        benchmark::DoNotOptimize(c.ejecuta(sql, {f.folio, f.anio}));
    }
}

void ejecuta(db::Engine motor, const buscarReg::Consulta& q, benchmark::State& state)
{
    db::Connection& c = basePoblada(motor, int(state.range(0)));
    for (auto _ : state) {
        // Counting the rows is timed along with the query, and the counter keeps the last
        // iteration's count.
        db::Recordset rs = c.consulta(q.texto, q.valores);
        benchmark::DoNotOptimize(rs);
        state.counters["filas"] = rs.cuenta();
    }
}

void ejecutaCruda(db::Engine motor, const buscarReg::Consulta& q, benchmark::State& state)
{
    Crudo& c = basePobladaCruda(motor, int(state.range(0)));
    // The raw client's result reports the rows it read in cuantas.
    for (auto _ : state)
        state.counters["filas"] = c.ejecuta(q.texto, q.valores).cuantas;
}

// As the search window asks: its most matters, and one more to know whether more matched.
constexpr int kLimite = 500 + 1;

buscarReg::Consulta delDia(db::Engine motor)
{
    buscarReg::Criterios cr;
    // A single day is the only criterion.
    cr.fechas[0] = QDate(2024, 5, 14);
    return buscarReg::busqueda(cr, motor, kLimite);
}

buscarReg::Consulta conTexto(db::Engine motor, int fila, const QString& texto)
{
    buscarReg::Criterios cr;
    // fila chooses which of the window's text criteria gets the word, and the Contenga operator is
    // used.
    cr.textos[size_t(fila)] = {buscarReg::Operador::Contenga, texto};
    return buscarReg::busqueda(cr, motor, kLimite);
}

void recientes(benchmark::State& state, db::Engine motor)
{
    ejecuta(motor, buscarReg::recientes(50), state);
}
void recientesCrudos(benchmark::State& state, db::Engine motor)
{
    ejecutaCruda(motor, buscarReg::recientes(50), state);
}
void porFecha(benchmark::State& state, db::Engine motor)
{
    ejecuta(motor, delDia(motor), state);
}
void porFechaCruda(benchmark::State& state, db::Engine motor)
{
    ejecutaCruda(motor, delDia(motor), state);
}
buscarReg::Consulta conNombre(db::Engine motor)
{
    return conTexto(motor, 1, QStringLiteral("nuñez"));
}
// A word that only a few matters hold.
buscarReg::Consulta conPalabraRara(db::Engine motor)
{
    return conTexto(motor, 4, QString::fromUtf8(kPalabraRara));
}

void porTexto(benchmark::State& state, db::Engine motor)
{
    ejecuta(motor, conNombre(motor), state);
}
void porTextoCrudo(benchmark::State& state, db::Engine motor)
{
    ejecutaCruda(motor, conNombre(motor), state);
}
void porPalabraRara(benchmark::State& state, db::Engine motor)
{
    ejecuta(motor, conPalabraRara(motor), state);
}
void porPalabraRaraCruda(benchmark::State& state, db::Engine motor)
{
    ejecutaCruda(motor, conPalabraRara(motor), state);
}

// Each program case and its floor on the same data, on each engine and size.
const bool registrados = [] {
    using Cuerpo = void (*)(benchmark::State&, db::Engine);
    const struct {
        const char* nombre;
        Cuerpo programa;
        Cuerpo piso;
    } casos[] = {
        {"Consulta del panel", &consultaDelPanel, &consultaDelPanelCruda},
        {"Los 50 más recientes", &recientes, &recientesCrudos},
        {"Búsqueda por fecha", &porFecha, &porFechaCruda},
        {"Búsqueda por nombre", &porTexto, &porTextoCrudo},
        {"Búsqueda de una palabra rara", &porPalabraRara, &porPalabraRaraCruda},
    };
    // The quick run measures one size and the full run a small and a large one. The full run
    // therefore registers 2 engines by 2 sizes by 5 cases, each with its floor: 40 benchmarks.
    const QList<int> tamanos = banco::rapido() ? QList<int>{100000} : QList<int>{10000, 1000000};
    for (const db::Engine motor : {db::Engine::SQLite, db::Engine::PostgreSQL}) {
        const QString enMotor = motor == db::Engine::SQLite ? QStringLiteral("SQLite") : QStringLiteral("PostgreSQL");
        for (const int total : tamanos) {
            for (const auto& caso : casos) {
                const QString nombre = QString::fromUtf8(caso.nombre);
                const QString donde = QStringLiteral(", %1, %2").arg(enMotor, banco::asuntos(total));
                // This name is also given to the program case as its second argument, which pairs
                // the two in the table.
                const QString piso = nombre + QStringLiteral(" con SQL crudo") + donde;
                // Arg(total) reaches the body as state.range(0). MinWarmUpTime runs the case for
                // 0.2 seconds before the measured iterations begin.
                banco::caso(nombre + donde, piso, [=](benchmark::State& s) { caso.programa(s, motor); })
                    ->Arg(total)
                    ->MinWarmUpTime(0.2)
                    ->Unit(benchmark::kMillisecond);
                banco::caso(piso, {}, [=](benchmark::State& s) { caso.piso(s, motor); })
                    ->Arg(total)
                    ->MinWarmUpTime(0.2)
                    ->Unit(benchmark::kMillisecond);
            }
        }
    }
    return true;
}();

}  // namespace
