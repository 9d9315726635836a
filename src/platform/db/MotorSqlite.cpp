#include "platform/archivos/Privados.h"
#include "platform/db/Dialect.h"
#include "platform/db/Error.h"
#include "platform/db/FuncionesSqlite.h"
#include "platform/db/Motor.h"
#include "platform/db/SentenciasGuardadas.h"

#include <QDeadlineTimer>
#include <cerrno>
#include <sqlite3.h>

namespace db {

namespace {

void sqliteNormaliza(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (argc != 1 || sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto* texto = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const QByteArray r = dialect::normaliza(QString::fromUtf8(texto, sqlite3_value_bytes(argv[0]))).toUtf8();
    sqlite3_result_text(ctx, r.constData(), int(r.size()), SQLITE_TRANSIENT);
}

// The cause of a failure, from SQLite's result code and the system's error
// behind it: a full disk met while growing a file SQLite maps (at start-up,
// its shared-memory file) comes as a disk I/O error.
Causa causaSqlite(int rc, int errorDelSistema)
{
    if ((rc & 0xff) == SQLITE_IOERR && (errorDelSistema == ENOSPC || errorDelSistema == EDQUOT))
        return Causa::DiscoLleno;
    switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return Causa::BaseOcupada;
    case SQLITE_READONLY: return Causa::SoloLectura;
    case SQLITE_CANTOPEN: return Causa::ArchivoInaccesible;
    case SQLITE_CORRUPT: return Causa::ArchivoDaniado;
    case SQLITE_NOTADB: return Causa::NoEsBaseDeDatos;
    case SQLITE_IOERR: return Causa::FallaDeDisco;
    case SQLITE_FULL: return Causa::DiscoLleno;
    default: return Causa::Desconocida;
    }
}

// A rule of the tables that refused a write, as PostgreSQL's SQLSTATE names
// it, so that a refusal reads the same from both engines.
QString estadoDeRestriccion(int extendido)
{
    switch (extendido) {
    case SQLITE_CONSTRAINT_FOREIGNKEY: return QStringLiteral("23503");
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_UNIQUE: return QStringLiteral("23505");
    case SQLITE_CONSTRAINT_NOTNULL: return QStringLiteral("23502");
    case SQLITE_CONSTRAINT_CHECK: return QStringLiteral("23514");
    default: return QStringLiteral("23000");
    }
}

// How long the wait for another connection's lock sleeps between tries.
constexpr int kTramoOcupada = 20;

// What ends statements sent together as a whole, not only the one that met it.
bool terminaLaIda(const Error& e)
{
    return e.number() == ErrorTiempoAgotado || e.causa() == Causa::BaseOcupada;
}

// Fails the statement with its argument as the message: a trigger's refusal
// that names the value it refuses, which RAISE cannot.
void sqliteRechaza(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    const auto* texto = argc == 1 ? reinterpret_cast<const char*>(sqlite3_value_text(argv[0])) : nullptr;
    sqlite3_result_error(ctx, texto ? texto : "", -1);
    sqlite3_result_error_code(ctx, SQLITE_CONSTRAINT_TRIGGER);
}

class MotorSqlite final : public Motor {
public:
    MotorSqlite(const ConnectionSettings& a, Espera& espera)
        : ajustes_(a), espera_(espera), preparadas_(a.statementCacheSize)
    {
    }
    ~MotorSqlite() override { cierra(); }

