#pragma once
#include "platform/db/Connection.h"

#include <QString>
#include <QVariantList>
#include <memory>

// The floor a program case is measured against: the same SQL on the same
// database, prepared once on a connection of the engine's own client library,
// its values sent as text and its rows read as text, with nothing in between.
class Crudo {
public:
    virtual ~Crudo() = default;
    struct Filas {
        int cuantas = 0;
        QString primerValor;  // the first row's first column
    };
    // Runs the statement (prepared on first use).
    virtual Filas ejecuta(const QString& sql, const QVariantList& valores) = 0;
    // Reads only the query's first `n` rows, as a client that shows them
    // before the rest are read: through a cursor in a read-only transaction
    // on PostgreSQL, stepping the statement on SQLite.
    virtual Filas primeras(const QString& sql, const QVariantList& valores, int n) = 0;
    // Runs a statement without values or rows (BEGIN, COMMIT).
    virtual void simple(const char* sql) = 0;
};

std::unique_ptr<Crudo> abreCrudo(const db::ConnectionSettings& ajustes);
