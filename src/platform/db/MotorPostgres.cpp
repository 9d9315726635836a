#include "platform/db/Dates.h"
#include "platform/db/Dialect.h"
#include "platform/db/Error.h"
#include "platform/db/Motor.h"

#include <QDeadlineTimer>
#include <QHash>
#include <cerrno>
#include <climits>
#include <libpq-fe.h>
#include <poll.h>

namespace db {

namespace {

// Type numbers of the server's built-in types that are not read as text.
enum : Oid {
    kBool = 16, kBytea = 17, kInt8 = 20, kInt2 = 21, kInt4 = 23, kOid = 26,
    kFloat4 = 700, kFloat8 = 701, kNumeric = 1700, kDate = 1082, kTime = 1083, kTimestamp = 1114, kTimestampTz = 1184,
};

QMetaType tipoDe(Oid tipo)
{
    switch (tipo) {
    case kBool: return QMetaType(QMetaType::Bool);
    case kInt8: return QMetaType(QMetaType::LongLong);
    case kInt2:
    case kInt4: return QMetaType(QMetaType::Int);
    case kOid: return QMetaType(QMetaType::UInt);
    case kFloat4:
    case kFloat8:
    case kNumeric: return QMetaType(QMetaType::Double);
    case kBytea: return QMetaType(QMetaType::QByteArray);
    case kDate: return QMetaType(QMetaType::QDate);
    case kTime: return QMetaType(QMetaType::QTime);
    case kTimestamp:
    case kTimestampTz: return QMetaType(QMetaType::QDateTime);
    default: return QMetaType(QMetaType::QString);
    }
}

QVariant convierte(Oid tipo, const char* v, int largo)
{
    const QByteArray texto = QByteArray::fromRawData(v, largo);
    switch (tipo) {
    case kBool: return QVariant(largo > 0 && v[0] == 't');
    case kInt8: return QVariant(texto.toLongLong());
    case kInt2:
    case kInt4: return QVariant(texto.toInt());
    case kOid: return QVariant(texto.toUInt());
    case kFloat4:
    case kFloat8:
    case kNumeric: return QVariant(texto.toDouble());
    case kBytea: {
        size_t n = 0;
        unsigned char* b = PQunescapeBytea(reinterpret_cast<const unsigned char*>(v), &n);
        QByteArray r(reinterpret_cast<const char*>(b), qsizetype(n));
        PQfreemem(b);
        return QVariant(r);
    }
    case kDate: return QVariant(QDate::fromString(QString::fromLatin1(texto), Qt::ISODate));
    case kTime: return QVariant(QTime::fromString(QString::fromLatin1(texto.left(12)), Qt::ISODateWithMs));
    case kTimestamp: {
        // The wall clock the server holds, never shifted to another zone.
        QString t = QString::fromLatin1(texto);
        QDate fecha;
        QTime hora;
        if (leeFechaGuardada(t, fecha, hora))
            return QVariant(QDateTime(fecha, hora));
        t.replace(QLatin1Char(' '), QLatin1Char('T'));
        const QDateTime d = QDateTime::fromString(t, Qt::ISODateWithMs);
        return QVariant(QDateTime(d.date(), d.time()));
    }
    case kTimestampTz: {
        QString t = QString::fromLatin1(texto);
        t.replace(QLatin1Char(' '), QLatin1Char('T'));
        if (t.size() > 3 && (t[t.size() - 3] == QLatin1Char('+') || t[t.size() - 3] == QLatin1Char('-')))
            t += QStringLiteral(":00");
        return QVariant(QDateTime::fromString(t, Qt::ISODateWithMs).toLocalTime());
    }
    default: return QVariant(QString::fromUtf8(v, largo));
    }
}

bool esConexionRota(const QByteArray& estado)
{
    return estado.startsWith("08") || estado == "57P01" || estado == "57P02" || estado == "57P03";
}

// The values of one call as libpq takes them: text, or raw bytes for byte arrays.
struct Valores {
    std::vector<QByteArray> datos;
    std::vector<const char*> punteros;
    std::vector<int> largos;
    std::vector<int> formatos;

