#pragma once
#include "platform/db/Error.h"

namespace db {

// The cause of a failure: the one it carries when it was known where it was
// met, otherwise by the number this layer raised, the SQLSTATE, or PostgreSQL's
// connection texts (in English or in Spanish, the languages its client and
// server speak here).
Causa causaDe(const Error& e);

}  // namespace db