    void abre() override
    {
        cierra();
        // A new database is its owner's alone; its -wal and -shm files take
        // the database file's permissions.
        privados::creaArchivo(ajustes_.sqliteFile);
        const QByteArray archivo = ajustes_.sqliteFile.toUtf8();
        const int rc = sqlite3_open_v2(archivo.constData(), &bd_,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc != SQLITE_OK) {
            const QString texto = bd_ ? QString::fromUtf8(sqlite3_errmsg(bd_)) : QString::fromUtf8(sqlite3_errstr(rc));
            const int errorDelSistema = bd_ ? sqlite3_system_errno(bd_) : 0;
            cierra();
            throw Error(ErrorConexion, texto).conCausa(causaSqlite(rc, errorDelSistema));
        }
        sqlite3_extended_result_codes(bd_, 0);
        // Another workstation's write lock is waited for up to the command limit.
        sqlite3_busy_handler(bd_, &MotorSqlite::ocupada, this);
        sqlite3_progress_handler(bd_, 4000, &MotorSqlite::revisaLimite, this);
        registraFuncionesSqlite(bd_);
        // A trigger that writes its own row again (the matter's version) must
        // not fire itself: off is SQLite's usual default, not a promise.
        for (const char* pragma : {"PRAGMA foreign_keys = ON", "PRAGMA journal_mode = WAL",
                                   "PRAGMA synchronous = NORMAL", "PRAGMA recursive_triggers = OFF"})
            ejecutaSimple(QString::fromLatin1(pragma));
    }

    void cierra() override
    {
        cierraLectura();
        preparadas_.vacia([](sqlite3_stmt* s) { sqlite3_finalize(s); });
        if (bd_)
            sqlite3_close_v2(bd_);
        bd_ = nullptr;
    }

    bool abierto() const override { return bd_ != nullptr; }
    bool perdido() override { return false; }
    bool enTransaccion() override { return bd_ && !sqlite3_get_autocommit(bd_); }

    Resultado ejecuta(const QString& sql, const QVariantList& valores) override
    {
        exigeAbierta();
        const Limite limite(*this);
        const bool guardar = convienePreparar(sql, !valores.isEmpty());
        sqlite3_stmt* const* guardada = guardar ? preparadas_.busca(sql) : nullptr;
        sqlite3_stmt* s = guardada ? *guardada : nullptr;
        QByteArray texto;
        const char* resto = nullptr;
        if (!s) {
            texto = sql.toUtf8();
            s = prepara(texto.constData(), &resto);
            if (guardar && s) {
                exigeUnaSentencia(s, resto);
                if (preparadas_.llena())
                    sqlite3_finalize(preparadas_.quita(preparadas_.menosUsada()).value_or(nullptr));
                preparadas_.guarda(sql, s);
            }
        }
        if (!s) {
            // Only blanks or a comment: nothing to run.
            return {};
        }
        Resultado r;
        try {
            r = corre(s, valores);
        } catch (...) {
            if (!guardar)
                sqlite3_finalize(s);
            throw;
        }
        if (!guardar) {
            sqlite3_finalize(s);
            // A text of several statements without values runs them all, in order.
            while (resto && *resto) {
                s = prepara(resto, &resto);
                if (!s)
                    break;
                try {
                    r = corre(s, {});
                } catch (...) {
                    sqlite3_finalize(s);
                    throw;
                }
                sqlite3_finalize(s);
            }
        }
        return r;
    }

    void ejecutaSimple(const QString& sql) override { ejecuta(sql, {}); }