    explicit Valores(const QVariantList& valores)
    {
        datos.reserve(size_t(valores.size()));
        for (const QVariant& v : valores) {
            int formato = 0;
            if (esValorNulo(v)) {
                datos.emplace_back();
            } else {
                switch (v.typeId()) {
                case QMetaType::Bool:
                    datos.push_back(v.toBool() ? "1" : "0");
                    break;
                case QMetaType::Double:
                case QMetaType::Float:
                    datos.push_back(QByteArray::number(v.toDouble(), 'g', 17));
                    break;
                case QMetaType::QByteArray:
                    datos.push_back(v.toByteArray());
                    formato = 1;
                    break;
                default:
                    datos.push_back(v.toString().toUtf8());
                    break;
                }
            }
            formatos.push_back(formato);
        }
        for (size_t i = 0; i < datos.size(); ++i) {
            punteros.push_back(datos[i].isNull() ? nullptr : datos[i].constData());
            largos.push_back(int(datos[i].size()));
        }
    }
    int cuenta() const { return int(datos.size()); }
};

void sinAvisos(void*, const char*) {}

class MotorPostgres final : public Motor {
public:
    explicit MotorPostgres(const ConnectionSettings& a) : ajustes_(a) {}
    ~MotorPostgres() override { cierra(); }

    void abre() override
    {
        cierra();
        const QByteArray host = ajustes_.host.toUtf8(), puerto = QByteArray::number(ajustes_.port),
                         base = ajustes_.database.toUtf8(), usuario = ajustes_.user.toUtf8(),
                         clave = ajustes_.password.toUtf8(),
                         espera = QByteArray::number(qMax(1, ajustes_.connectTimeoutSeconds));
        // Keepalives find a server that vanished without closing the link.
        const char* claves[] = {"host", "port", "dbname", "user", "password", "connect_timeout", "keepalives",
                                "keepalives_idle", "keepalives_interval", "keepalives_count", "application_name",
                                "client_encoding", nullptr};
        const char* valores[] = {host.constData(), puerto.constData(), base.constData(), usuario.constData(),
                                 clave.constData(), espera.constData(), "1", "60", "10", "6", "Tramiq", "UTF8",
                                 nullptr};
        con_ = PQconnectdbParams(claves, valores, 0);
        if (!con_ || PQstatus(con_) != CONNECTION_OK) {
            const QString texto = con_ ? QString::fromUtf8(PQerrorMessage(con_)).trimmed()
                                       : QStringLiteral("No hay memoria para abrir la conexión.");
            cierra();
            throw Error(ErrorConexion, texto);
        }
        PQsetNoticeProcessor(con_, &sinAvisos, nullptr);
        perdido_ = false;
        // Our SQL is written for standard strings ('\' is an ordinary
        // character), whatever the server's or the database's default.
        QString inicio = QStringLiteral("SET standard_conforming_strings = on; SET statement_timeout = %1")
                             .arg(qint64(ajustes_.commandTimeoutSeconds) * 1000);
        if (!ajustes_.schema.isEmpty()) {
            // A schema name is ours (settings or tests), never a user's; quote it anyway.
            QString citado = ajustes_.schema;
            citado.replace(QLatin1Char('"'), QStringLiteral("\"\""));
            inicio += QStringLiteral("; SET search_path TO \"%1\"").arg(citado);
        }
        ejecutaSimple(inicio);
    }

    void cierra() override
    {
        if (con_)
            PQfinish(con_);
        con_ = nullptr;
        preparadas_.clear();
    }

    bool abierto() const override { return con_ != nullptr && !perdido_; }
    bool perdido() const override { return perdido_; }

