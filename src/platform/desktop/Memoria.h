#pragma once
#include <QList>
#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>

// The program's memory as the system sees it. Freeing a large result (hundreds
// of thousands of rows) and giving the heap's pages back take long enough to
// freeze the windows: both are done on a thread of their own, the memory's,
// in the order they were asked for, and the caller does not wait.
//
// That thread runs at the window thread's priority: what it holds meanwhile
// (the allocator's locks, the hand-over) the window thread may need, and a
// thread of lower priority could be kept from the processor while it holds
// it. So that a thread waking on the processor it holds does not wait out its
// slice, it frees in pieces of a fraction of a millisecond and gives the
// processor up between them to whoever waits for it.
namespace memoria {

// Gives the heap's free pages back to the system, once what was handed over
// before is freed. A big result or report leaves its memory scattered in the
// heap when it is freed; without this the process would keep it for a while.
// Called when such work closes. The allocator gives them back without holding
// what the window thread's allocations need, so it does not wait for it.
void devuelve();

// What suelta hands over: each call frees a piece of it, and says whether a
// piece is left; the rest goes with the function.
void entrega(std::function<bool()> tramo);

namespace detalle {

// The elements of a list freed in one piece: a row of a result is a few
// dozen small blocks, so a piece takes a fraction of a millisecond.
constexpr qsizetype kElementosPorTramo = 256;

// Frees a piece of `v`; false when none is left but what goes with it at the
// end. A value of any other kind goes whole at the end.
template <typename T>
bool sueltaUnTramo(T&)
{
    return false;
}

// A list from its end; one of plain values goes in one free. Shared, it is
// not this one's to free.
template <typename X>
bool sueltaUnTramo(QList<X>& lista)
{
    if (std::is_trivially_destructible_v<X> || lista.size() <= kElementosPorTramo || !lista.isDetached())
        return false;
    lista.resize(lista.size() - kElementosPorTramo);
    return true;
}

// A tuple's members one after the other.
template <typename... X>
bool sueltaUnTramo(std::tuple<X...>& t)
{
    return std::apply([](auto&... miembros) { return (sueltaUnTramo(miembros) || ...); }, t);
}

}  // namespace detalle

// Frees `carga` (a result's rows, a list's entries) on the memory's thread, a
// list (also as a member of a tuple) a few of its elements at a time. Only a
// value nobody else shares is worth handing over: what is still shared is
// freed where its last holder lets it go.
template <typename T>
void suelta(T&& carga)
{
    static_assert(!std::is_lvalue_reference_v<T>, "suelta takes the value itself: std::move it in");
    auto c = std::make_shared<std::decay_t<T>>(std::forward<T>(carga));
    entrega([c] { return detalle::sueltaUnTramo(*c); });
}

// Returns once everything handed over and every devuelve() asked for before
// is done: for a measure of the memory.
void esperaLoPendiente();

// Told on the memory's thread as each giving back of the heap's pages starts. Tests see with
// it when the heap is given back. Empty to stop.
void observaRecortes(std::function<void()> observador);

// The memory the process holds in RAM now, in bytes (0 where it cannot be read).
long long residente();

}  // namespace memoria