    // One after the other; a group inside BEGIN IMMEDIATE ... COMMIT. A
    // failure undoes its group, and what follows it does not run. The limit,
    // the clerk's giving up, and a wait for another's lock that reached the
    // limit end the whole call, as they end any call.
    std::vector<Respuesta> ejecutaEnUnaIda(const std::vector<Sentencia>& sentencias) override
    {
        exigeAbierta();
        if (enTransaccion())
            throw Error(ErrorConsulta,
                        QStringLiteral("Las sentencias que van juntas no pueden correr dentro de una transacción."));
        // A text that cannot be stored is refused before any runs, as on PostgreSQL.
        for (const Sentencia& s : sentencias)
            for (const QVariant& v : s.valores)
                if (v.typeId() == QMetaType::QString)
                    revisaTexto(*static_cast<const QString*>(v.constData()));
        std::vector<Respuesta> respuestas;
        // A statement that may store ran and stayed: the call's outcome is
        // unknown to its caller if it fails now.
        bool guardo = false;
        bool fallo = false;
        for (size_t inicio = 0; inicio < sentencias.size();) {
            size_t fin = inicio + 1;
            while (fin < sentencias.size() && sentencias[fin - 1].conLaSiguiente)
                ++fin;
            const bool grupo = fin - inicio > 1 && !fallo;
            bool grupoGuarda = false;
            try {
                if (grupo)
                    ejecutaSimple(QStringLiteral("BEGIN IMMEDIATE"));
                for (size_t i = inicio; i < fin; ++i) {
                    Respuesta r;
                    if (fallo) {
                        r.error = noCorrio();
                    } else {
                        try {
                            r.filas = ejecuta(sentencias[i].sql, sentencias[i].valores).filas;
                            grupoGuarda = grupoGuarda || puedeGuardar(sentencias[i].sql);
                        } catch (const Error& e) {
                            if (terminaLaIda(e))
                                throw;
                            r.error = e;
                            fallo = true;
                        }
                    }
                    respuestas.push_back(std::move(r));
                }
                if (grupo && !fallo) {
                    try {
                        ejecutaSimple(QStringLiteral("COMMIT"));
                    } catch (const Error& e) {
                        // Told as the failure of the group's last statement.
                        if (terminaLaIda(e))
                            throw;
                        respuestas.back() = Respuesta{{}, e};
                        fallo = true;
                    }
                }
                if (grupo && enTransaccion())
                    ejecutaSimple(QStringLiteral("ROLLBACK"));
            } catch (const Error& e) {
                if (grupo && enTransaccion()) {
                    try {
                        ejecutaSimple(QStringLiteral("ROLLBACK"));
                    } catch (const Error&) {
                        // The failure that brought us here is the one told.
                    }
                }
                Error falla = e;
                throw falla.conDesenlaceIncierto(e.desenlaceIncierto() || guardo);
            }
            guardo = guardo || (grupoGuarda && !fallo);
            inicio = fin;
        }
        return respuestas;
    }

    // The statement stepped a chunk at a time; until it is reset it holds its
    // read snapshot, never a write lock.
    void abreLectura(const QString& sql, const QVariantList& valores) override
    {
        exigeAbierta();
        cierraLectura();
        const Limite limite(*this);
        const QByteArray texto = sql.toUtf8();
        const char* resto = nullptr;
        sqlite3_stmt* s = prepara(texto.constData(), &resto);
        if (!s)
            throw Error(ErrorConsulta, QStringLiteral("La consulta no tiene ninguna sentencia."));
        exigeUnaSentencia(s, resto);
        try {
            liga(s, valores);
        } catch (...) {
            sqlite3_finalize(s);
            throw;
        }
        lectura_ = s;
    }

    Recordset leeLectura(int filas) override
    {
        exigeAbierta();
        const Limite limite(*this);
        QVector<QVariantList> leidas;
        int rc = SQLITE_ROW;
        while (leidas.size() < filas && (rc = sqlite3_step(lectura_)) == SQLITE_ROW)
            leidas << fila(lectura_);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            falla(rc);
        return Recordset(campos(lectura_), std::move(leidas));
    }

    void cierraLectura() override
    {
        sqlite3_finalize(lectura_);
        lectura_ = nullptr;
    }

private:
    // One limit for the whole call, its preparation included.
    struct Limite {
        MotorSqlite& m;
        explicit Limite(MotorSqlite& m) : m(m)
        {
            m.limite_ = QDeadlineTimer(qint64(m.ajustes_.commandTimeoutSeconds) * 1000);
        }
        ~Limite() { m.limite_ = QDeadlineTimer(QDeadlineTimer::Forever); }
        Limite(const Limite&) = delete;
        Limite& operator=(const Limite&) = delete;
    };

    static QStringList campos(sqlite3_stmt* s)
    {
        QStringList c;
        for (int i = 0; i < sqlite3_column_count(s); ++i)
            c << QString::fromUtf8(sqlite3_column_name(s, i));
        return c;
    }

    static QVariantList fila(sqlite3_stmt* s)
    {
        const int columnas = sqlite3_column_count(s);
        QVariantList f;
        f.reserve(columnas);
        for (int i = 0; i < columnas; ++i)
            f << valor(s, i);
        return f;
    }