    Resultado ejecuta(const QString& sql, const QVariantList& valores) override
    {
        exigeAbierta();
        if (!convienePreparar(sql, !valores.isEmpty())) {
            // The simple protocol (schema changes, several statements at once):
            // only ever for a statement without values.
            const QByteArray texto = sql.toUtf8();
            revisaEnvio(PQsendQuery(con_, texto.constData()));
            return recoge();
        }
        try {
            return ejecutaPreparada(sql, valores);
        } catch (const Error& e) {
            // A kept plan whose columns changed under it (a schema upgrade):
            // prepared again, once, when no transaction depends on it.
            if (e.estadoSql() != QLatin1String("0A000") || !con_ || PQtransactionStatus(con_) != PQTRANS_IDLE)
                throw;
            olvida(sql);
            return ejecutaPreparada(sql, valores);
        }
    }

    void ejecutaSimple(const QString& sql) override
    {
        exigeAbierta();
        const QByteArray texto = sql.toUtf8();
        revisaEnvio(PQsendQuery(con_, texto.constData()));
        recoge();
    }

private:
    void exigeAbierta() const
    {
        if (perdido_)
            throw Error(ErrorConexionPerdida, QStringLiteral("La conexión con el servidor se perdió."));
        if (!con_)
            throw Error(ErrorConexion, QStringLiteral("La conexión con la base de datos no está abierta."));
    }

    Resultado ejecutaPreparada(const QString& sql, const QVariantList& valores)
    {
        QByteArray nombre = preparadas_.value(sql);
        if (nombre.isEmpty()) {
            nombre = "tmq" + QByteArray::number(++numerador_);
            const QByteArray texto = dialect::marcadoresNumerados(sql).toUtf8();
            revisaEnvio(PQsendPrepare(con_, nombre.constData(), texto.constData(), 0, nullptr));
            recoge();
            preparadas_.insert(sql, nombre);
        }
        const Valores v(valores);
        revisaEnvio(PQsendQueryPrepared(con_, nombre.constData(), v.cuenta(), v.punteros.data(), v.largos.data(),
                                        v.formatos.data(), 0));
        return recoge();
    }

    void olvida(const QString& sql)
    {
        const QByteArray nombre = preparadas_.take(sql);
        if (!nombre.isEmpty())
            ejecutaSimple(QStringLiteral("DEALLOCATE %1").arg(QString::fromLatin1(nombre)));
    }

    void revisaEnvio(int enviado)
    {
        if (!enviado)
            fallaConexion(QString::fromUtf8(PQerrorMessage(con_)).trimmed(), {});
    }

    [[noreturn]] void fallaConexion(const QString& texto, const QString& estado)
    {
        if (PQstatus(con_) == CONNECTION_BAD) {
            perdido_ = true;
            throw Error(ErrorConexionPerdida, texto, estado);
        }
        throw Error(ErrorConsulta, texto, estado);
    }

    // Waits until a whole result can be read without blocking; false when
    // the deadline passed first.
    bool esperaRespuesta(const QDeadlineTimer& limite)
    {
        while (PQisBusy(con_)) {
            pollfd p{PQsocket(con_), POLLIN, 0};
            const qint64 resta = limite.remainingTime();
            if (resta == 0)
                return false;
            const int n = poll(&p, 1, resta < 0 || resta > INT_MAX ? INT_MAX : int(resta));
            if (n == 0)
                return false;
            if (n < 0 && errno != EINTR)
                return true;  // PQgetResult reports the broken link
            if (n > 0 && !PQconsumeInput(con_))
                return true;
        }
        return true;
    }

    // A call that outlived the command limit: the server is asked to cancel it;
    // when even that gets no answer the link is given up and opened anew later.
    [[noreturn]] void cancelaPorLimite()
    {
        if (PGcancel* cancel = PQgetCancel(con_)) {
            char error[256];
            PQcancel(cancel, error, int(sizeof error));
            PQfreeCancel(cancel);
        }
        const QDeadlineTimer gracia(2000);
        bool respondio = true;
        while ((respondio = esperaRespuesta(gracia))) {
            PGresult* r = PQgetResult(con_);
            if (!r)
                break;
            PQclear(r);
        }
        if (!respondio || PQstatus(con_) == CONNECTION_BAD) {
            PQfinish(con_);
            con_ = nullptr;
            preparadas_.clear();
            perdido_ = true;
        }
        throw Error(ErrorTiempoAgotado,
                    QStringLiteral("La base de datos no respondió en %1 segundos y la operación se canceló.")
                        .arg(ajustes_.commandTimeoutSeconds),
                    QStringLiteral("57014"));
    }

