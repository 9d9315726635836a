#pragma once
#include "platform/db/Recordset.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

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
    QString schema;              // PostgreSQL: the schema searched first (tests give each their own)
    int commandTimeoutSeconds = 220;
    int connectTimeoutSeconds = 15;  // PostgreSQL: how long opening may wait for the server
};

// One open connection to the database. Not shared between threads.
class Connection {
public:
    explicit Connection(ConnectionSettings settings);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Throws db::Error (number and the driver's description) on failure.
    void open();
    void close();
    bool isOpen() const;

    Engine engine() const { return settings_.engine; }
    const ConnectionSettings& settings() const { return settings_; }
    QSqlDatabase database() const;

    // SQL text with '?' placeholders; values are always bound, never pasted.
    Recordset consulta(const QString& sql, const QVariantList& valores = {});
    // Returns the number of rows the statement changed.
    int ejecuta(const QString& sql, const QVariantList& valores = {});

    // Nested calls use savepoints, so a procedure runs inside its caller's
    // transaction when one is open. On SQLite the write lock is taken at once
    // (BEGIN IMMEDIATE), so two writers wait for each other instead of failing.
    void begin();
    void commit();
    void rollback();
    int transactionDepth() const { return depth_; }

    // The server's clock (the original GetDate()).
    QDateTime GetDate();

private:
    void ejecutaSimple(const QString& sql);

    ConnectionSettings settings_;
    QString name_;
    int depth_ = 0;
};

// A transaction that rolls back unless committed.
class Transaction {
public:
    explicit Transaction(Connection& c) : c_(c) { c_.begin(); }
    ~Transaction();
    void commit();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

private:
    Connection& c_;
    bool done_ = false;
};

// Escapes a text for use inside a LIKE pattern whose escape character is '\'.
QString escapaLike(const QString& texto);

}  // namespace db
