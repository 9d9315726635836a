#pragma once
#include "BaseDeBanco.h"
#include "Crudo.h"
#include "Generador.h"

#include <map>
#include <memory>

// The filled databases the reading cases share: one per engine and size,
// opened once for the whole run.
inline db::Connection& basePoblada(db::Engine motor, int total)
{
    static std::map<std::pair<int, int>, std::unique_ptr<db::Connection>> bases;
    auto& c = bases[{int(motor), total}];
    if (!c) {
        c = std::make_unique<db::Connection>(
            baseLlena(motor, QStringLiteral("busquedas%1").arg(total), total, &generaAsuntos));
        c->open();
    }
    return *c;
}

// A raw connection to the same filled database.
inline Crudo& basePobladaCruda(db::Engine motor, int total)
{
    static std::map<std::pair<int, int>, std::unique_ptr<Crudo>> crudos;
    auto& c = crudos[{int(motor), total}];
    if (!c)
        c = abreCrudo(basePoblada(motor, total).settings());
    return *c;
}
