#pragma once
#include <chrono>
#include <functional>

namespace db {

// A thread that takes a share of one piece of work while its caller does
// the rest (half the rows of a long result converted, say). One for the
// program, kept for its life, so no thread comes and goes with each call; it
// holds one share at a time.
namespace ayudante {

// Starts `parte` on the helper's thread and returns at once; false, and
// nothing started, while it is busy with another caller's share.
bool encarga(std::function<void()> parte);
// Waits up to `tiempo` for the share started last; true once it is done.
bool terminoEn(std::chrono::milliseconds tiempo);
// Once that share is done: what it threw (out of memory while converting its
// half, say) is thrown again here, on the caller's thread, where the program's
// net stands; nothing when it ended well. Thrown once: a new share forgets it.
void relanzaSuFalla();

// Told on the helper's thread as each share starts, as part of it: a test sees
// with it where the share ran, and makes it fail by throwing. Empty to stop.
void observaPartes(std::function<void()> observador);

}  // namespace ayudante

}  // namespace db