    // Called while a statement runs: a non-zero answer interrupts it.
    static int revisaLimite(void* yo)
    {
        auto* m = static_cast<MotorSqlite*>(yo);
        return m->limite_.hasExpired() || !m->espera_.sigue() ? 1 : 0;
    }

    // Called while another connection holds the lock this call needs: a
    // non-zero answer tries again, zero gives up (SQLITE_BUSY).
    static int ocupada(void* yo, int)
    {
        auto* m = static_cast<MotorSqlite*>(yo);
        if (m->limite_.hasExpired())
            return 0;
        sqlite3_sleep(kTramoOcupada);
        return m->espera_.sigue() && !m->limite_.hasExpired() ? 1 : 0;
    }

    void exigeAbierta() const
    {
        if (!bd_)
            throw Error(ErrorConexion, QStringLiteral("La conexión con la base de datos no está abierta."));
    }

    [[noreturn]] void falla(int rc) const
    {
        const QString texto = QString::fromUtf8(sqlite3_errmsg(bd_));
        const int codigo = rc & 0xff;
        // Given up while it ran or while it waited for another's lock.
        if (espera_.abandonada() && (codigo == SQLITE_INTERRUPT || codigo == SQLITE_BUSY || codigo == SQLITE_LOCKED))
            throw Error(ErrorTiempoAgotado, texto).conCausa(Causa::EsperaAbandonada);
        if (codigo == SQLITE_INTERRUPT)
            throw Error(ErrorTiempoAgotado, texto).conCausa(Causa::TiempoAgotado);
        const QString estado =
            codigo == SQLITE_CONSTRAINT ? estadoDeRestriccion(sqlite3_extended_errcode(bd_)) : QString();
        throw Error(ErrorConsulta, texto, estado).conCausa(causaSqlite(rc, sqlite3_system_errno(bd_)));
    }

    sqlite3_stmt* prepara(const char* texto, const char** resto)
    {
        sqlite3_stmt* s = nullptr;
        const int rc = sqlite3_prepare_v3(bd_, texto, -1, SQLITE_PREPARE_PERSISTENT, &s, resto);
        if (rc != SQLITE_OK)
            falla(rc);
        return s;
    }

    // A kept statement runs alone: the rest of a text of several would never
    // run, so the text is refused (and the statement dropped), as PostgreSQL
    // refuses to prepare it. Blanks, semicolons and comments are no statement.
    void exigeUnaSentencia(sqlite3_stmt* s, const char* resto)
    {
        sqlite3_stmt* otra = nullptr;
        int rc = SQLITE_OK;
        for (const char* antes = nullptr; rc == SQLITE_OK && !otra && resto && *resto && resto != antes;) {
            antes = resto;
            rc = sqlite3_prepare_v2(bd_, resto, -1, &otra, &resto);
        }
        if (rc == SQLITE_OK && !otra)
            return;
        sqlite3_finalize(otra);
        sqlite3_finalize(s);
        throw Error(ErrorConsulta, QStringLiteral("El texto lleva varias sentencias y solo se puede preparar una."));
    }

