#pragma once
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

// The program's memory as the system sees it. Freeing a large result (hundreds
// of thousands of rows) and giving the heap's pages back take long enough to
// freeze the windows: both are done on a thread of their own, the memory's,
// in the order they were asked for, and the caller does not wait.
namespace memoria {

// Gives the heap's free pages back to the system, once what was handed over
// before is freed. A big result or report leaves its memory scattered in the
// heap when it is freed; without this the process would keep it for a while.
// Called when such work closes. The allocator gives them back without holding
// what the window thread's allocations need, so it does not wait for it.
void devuelve();

// What suelta hands over: its last holder goes on the memory's thread.
void entrega(std::shared_ptr<void> carga);

// Frees `carga` (a result's rows, a list's entries) on the memory's thread.
// Only a value nobody else shares is worth handing over: what is still shared
// is freed where its last holder lets it go.
template <typename T>
void suelta(T&& carga)
{
    static_assert(!std::is_lvalue_reference_v<T>, "suelta takes the value itself: std::move it in");
    entrega(std::make_shared<std::decay_t<T>>(std::forward<T>(carga)));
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