    Resultado recoge()
    {
        // The server's own limit normally answers first; this one covers a
        // server that stopped answering at all.
        const QDeadlineTimer limite(qint64(ajustes_.commandTimeoutSeconds) * 1000 + 500);
        Resultado r;
        QString error;
        QString estado;
        for (;;) {
            if (!esperaRespuesta(limite))
                cancelaPorLimite();
            PGresult* res = PQgetResult(con_);
            if (!res)
                break;
            switch (PQresultStatus(res)) {
            case PGRES_TUPLES_OK:
                r.filas = filas(res);
                r.afectadas = atoi(PQcmdTuples(res));
                break;
            case PGRES_COMMAND_OK:
                r.afectadas = atoi(PQcmdTuples(res));
                break;
            case PGRES_FATAL_ERROR:
            case PGRES_BAD_RESPONSE:
                if (error.isEmpty()) {
                    estado = QString::fromLatin1(PQresultErrorField(res, PG_DIAG_SQLSTATE));
                    error = QString::fromUtf8(PQresultErrorField(res, PG_DIAG_MESSAGE_PRIMARY));
                    if (const char* detalle = PQresultErrorField(res, PG_DIAG_MESSAGE_DETAIL))
                        error += QLatin1Char('\n') + QString::fromUtf8(detalle);
                    if (error.isEmpty())
                        error = QString::fromUtf8(PQresultErrorMessage(res)).trimmed();
                }
                break;
            default:
                break;
            }
            PQclear(res);
            if (PQstatus(con_) == CONNECTION_BAD)
                break;
        }
        if (PQstatus(con_) == CONNECTION_BAD) {
            perdido_ = true;
            if (error.isEmpty())
                error = QString::fromUtf8(PQerrorMessage(con_)).trimmed();
            throw Error(ErrorConexionPerdida, error, estado);
        }
        if (!error.isEmpty()) {
            if (estado == QLatin1String("57014"))
                throw Error(ErrorTiempoAgotado, error, estado);
            if (esConexionRota(estado.toLatin1())) {
                perdido_ = true;
                throw Error(ErrorConexionPerdida, error, estado);
            }
            throw Error(ErrorConsulta, error, estado);
        }
        return r;
    }

    static Recordset filas(const PGresult* res)
    {
        const int columnas = PQnfields(res);
        const int cuantas = PQntuples(res);
        QStringList campos;
        std::vector<Oid> tipos;
        for (int c = 0; c < columnas; ++c) {
            campos << QString::fromUtf8(PQfname(res, c));
            tipos.push_back(PQftype(res, c));
        }
        QVector<QVariantList> filas;
        filas.reserve(cuantas);
        for (int f = 0; f < cuantas; ++f) {
            QVariantList fila;
            fila.reserve(columnas);
            for (int c = 0; c < columnas; ++c) {
                if (PQgetisnull(res, f, c))
                    fila << QVariant(tipoDe(tipos[size_t(c)]));
                else
                    fila << convierte(tipos[size_t(c)], PQgetvalue(res, f, c), PQgetlength(res, f, c));
            }
            filas << std::move(fila);
        }
        return Recordset(std::move(campos), std::move(filas));
    }

    ConnectionSettings ajustes_;
    PGconn* con_ = nullptr;
    bool perdido_ = false;
    QHash<QString, QByteArray> preparadas_;
    int numerador_ = 0;
};

}  // namespace

std::unique_ptr<Motor> motorPostgres(const ConnectionSettings& ajustes)
{
    return std::make_unique<MotorPostgres>(ajustes);
}

}  // namespace db