    void liga(sqlite3_stmt* s, const QVariantList& valores)
    {
        const int esperados = sqlite3_bind_parameter_count(s);
        if (esperados != valores.size())
            throw Error(
                ErrorConsulta,
                QStringLiteral("La sentencia espera %1 valores y recibió %2.").arg(esperados).arg(valores.size()));
        // Each text in turn, through one buffer (SQLite copies it).
        QByteArray texto;
        for (int i = 0; i < valores.size(); ++i) {
            const QVariant& v = valores[i];
            int rc = SQLITE_OK;
            if (esValorNulo(v)) {
                rc = sqlite3_bind_null(s, i + 1);
            } else {
                switch (v.typeId()) {
                case QMetaType::Int:
                case QMetaType::UInt:
                case QMetaType::LongLong:
                case QMetaType::ULongLong:
                case QMetaType::Short:
                case QMetaType::UShort:
                case QMetaType::Bool: rc = sqlite3_bind_int64(s, i + 1, v.toLongLong()); break;
                case QMetaType::Double:
                case QMetaType::Float: rc = sqlite3_bind_double(s, i + 1, v.toDouble()); break;
                case QMetaType::QByteArray: {
                    const QByteArray b = v.toByteArray();
                    rc = sqlite3_bind_blob64(s, i + 1, b.constData(), sqlite3_uint64(b.size()), SQLITE_TRANSIENT);
                    break;
                }
                default: {
                    texto.clear();
                    agregaComoTexto(v, texto);
                    rc = sqlite3_bind_text64(s, i + 1, texto.constData(), sqlite3_uint64(texto.size()),
                                             SQLITE_TRANSIENT, SQLITE_UTF8);
                    break;
                }
                }
            }
            if (rc != SQLITE_OK)
                falla(rc);
        }
    }

    static QVariant valor(sqlite3_stmt* s, int i)
    {
        switch (sqlite3_column_type(s, i)) {
        case SQLITE_INTEGER: return QVariant(qlonglong(sqlite3_column_int64(s, i)));
        case SQLITE_FLOAT: return QVariant(sqlite3_column_double(s, i));
        case SQLITE_BLOB:
            return QVariant(
                QByteArray(static_cast<const char*>(sqlite3_column_blob(s, i)), sqlite3_column_bytes(s, i)));
        case SQLITE_NULL: return QVariant();
        default:
            return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, i)),
                                              sqlite3_column_bytes(s, i)));
        }
    }

    Resultado corre(sqlite3_stmt* s, const QVariantList& valores)
    {
        // Reset and unbound whatever happens, so a kept statement holds no lock.
        struct Limpia {
            sqlite3_stmt* s;
            ~Limpia()
            {
                sqlite3_reset(s);
                sqlite3_clear_bindings(s);
            }
        } limpia{s};
        liga(s, valores);
        // Columns are read after the first step: a statement kept prepared
        // is prepared again there when the schema changed under it.
        int rc = sqlite3_step(s);
        QVector<QVariantList> filas;
        for (; rc == SQLITE_ROW; rc = sqlite3_step(s))
            filas << fila(s);
        if (rc != SQLITE_DONE)
            falla(rc);
        Resultado r;
        if (sqlite3_column_count(s) > 0)
            r.filas = Recordset(campos(s), std::move(filas));
        if (!sqlite3_stmt_readonly(s))
            r.afectadas = sqlite3_changes(bd_);
        return r;
    }

    ConnectionSettings ajustes_;
    Espera& espera_;
    sqlite3* bd_ = nullptr;
    SentenciasGuardadas<sqlite3_stmt*> preparadas_;
    sqlite3_stmt* lectura_ = nullptr;
    QDeadlineTimer limite_{QDeadlineTimer::Forever};
};

}  // namespace

namespace {

int comparaEnEspanolSqlite(void*, int largoA, const void* a, int largoB, const void* b)
{
    return dialect::comparaEnEspanol(QStringView(static_cast<const char16_t*>(a), largoA / 2),
                                     QStringView(static_cast<const char16_t*>(b), largoB / 2));
}

}  // namespace

void registraFuncionesSqlite(sqlite3* bd)
{
    sqlite3_create_collation_v2(bd, dialect::nombreColacionEspanol(), SQLITE_UTF16_ALIGNED, nullptr,
                                comparaEnEspanolSqlite, nullptr);
    sqlite3_create_function_v2(bd, "tmq_normaliza", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, sqliteNormaliza,
                               nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(bd, "tmq_rechaza", 1, SQLITE_UTF8, nullptr, sqliteRechaza, nullptr, nullptr, nullptr);
}

std::unique_ptr<Motor> motorSqlite(const ConnectionSettings& ajustes, Espera& espera)
{
    return std::make_unique<MotorSqlite>(ajustes, espera);
}

}  // namespace db
