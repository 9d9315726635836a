#pragma once
#include <optional>

// The four states of a catalog screen, which buttons each one offers, and
// where each operation leads. Plain data, so that a test reads it as a table.
namespace catalogos {

enum class Estado {
    Vacio,     // the table (or the parent's part of it) has no row
    Consulta,  // one row shown, read-only
    Edicion,   // adding or correcting
    Rejilla,   // the whole table in the grid
};

enum class Evento {
    Agregar,
    Corregir,
    GuardarAlmacena,  // a store that wrote its row
    GuardarRehusa,    // no key typed, a key that exists, a rule broken, a failed store
    Cancelar,
    EliminarQuedanFilas,
    EliminarSinFilas,
    EliminarRehusado,  // in use, not confirmed, or failed
    Buscar,
    ConsultaTodo,
    CierraGrid,
    Imprimir,
};

// Which of the screen's buttons are usable (enabled; Guardar and Cancelar
// shown) in a state.
struct Botones {
    bool imprimir, buscar, consultaTodo, cierraGrid, guardarCancelar, agregar, corregir, eliminar, cerrar;
    bool operator==(const Botones&) const = default;
};

Botones botonesDe(Estado e);

// The state an event leads to; empty when the event is not offered in that
// state. Cancelar goes back to `origen`, the state Agregar or Corregir began in.
std::optional<Estado> transicion(Estado desde, Evento evento, Estado origen = Estado::Consulta);

}  // namespace catalogos
