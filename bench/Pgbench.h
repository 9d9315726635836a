#pragma once
#include "platform/db/Connection.h"

#include <QString>
#include <functional>

// pgbench on the benchmark's PostgreSQL cluster, beside the program's captures.

// pgbench's TPC-B-like transaction (a counter row every client updates, and
// an insert) on a scale-1 database of the same cluster, with that many
// clients: registered as a case once, the first time its title is asked for.
QString tpcbDePgbench(int clientes);

// How pgbench sends the program's statements for one capture.
enum class Envio {
    // In one pipeline, one trip, each transaction ended where the program ends it.
    Juntas,
    // Each statement once the answer to the one before it came back.
    UnaTrasOtra,
};

// The statements the program sends for one capture, as the server's log
// shows them (log_statement), written to a pgbench script with every bound
// value a variable (an empty text too) and sent as `envio` says; run by
// pgbench with that many clients for `segundos`, on a fresh database of the
// program's schema. The script is taken once a run from a capture that
// `captura` makes on the connection it is given, so it follows whatever the
// program sends; it returns the capture's identifier, which the database takes
// once, and which the script makes anew for each transaction. Registered as a
// case once, the first time its title is asked for.
QString capturasConPgbench(Envio envio, int clientes, int segundos, std::function<QString(db::Connection&)> captura);
