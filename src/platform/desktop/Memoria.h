#pragma once

// The program's memory as the system sees it.
namespace memoria {

// Gives the heap's free pages back to the system. A big result or report
// leaves its memory scattered in the heap when it is freed; without this the
// process would keep it until it ends. Called when such work closes.
void devuelve();

// The memory the process holds in RAM now, in bytes (0 where it cannot be read).
long long residente();

}  // namespace memoria
