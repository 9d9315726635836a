#pragma once
#include "platform/db/Connection.h"

#include <memory>

namespace servidor {

// A connection to the office's database that acts as the database's owner in
// every session it opens, a silent reconnection's included, so that whatever
// an upgrade makes belongs to the owner and the workstations' login gets its
// rights on it. `a` names the server's administrator (or a member of the owner).
std::unique_ptr<db::Connection> conectaComoDuenio(db::ConnectionSettings a);

}  // namespace servidor
