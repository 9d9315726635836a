#include "BaseDeBanco.h"
#include "Generador.h"
#include "controls/ConsultaBuscarReg.h"
#include "platform/db/Command.h"

#include <QRandomGenerator>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

namespace {

// One filled database per engine and size, shared by the cases that read it.
db::Connection& llena(db::Engine motor, int total)
{
    static std::map<std::pair<int, int>, std::unique_ptr<db::Connection>> bases;
    auto& c = bases[{int(motor), total}];
    if (!c) {
        c = std::make_unique<db::Connection>(baseDeBanco(motor, QStringLiteral("busquedas%1").arg(total)));
        c->open();
        generaAsuntos(*c, total);
    }
    return *c;
}

void consultaDelPanel(benchmark::State& state, db::Engine motor)
{
    const int total = int(state.range(0));
    db::Connection& c = llena(motor, total);
    QRandomGenerator azar(7);
    const Reparto r = reparto(total);
    for (auto _ : state) {
        db::Command cmd(c);
        cmd.setProcedure(QStringLiteral("TMQSDatosCapturaInicial"));
        cmd.appendVarChar(QStringLiteral("@Folio_1"), 5, QStringLiteral("%1").arg(1 + azar.bounded(r.porAnio), 5, 10, QLatin1Char('0')));
        cmd.appendChar(QStringLiteral("@Anio_2"), 4, QString::number(r.primerAnio + azar.bounded(r.anios)));
        cmd.appendChar(QStringLiteral("@CveArea"), 3, QStringLiteral("012"));
        benchmark::DoNotOptimize(cmd.execute());
    }
}

void ejecuta(db::Connection& c, const buscarReg::Consulta& q, benchmark::State& state)
{
    for (auto _ : state) {
        db::Recordset rs = c.consulta(q.texto, q.valores);
        benchmark::DoNotOptimize(rs);
        state.counters["filas"] = rs.cuenta();
    }
}

void recientes(benchmark::State& state, db::Engine motor)
{
    ejecuta(llena(motor, int(state.range(0))), buscarReg::recientes(50), state);
}

void porFecha(benchmark::State& state, db::Engine motor)
{
    buscarReg::Criterios cr;
    cr.fechas[0] = QDate(2024, 5, 14);
    ejecuta(llena(motor, int(state.range(0))), buscarReg::busqueda(cr), state);
}

void porTexto(benchmark::State& state, db::Engine motor)
{
    buscarReg::Criterios cr;
    cr.textos[1] = {buscarReg::Operador::Contenga, QStringLiteral("nuñez")};
    ejecuta(llena(motor, int(state.range(0))), buscarReg::busqueda(cr), state);
}

void tamanos(benchmark::internal::Benchmark* b)
{
    b->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK_CAPTURE(consultaDelPanel, SQLite, db::Engine::SQLite)->Apply(tamanos);
BENCHMARK_CAPTURE(recientes, SQLite, db::Engine::SQLite)->Apply(tamanos);
BENCHMARK_CAPTURE(porFecha, SQLite, db::Engine::SQLite)->Apply(tamanos);
BENCHMARK_CAPTURE(porTexto, SQLite, db::Engine::SQLite)->Apply(tamanos);
BENCHMARK_CAPTURE(consultaDelPanel, PostgreSQL, db::Engine::PostgreSQL)->Apply(tamanos);
BENCHMARK_CAPTURE(recientes, PostgreSQL, db::Engine::PostgreSQL)->Apply(tamanos);
BENCHMARK_CAPTURE(porFecha, PostgreSQL, db::Engine::PostgreSQL)->Apply(tamanos);
BENCHMARK_CAPTURE(porTexto, PostgreSQL, db::Engine::PostgreSQL)->Apply(tamanos);
