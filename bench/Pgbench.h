#pragma once
#include "platform/db/Connection.h"

#include <QString>
#include <functional>

// pgbench on the benchmark's PostgreSQL cluster, beside the program's captures.

// pgbench's TPC-B-like transaction (a counter row every client updates, and
// an insert) on a scale-1 database of the same cluster, with that many
// clients: registered as a case once, the first time its title is asked for.
QString tpcbDePgbench(int clientes);

// The statements the program sends for one capture, as the server's log
// shows them (log_statement), written to a pgbench script with every bound
// value a variable (an empty text too) and sent as the program sends them, in one pipeline with
// each transaction where the program ends it; run by pgbench with that many
// clients for `segundos`, on a fresh database of the program's schema. The
// script is taken once a run from a capture that `captura` makes on the
// connection it is given, so it follows whatever the program sends.
// Registered as a case once, the first time its title is asked for.
QString capturasConPgbench(int clientes, int segundos, std::function<void(db::Connection&)> captura);
