/*
 * Implements the raw floor behind abreCrudo for two engines. CrudoPostgres drives libpq directly
 * and CrudoSqlite drives the sqlite3 API, and each caches one prepared statement per distinct SQL
 * text in preparadas_ for the life of the connection. Values become text through comoTexto on both
 * engines, except that SQLite binds null and Int values natively. Results shrink to a row count
 * and the first row's first column, yet every cell read is still decoded to a QString, so the
 * client's reading cost is paid. Errors from either library surface as std::runtime_error carrying
 * the library's message.
 */
#include "Crudo.h"

#include "platform/db/Dates.h"
#include "platform/db/Dialect.h"
#include "platform/db/FuncionesSqlite.h"

#include <QHash>
#include <libpq-fe.h>
#include <limits>
#include <sqlite3.h>
#include <stdexcept>
#include <vector>

namespace {

// Dates and date-times go through db::aBD before becoming text, so a QDate is first widened to a
// QDateTime. Every other type uses QVariant's own string conversion.
QByteArray comoTexto(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate)
        return db::aBD(v.toDateTime()).toString().toUtf8();
    return v.toString().toUtf8();
}

class CrudoPostgres final : public Crudo {
public:
    explicit CrudoPostgres(const db::ConnectionSettings& a)
    {
        // These byte arrays must outlive PQconnectdbParams, because valores only holds pointers
        // into them.
        const QByteArray host = a.host.toUtf8(), base = a.database.toUtf8(), usuario = a.user.toUtf8(),
                         puerto = QByteArray::number(a.port);
        // Both arrays end in nullptr, which is how PQconnectdbParams finds their length. The final
        // 0 keeps dbname from being read as a connection string.
        const char* claves[] = {"host", "port", "dbname", "user", nullptr};
        const char* valores[] = {host.constData(), puerto.constData(), base.constData(), usuario.constData(), nullptr};
        con_ = PQconnectdbParams(claves, valores, 0);
        if (PQstatus(con_) != CONNECTION_OK)
            throw std::runtime_error(PQerrorMessage(con_));
        // A floor's own work table made again in a later round says so: nothing to show.
        PQsetNoticeProcessor(
            con_, [](void*, const char*) {}, nullptr);
        // search_path is set once per connection, so unqualified table names in later statements
        // resolve to the configured schema. The schema name is spliced in unquoted.
        simple(QStringLiteral("SET search_path TO %1").arg(a.schema).toUtf8().constData());
    }
    ~CrudoPostgres() override { PQfinish(con_); }

    Filas ejecuta(const QString& sql, const QVariantList& valores) override
    {
        // A statement is named after the cache size when it is first seen: the third distinct SQL
        // text becomes crudo2. Entries are never removed, so names never repeat.
        QByteArray nombre = preparadas_.value(sql);
        if (nombre.isEmpty()) {
            nombre = "crudo" + QByteArray::number(preparadas_.size());
            // Placeholders are renumbered by marcadoresNumerados before preparing. No parameter
            // types are given, so the server infers them.
            PGresult* r = PQprepare(con_, nombre.constData(),
                                    db::dialect::marcadoresNumerados(sql).toUtf8().constData(), 0, nullptr);
            // revisa throws on a failed prepare before the insert. The same SQL is then prepared
            // again on its next call rather than cached under a name that does not exist.
            revisa(r);
            preparadas_.insert(sql, nombre);
        }
        const Textos t(valores);
        // Values are sent as text (null formats) and results are requested as text (final argument
        // 0).
        return lee(
            PQexecPrepared(con_, nombre.constData(), int(t.punteros.size()), t.punteros.data(), nullptr, nullptr, 0));
    }

