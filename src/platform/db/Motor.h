#pragma once
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Espera.h"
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
// prepared, keyed by their SQL text, for as long as it stays open. While it
// waits on the database it tells the connection's Espera, and gives the call
// up when that says so.
class Motor {
public:
    virtual ~Motor() = default;

    // Throws db::Error on failure.
    virtual void abre() = 0;
    virtual void cierra() = 0;
    virtual bool abierto() const = 0;
    // The link to the server broke since it was opened, or the server closed it
    // and its goodbye waits unread (never on SQLite).
    virtual bool perdido() = 0;
    // The engine's session is inside a transaction, as the engine itself says.
    virtual bool enTransaccion() = 0;

    // One statement with its values bound in order to its '?' placeholders.
    virtual Resultado ejecuta(const QString& sql, const QVariantList& valores) = 0;
    // Statements without values nor rows: transaction control and the like.
    virtual void ejecutaSimple(const QString& sql) = 0;
    // Outside any transaction, each statement a transaction of its own (or
    // of its group), run in order up to the first failure; a server gets them
    // in one trip and answers them at once. Throws when the link broke, at the command limit or
    // when the call was given up, and when no answer came; each statement's
    // own failure is in its answer. See Connection::consultasEnUnaIda.
    virtual std::vector<Respuesta> ejecutaEnUnaIda(const std::vector<Sentencia>& sentencias) = 0;

    // One query read a chunk at a time (one at a time): opened, its rows up
    // to `filas` at each call (fewer once they end), and closed, leaving no
    // transaction of its own behind. Closing also follows a failure.
    virtual void abreLectura(const QString& sql, const QVariantList& valores) = 0;
    virtual Recordset leeLectura(int filas) = 0;
    virtual void cierraLectura() = 0;
};

std::unique_ptr<Motor> motorSqlite(const ConnectionSettings& ajustes, Espera& espera);
std::unique_ptr<Motor> motorPostgres(const ConnectionSettings& ajustes, Espera& espera);

// Whether a statement is worth keeping prepared: it binds values or reads or
// writes rows. Schema changes and transaction control run once and go.
bool convienePreparar(const QString& sql, bool conValores);

// A statement that only reads (SELECT): repeating it changes nothing.
bool soloLee(const QString& sql);
// A statement whose work may be stored when it runs outside a transaction, or
// that stores a transaction's work (COMMIT): not a read, not transaction
// control nor a session setting.
bool puedeGuardar(const QString& sql);

// A bound value as the engines see it: dates through the conversion pair,
// Booleans as 0/1; Null also for a null text, byte array or date.
bool esValorNulo(const QVariant& v);
// A value (not null) bound as text, appended to `destino` in UTF-8: a text
// refused when it holds a character that cannot be stored (revisaTexto), a
// date or moment in the stored form (agregaTextoDeFecha), anything else as
// QVariant writes it. Converted once, where the engine binds it.
void agregaComoTexto(const QVariant& v, QByteArray& destino);

// The answer of a statement that did not run because another sent before it
// in the same trip failed.
Error noCorrio();

}  // namespace db
