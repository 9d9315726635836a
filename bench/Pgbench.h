#pragma once
#include <QString>

// pgbench's TPC-B-like transaction (a counter row every client updates, and
// an insert) on a scale-1 database of the same PostgreSQL cluster, with that
// many clients: registered as a case once, the first time its title is asked for.
QString pisoDePgbench(int clientes);
