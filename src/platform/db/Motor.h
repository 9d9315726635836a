#pragma once
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <QString>
#include <QVariantList>
#include <memory>

namespace db {

// What one statement gave back: its rows (when it returns any) and how many
// rows it changed.
struct Resultado {
    Recordset filas;
    int afectadas = 0;
};

// One engine's session behind a Connection: it keeps the statements it has
// prepared, keyed by their SQL text, for as long as it stays open.
class Motor {
public:
    virtual ~Motor() = default;

    // Throws db::Error on failure.
    virtual void abre() = 0;
    virtual void cierra() = 0;
    virtual bool abierto() const = 0;
    // The link to the server broke since it was opened (never on SQLite).
    virtual bool perdido() const = 0;

    // One statement with its values bound in order to its '?' placeholders.
    virtual Resultado ejecuta(const QString& sql, const QVariantList& valores) = 0;
    // Statements without values nor rows: transaction control and the like.
    virtual void ejecutaSimple(const QString& sql) = 0;
};

std::unique_ptr<Motor> motorSqlite(const ConnectionSettings& ajustes);
std::unique_ptr<Motor> motorPostgres(const ConnectionSettings& ajustes);

// Whether a statement is worth keeping prepared: it binds values or reads or
// writes rows. Schema changes and transaction control run once and go.
bool convienePreparar(const QString& sql, bool conValores);

// A bound value as the engines see it: dates through the conversion pair,
// Booleans as 0/1; Null also for a null text, byte array or date.
bool esValorNulo(const QVariant& v);

}  // namespace db
