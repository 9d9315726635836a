#pragma once
#include "platform/db/Error.h"
#include "platform/db/Espera.h"
#include "platform/db/Recordset.h"

#include <QDateTime>
#include <QString>
#include <QVariantList>
#include <memory>
#include <optional>
#include <vector>

namespace db {

enum class Engine { SQLite, PostgreSQL };

struct ConnectionSettings {
    Engine engine = Engine::SQLite;
    QString sqliteFile;
    QString host;
    int port = 5432;
    QString database;
    QString user;
    QString password;
    QString schema;  // PostgreSQL: the schema searched, public when empty (tests give each their own)
    // PostgreSQL: the role the session acts as (SET ROLE), taken again at every
    // opening, a silent reconnection's included; empty: the login itself.
    QString role;
    int commandTimeoutSeconds = 220;
    int connectTimeoutSeconds = 15;  // PostgreSQL: how long opening may wait for the server
    // How many statements stay prepared; past it the one used longest ago is closed.
    int statementCacheSize = 200;
};

class Lectura;
class Motor;

// One statement of those sent together, and what it gave back: its rows, or
// the failure it met.
struct Sentencia {
    QString sql;
    QVariantList valores;
    // Runs in one transaction with the statement after it.
    bool conLaSiguiente = false;
};
struct Respuesta {
    Recordset filas;
    std::optional<Error> error;
};

// One open connection to the database. Not shared between threads.
class Connection {
public:
    explicit Connection(ConnectionSettings settings);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Throws db::Error (number and the engine's description) on failure.
    void open();
    void close();
    bool isOpen() const;

    // Told while a call waits on the database (not owned; null for none).
    void observaEsperas(ObservadorDeEspera* observador) { espera_.observa(observador); }
    ObservadorDeEspera* observadorDeEsperas() const { return espera_.observador(); }

    Engine engine() const { return settings_.engine; }
    const ConnectionSettings& settings() const { return settings_; }

    // SQL text with '?' placeholders; values are always bound, never pasted.
    // Each statement is prepared once and kept for the connection's life.
    // A text holding a control character other than tab or a line break is
    // refused (ErrorDatoInvalido). A call that outlives the command limit is
    // cancelled (ErrorTiempoAgotado), or given up when the observer says so;
    // a statement that may have stored something without our knowing says so
    // (desenlaceIncierto). A link the server closed is opened again before a
    // call made outside any transaction; inside one the call fails
    // (ErrorConexionPerdida). A reading call outside a transaction whose link
    // broke before it was answered is repeated once on a new link. One call at
    // a time: a call made while another waits is refused.
    Recordset consulta(const QString& sql, const QVariantList& valores = {});
    // Returns the number of rows the statement changed.
    int ejecuta(const QString& sql, const QVariantList& valores = {});
    // Statements sent together and answered together, one trip to the server
    // for all of them, outside any transaction: each runs in order as a
    // transaction of its own (or of its group, the statements joined by
    // conLaSiguiente), and its failure is in its answer. A failure ends the
    // trip: what ran of its group before it is undone, and nothing after it
    // runs (their answers say so); the groups before it stay. The call
    // as a whole throws when the link broke, when one of them met the command
    // limit or was given up, or when no answer came: then it is unknown
    // whether what ran stayed (desenlaceIncierto) as soon as one of them may
    // have stored something.
    std::vector<Respuesta> consultasEnUnaIda(const std::vector<Sentencia>& sentencias);

    // Nested calls use savepoints, so a procedure runs inside its caller's
    // transaction when one is open. On SQLite the write lock is taken at once
    // (BEGIN IMMEDIATE), so two writers wait for each other instead of failing.
    // A COMMIT that fails leaves no transaction open on either engine: what it
    // held is undone. A transaction (or savepoint) in which a call failed is
    // never committed, even when its caller caught the failure: commit()
    // undoes it and throws, on both engines.
    void begin();
    void commit();
    void rollback();
    int transactionDepth() const { return depth_; }

    // The office's clock (the original GetDate()): the server's moment on the
    // workstation's wall clock, so that every workstation reads one clock in
    // the zone of every other date it shows and stamps.
    QDateTime GetDate();

    // Waits until the server's session `sesion` (Error::sesionDelServidor) has
    // ended, at most as long as a call may wait (the command limit), looking
    // every tenth of a second; false when it is still there then, or when the
    // watcher gave the wait up. Nothing to wait for on SQLite, whose
    // statements end with their call.
    bool esperaFinDeSesion(int sesion);

private:
    friend class Command;
    friend class Lectura;
    class Turno;
    // The open read's number (0 when none is open): its calls alone may use
    // the connection until it is closed.
    int abreLectura(const QString& sql, const QVariantList& valores);
    Recordset leeLectura(int lectura, int filas);
    void cierraLectura(int lectura);
    Recordset ejecutaSql(const QString& sql, const QVariantList& valores, int* filas);
    void ejecutaSimple(const QString& sql);
    void reabreSiSePerdio();
    void terminaTrasUnaFalla();
    void anotaFalla(const Error& e);
    void olvidaFallasDesde(int nivel);

    ConnectionSettings settings_;
    Espera espera_;
    std::unique_ptr<Motor> motor_;
    int depth_ = 0;
    // The first failure of a call inside the open transaction, at the
    // outermost level it reached, until that level is undone.
    struct Falla {
        int nivel;
        Error error;
    };
    std::optional<Falla> falla_;
    bool enCurso_ = false;
    int lectura_ = 0;
    int lecturas_ = 0;
};

// A transaction that rolls back unless committed.
class Transaction {
public:
    explicit Transaction(Connection& c) : c_(c)
    {
        c_.begin();
        nivel_ = c_.transactionDepth();
    }
    ~Transaction();
    void commit();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

private:
    Connection& c_;
    int nivel_ = 0;
    bool done_ = false;
};

// Escapes a text for use inside a LIKE pattern whose escape character is '\'.
QString escapaLike(const QString& texto);

// The first character of a text that cannot be stored: a control character
// other than tab, carriage return or line feed, or half of a character (a
// surrogate without its pair, as a bad paste leaves). -1 when there is none.
int caracterNoGuardable(QStringView texto);
// Why that character is refused, naming the field when one is given.
QString textoNoGuardable(int codigo, const QString& campo = {});
// Throws ErrorDatoInvalido, with the cause TextoNoGuardable, when a text holds
// such a character.
void revisaTexto(const QString& texto);

}  // namespace db
