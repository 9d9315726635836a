#include "BaseDeBanco.h"
#include "Tabla.h"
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

const bool registrados = [] {
    const QString piso = QStringLiteral("Acceso con contraseña equivocada, SQLite");
    banco::caso(QStringLiteral("Acceso con clave desconocida, SQLite"), piso,
                [](benchmark::State& s) { acceso(s, QStringLiteral("nadie")); })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(20);
    banco::caso(piso, {}, [](benchmark::State& s) { acceso(s, QStringLiteral("admin")); })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(20);
    return true;
}();

}  // namespace
