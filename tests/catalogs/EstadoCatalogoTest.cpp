/*
 * Checks the catalog screen's state machine against tables. botonesDe gives the nine button flags
 * a state enables. transicion gives the state an event leads to, or nullopt when the event is not
 * offered there. Cancelar alone takes a third argument: the state the edit began in.
 */
#include "catalogs/EstadoCatalogo.h"

#include <gtest/gtest.h>

using namespace catalogos;

namespace {

struct BotonesDeEstado {
    Estado estado;
    // Flags follow the order in the trailing comment; guardar and cancelar share one flag, so
    // Edicion enables that flag and nothing else, not even Cerrar.
    Botones
        botones;  // imprimir, buscar, consultaTodo, cierraGrid, guardar/cancelar, agregar, corregir, eliminar, cerrar
};

TEST(EstadoCatalogo, CadaEstadoOfreceSusBotones)
{
    const BotonesDeEstado tabla[] = {
        {Estado::Vacio, {false, false, false, false, false, true, false, false, true}},
        {Estado::Consulta, {true, true, true, false, false, true, true, true, true}},
        {Estado::Edicion, {false, false, false, false, true, false, false, false, false}},
        {Estado::Rejilla, {false, false, false, true, false, false, false, false, true}},
    };
    for (const BotonesDeEstado& fila : tabla) {
        // Tags any failure with the state's integer value, so the failing row can be told apart.
        SCOPED_TRACE(int(fila.estado));
        EXPECT_EQ(botonesDe(fila.estado), fila.botones);
    }
}

struct Paso {
    Estado desde;
    Evento evento;
    std::optional<Estado> hacia;  // empty: not offered there
};

TEST(EstadoCatalogo, CadaEventoLlevaASuEstadoOSeRehusa)
{
    using E = Estado;
    using V = Evento;
    // Delete has three outcomes: rows left keeps Consulta, no rows left drops to Vacio, and a
    // refused delete stays in Consulta; a refused store likewise stays in Edicion.
    const Paso tabla[] = {
        {E::Vacio, V::Agregar, E::Edicion},
        {E::Consulta, V::Agregar, E::Edicion},
        {E::Edicion, V::Agregar, std::nullopt},
        {E::Rejilla, V::Agregar, std::nullopt},
        {E::Consulta, V::Corregir, E::Edicion},
        {E::Vacio, V::Corregir, std::nullopt},
        {E::Rejilla, V::Corregir, std::nullopt},
        {E::Edicion, V::GuardarAlmacena, E::Consulta},
        {E::Edicion, V::GuardarRehusa, E::Edicion},
        {E::Consulta, V::GuardarAlmacena, std::nullopt},
        {E::Consulta, V::EliminarQuedanFilas, E::Consulta},
        {E::Consulta, V::EliminarSinFilas, E::Vacio},
        {E::Consulta, V::EliminarRehusado, E::Consulta},
        {E::Vacio, V::EliminarSinFilas, std::nullopt},
        {E::Edicion, V::EliminarQuedanFilas, std::nullopt},
        {E::Consulta, V::Buscar, E::Consulta},
        {E::Vacio, V::Buscar, std::nullopt},
        {E::Consulta, V::ConsultaTodo, E::Rejilla},
        {E::Vacio, V::ConsultaTodo, std::nullopt},
        {E::Rejilla, V::CierraGrid, E::Consulta},
        {E::Consulta, V::CierraGrid, std::nullopt},
        {E::Consulta, V::Imprimir, E::Consulta},
        {E::Vacio, V::Imprimir, std::nullopt},
        {E::Rejilla, V::Imprimir, std::nullopt},
    };
    for (const Paso& p : tabla) {
        // The trace names both the state and the event as integers, since each state appears in
        // many rows.
        SCOPED_TRACE(testing::Message() << int(p.desde) << " -> evento " << int(p.evento));
        EXPECT_EQ(transicion(p.desde, p.evento), p.hacia);
    }
}

// Cancelar goes back where Agregar or Corregir began, Empty included.
TEST(EstadoCatalogo, CancelarVuelveAlEstadoDeOrigen)
{
    EXPECT_EQ(transicion(Estado::Edicion, Evento::Cancelar, Estado::Vacio), Estado::Vacio);
    EXPECT_EQ(transicion(Estado::Edicion, Evento::Cancelar, Estado::Consulta), Estado::Consulta);
    // Outside Edicion, Cancelar is refused even when an origin state is given.
    EXPECT_EQ(transicion(Estado::Consulta, Evento::Cancelar, Estado::Vacio), std::nullopt);
}

}  // namespace