    Filas primeras(const QString& sql, const QVariantList& valores, int n) override
    {
        // The cursor needs a transaction. READ ONLY and the closing ROLLBACK leave nothing behind,
        // and REPEATABLE READ gives the fetch a single snapshot.
        simple("BEGIN ISOLATION LEVEL REPEATABLE READ, READ ONLY");
        // Planned as the program's session plans it: for every row, and without compiling.
        simple("SET LOCAL cursor_tuple_fraction = 1");
        simple("SET LOCAL jit = off");
        const Textos t(valores);
        // DECLARE goes through PQexecParams rather than a prepared statement, so the query is
        // planned on each call with these values bound.
        const QByteArray declara =
            "DECLARE crudo NO SCROLL CURSOR FOR " + db::dialect::marcadoresNumerados(sql).toUtf8();
        revisa(PQexecParams(con_, declara.constData(), int(t.punteros.size()), nullptr, t.punteros.data(), nullptr,
                            nullptr, 0));
        // Only n rows leave the server. The cursor name crudo is fixed; ROLLBACK closes it, so the
        // next call can declare it again.
        const Filas filas = lee(PQexec(con_, ("FETCH FORWARD " + QByteArray::number(n) + " FROM crudo").constData()));
        simple("ROLLBACK");
        return filas;
    }

    void simple(const char* sql) override { revisa(PQexec(con_, sql)); }

private:
    // The values as text, as the server takes them.
    struct Textos {
        std::vector<QByteArray> datos;
        std::vector<const char*> punteros;
        // Two passes are needed. All byte arrays are stored first, because a push_back can move
        // datos' elements, and only then are their pointers taken. A null QVariant becomes a null
        // pointer, which libpq sends as SQL NULL.
        explicit Textos(const QVariantList& valores)
        {
            for (const QVariant& v : valores)
                datos.push_back(v.isNull() ? QByteArray() : comoTexto(v));
            for (const QByteArray& d : datos)
                punteros.push_back(d.isNull() ? nullptr : d.constData());
        }
    };

    // Every value read, as a client must.
    Filas lee(PGresult* r)
    {
        // cuantas comes from PQntuples. Every value is still decoded so that the client-side cost
        // of reading text is measured, and only the first cell is kept.
        Filas filas{PQntuples(r), {}};
        for (int f = 0; f < filas.cuantas; ++f)
            for (int c = 0; c < PQnfields(r); ++c) {
                const QString v = QString::fromUtf8(PQgetvalue(r, f, c), PQgetlength(r, f, c));
                if (f == 0 && c == 0)
                    filas.primerValor = v;
            }
        // revisa runs after reading because it frees r. On a failed result PQntuples is 0, so the
        // loop does nothing and revisa throws.
        revisa(r);
        return filas;
    }

    void revisa(PGresult* r)
    {
        const auto estado = PQresultStatus(r);
        // The message is copied into a std::string before PQclear frees the result that owns it.
        // COMMAND_OK and TUPLES_OK are the only statuses accepted.
        const std::string error = PQresultErrorMessage(r);
        PQclear(r);
        if (estado != PGRES_COMMAND_OK && estado != PGRES_TUPLES_OK)
            throw std::runtime_error(error);
    }

    PGconn* con_ = nullptr;
    // Maps each SQL text to the statement name given to PQprepare.
    QHash<QString, QByteArray> preparadas_;
};

