#include "BaseDeBanco.h"
#include "platform/passwords/Contrasenias.h"
#include "startup/Sesion.h"

#include <benchmark/benchmark.h>

namespace {

// A login with a key nobody has must cost what one with a wrong password costs,
// or its answer's time tells which keys exist. The wrong password is the floor.
db::Connection& base()
{
    static std::unique_ptr<db::Connection> c;
    if (!c) {
        c = std::make_unique<db::Connection>(baseDeBanco(db::Engine::SQLite, QStringLiteral("acceso")));
        c->open();
        c->ejecuta(QStringLiteral("UPDATE Usuarios SET Clave = ? WHERE CveUsuario = ?"),
                   {contrasenias::hash(QStringLiteral("Secreta1")), QStringLiteral("admin")});
    }
    return *c;
}

void acceso(benchmark::State& state, const QString& usuario)
{
    db::Connection& c = base();
    for (auto _ : state) {
        if (sesion::Autentica(c, usuario, QStringLiteral("Equivocada1")))
            state.SkipWithError("a wrong password was accepted");
    }
}

void accesoDeClaveDesconocida(benchmark::State& state) { acceso(state, QStringLiteral("nadie")); }
void accesoDeClaveDesconocidaCruda(benchmark::State& state) { acceso(state, QStringLiteral("admin")); }

BENCHMARK(accesoDeClaveDesconocida)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(accesoDeClaveDesconocidaCruda)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
