/*
 * Gives which buttons are enabled in each of the screen's four states. It then derives each
 * event's next state only when that event's button is enabled in the current state; otherwise the
 * event is refused with nullopt. Both the saving and cancelling events are gated by the same
 * guardarCancelar button.
 */
#include "catalogs/EstadoCatalogo.h"

namespace catalogos {

Botones botonesDe(Estado e)
{
    switch (e) {
    case Estado::Vacio: return {false, false, false, false, false, true, false, false, true};
    case Estado::Consulta: return {true, true, true, false, false, true, true, true, true};
    case Estado::Edicion: return {false, false, false, false, true, false, false, false, false};
    case Estado::Rejilla: return {false, false, false, true, false, false, false, false, true};
    }
    return {};
}

std::optional<Estado> transicion(Estado desde, Evento evento, Estado origen)
{
    const Botones b = botonesDe(desde);
    switch (evento) {
    case Evento::Agregar: return b.agregar ? std::optional(Estado::Edicion) : std::nullopt;
    case Evento::Corregir: return b.corregir ? std::optional(Estado::Edicion) : std::nullopt;
    case Evento::GuardarAlmacena: return b.guardarCancelar ? std::optional(Estado::Consulta) : std::nullopt;
    case Evento::GuardarRehusa: return b.guardarCancelar ? std::optional(Estado::Edicion) : std::nullopt;
    // Cancelar goes back to the state the edit began from, which the caller passes in as origen.
    case Evento::Cancelar: return b.guardarCancelar ? std::optional(origen) : std::nullopt;
    case Evento::EliminarQuedanFilas: return b.eliminar ? std::optional(Estado::Consulta) : std::nullopt;
    case Evento::EliminarSinFilas: return b.eliminar ? std::optional(Estado::Vacio) : std::nullopt;
    // A refused delete leaves the screen in the state it was in.
    case Evento::EliminarRehusado: return b.eliminar ? std::optional(desde) : std::nullopt;
    // Buscar and Imprimir keep the current state, whichever one allowed them.
    case Evento::Buscar: return b.buscar ? std::optional(desde) : std::nullopt;
    case Evento::ConsultaTodo: return b.consultaTodo ? std::optional(Estado::Rejilla) : std::nullopt;
    case Evento::CierraGrid: return b.cierraGrid ? std::optional(Estado::Consulta) : std::nullopt;
    case Evento::Imprimir: return b.imprimir ? std::optional(desde) : std::nullopt;
    }
    return std::nullopt;
}

}  // namespace catalogos