class CrudoSqlite final : public Crudo {
public:
    explicit CrudoSqlite(const db::ConnectionSettings& a)
    {
        // The file is opened READWRITE without CREATE, so it must already exist. NOMUTEX drops
        // SQLite's per-connection locking, so each connection is used from one thread at a time.
        if (sqlite3_open_v2(a.sqliteFile.toUtf8().constData(), &bd_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(bd_));
        // sqlite3_busy_timeout takes milliseconds, so a locked database is retried for up to 220
        // seconds before a call fails with SQLITE_BUSY.
        sqlite3_busy_timeout(bd_, 220000);
        // The search triggers and indexes call the program's folding function.
        db::registraFuncionesSqlite(bd_);
        // WAL lets readers proceed while another connection writes, and NORMAL syncs less often
        // per commit in that mode.
        simple("PRAGMA journal_mode = WAL");
        simple("PRAGMA synchronous = NORMAL");
    }
    ~CrudoSqlite() override
    {
        // Every cached statement is finalized before the close; otherwise sqlite3_close_v2 would
        // defer the close until they were.
        for (sqlite3_stmt* s : std::as_const(preparadas_))
            sqlite3_finalize(s);
        sqlite3_close_v2(bd_);
    }

    Filas ejecuta(const QString& sql, const QVariantList& valores) override
    {
        // ejecuta is primeras with no practical row limit, so both share the statement cache and
        // the binding code.
        return recorre(sql, valores, std::numeric_limits<int>::max());
    }

    Filas primeras(const QString& sql, const QVariantList& valores, int n) override { return recorre(sql, valores, n); }

    void simple(const char* sql) override
    {
        char* error = nullptr;
        // sqlite3_exec runs every statement in sql. Its error text is allocated by SQLite and must
        // be released with sqlite3_free, so it is copied first.
        if (sqlite3_exec(bd_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
            const std::string e = error ? error : "";
            sqlite3_free(error);
            throw std::runtime_error(e);
        }
    }

private:
    // Steps the statement for at most `n` rows.
    Filas recorre(const QString& sql, const QVariantList& valores, int n)
    {
        sqlite3_stmt* s = preparadas_.value(sql);
        if (!s) {
            // PERSISTENT tells SQLite the statement will be kept and reused. On failure nothing is
            // cached.
            if (sqlite3_prepare_v3(bd_, sql.toUtf8().constData(), -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr) !=
                SQLITE_OK)
                throw std::runtime_error(sqlite3_errmsg(bd_));
            preparadas_.insert(sql, s);
        }
        // Parameters are 1-based. Only QMetaType::Int is bound as an integer; other non-null
        // types, including qlonglong and double, go as text through comoTexto. SQLITE_TRANSIENT
        // makes SQLite copy t, which is destroyed at the end of its branch.
        for (int i = 0; i < valores.size(); ++i) {
            const QVariant& v = valores[i];
            if (v.isNull()) {
                sqlite3_bind_null(s, i + 1);
            } else if (v.typeId() == QMetaType::Int) {
                sqlite3_bind_int64(s, i + 1, v.toLongLong());
            } else {
                const QByteArray t = comoTexto(v);
                sqlite3_bind_text(s, i + 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
            }
        }
        Filas filas;
        int rc = SQLITE_DONE;
        // cuantas is checked before stepping, so no row beyond n is fetched. With n = 3 on a
        // ten-row result, three rows are read, rc stays SQLITE_ROW, and the statement is reset
        // unfinished.
        while (filas.cuantas < n && (rc = sqlite3_step(s)) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(s); ++c) {
                const QString v = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, c)),
                                                    sqlite3_column_bytes(s, c));
                if (filas.cuantas == 0 && c == 0)
                    filas.primerValor = v;
            }
            ++filas.cuantas;
        }
        // The reset comes before the error check, so the cached statement is reusable even when
        // this call throws. Reset keeps the old bindings, and each call binds its values again.
        sqlite3_reset(s);
        // SQLITE_ROW here means the loop stopped at n. Anything other than DONE or ROW is the
        // step's error.
        if (rc != SQLITE_DONE && rc != SQLITE_ROW)
            throw std::runtime_error(sqlite3_errmsg(bd_));
        return filas;
    }

    sqlite3* bd_ = nullptr;
    QHash<QString, sqlite3_stmt*> preparadas_;
};

}  // namespace

std::unique_ptr<Crudo> abreCrudo(const db::ConnectionSettings& ajustes)
{
    // Any engine other than PostgreSQL opens the SQLite file named in the settings.
    if (ajustes.engine == db::Engine::PostgreSQL)
        return std::make_unique<CrudoPostgres>(ajustes);
    return std::make_unique<CrudoSqlite>(ajustes);
}
