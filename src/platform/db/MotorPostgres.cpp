#include "platform/db/Ayudante.h"
#include "platform/db/Dates.h"
#include "platform/db/Dialect.h"
#include "platform/db/Error.h"
#include "platform/db/Motor.h"
#include "platform/db/SentenciasGuardadas.h"

#include <QDeadlineTimer>
#include <QScopeGuard>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <libpq-fe.h>
#include <memory>
#include <mutex>
#include <poll.h>
#include <system_error>
#include <thread>

namespace db {

namespace {

// Type numbers of the server's built-in types that are not read as text.
enum : Oid {
    kBool = 16,
    kBytea = 17,
    kInt8 = 20,
    kInt2 = 21,
    kInt4 = 23,
    kOid = 26,
    kFloat4 = 700,
    kFloat8 = 701,
    kNumeric = 1700,
    kDate = 1082,
    kTime = 1083,
    kTimestamp = 1114,
    kTimestampTz = 1184,
};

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
    case kTimestamp:
    case kTimestampTz: {
        // The wall clock the server writes, a moment with a zone in the
        // server's zone: never shifted to the client's.
        QString t = QString::fromLatin1(texto);
        QDate fecha;
        QTime hora;
        if (leeFechaGuardada(t, fecha, hora))
            return QVariant(momentoGuardado(fecha, hora));
        t.replace(QLatin1Char(' '), QLatin1Char('T'));
        const QDateTime d = QDateTime::fromString(t, Qt::ISODateWithMs);
        return QVariant(momentoGuardado(d.date(), d.time()));
    }
    default: return QVariant(QString::fromUtf8(v, largo));
    }
}

bool esConexionRota(const QByteArray& estado)
{
    return estado.startsWith("08") || estado == "57P01" || estado == "57P02" || estado == "57P03";
}

// The server's error in a result: its text (with its detail), its SQLSTATE
// and the rule of the tables that refused, when it names one.
void leeError(const PGresult* res, QString& error, QString& estado, QString& restriccion)
{
    estado = QString::fromLatin1(PQresultErrorField(res, PG_DIAG_SQLSTATE));
    restriccion = QString::fromUtf8(PQresultErrorField(res, PG_DIAG_CONSTRAINT_NAME));
    error = QString::fromUtf8(PQresultErrorField(res, PG_DIAG_MESSAGE_PRIMARY));
    if (const char* detalle = PQresultErrorField(res, PG_DIAG_MESSAGE_DETAIL))
        error += QLatin1Char('\n') + QString::fromUtf8(detalle);
    if (error.isEmpty())
        error = QString::fromUtf8(PQresultErrorMessage(res)).trimmed();
}

// The values of one call as libpq takes them: text, or raw bytes for byte
// arrays; all of them in one buffer, one after the other, each converted once.
struct Valores {
    QByteArray datos;
    std::vector<const char*> punteros;
    std::vector<int> largos;
    std::vector<int> formatos;

    explicit Valores(const QVariantList& valores)
    {
        const size_t cuantos = size_t(valores.size());
        std::vector<qsizetype> inicios;
        inicios.reserve(cuantos);
        largos.reserve(cuantos);
        formatos.reserve(cuantos);
        for (const QVariant& v : valores) {
            const qsizetype inicio = datos.size();
            int formato = 0;
            const bool nulo = esValorNulo(v);
            if (!nulo) {
                switch (v.typeId()) {
                case QMetaType::Bool: datos += v.toBool() ? '1' : '0'; break;
                case QMetaType::Double:
                case QMetaType::Float: datos += QByteArray::number(v.toDouble(), 'g', 17); break;
                case QMetaType::QByteArray:
                    datos += *static_cast<const QByteArray*>(v.constData());
                    formato = 1;
                    break;
                default: agregaComoTexto(v, datos); break;
                }
            }
            inicios.push_back(nulo ? -1 : inicio);
            largos.push_back(int(datos.size() - inicio));
            formatos.push_back(formato);
            // libpq reads a value sent as text up to its zero.
            datos += '\0';
        }
        // Pointed at once every value is in: the buffer no longer moves.
        punteros.reserve(cuantos);
        for (const qsizetype inicio : inicios)
            punteros.push_back(inicio < 0 ? nullptr : datos.constData() + inicio);
    }
    int cuenta() const { return int(largos.size()); }
};

// How long a call's wait is sliced, so that its watcher is told.
constexpr int kTramo = kMilisegundosEntreAvisos;
// The transaction control of statements sent together, kept prepared.
const QString kBegin = QStringLiteral("BEGIN");
const QString kCommit = QStringLiteral("COMMIT");
// Rows of a result converted between two looks at the clock of its call.
constexpr int kFilasEntreAvisos = 256;
// From this many rows on, a result is converted in two halves at once.
constexpr int kFilasParaDividir = 512;
// After the limit or the clerk's giving up: how long the cancel may take to be
// sent and the server to answer it, before the link is dropped.
constexpr qint64 kGracia = 1500;

// A result of libpq's, freed with it.
using ResultadoCrudo = std::unique_ptr<PGresult, decltype(&PQclear)>;

// How a wait on the server's socket ended.
enum class Fin { Listo, Limite, Abandono };

// The cancel request of a call, sent from a thread of its own: libpq sends it
// with no deadline, and a stopped server would hold it for ever. When it does
// not come back in time the thread is left behind; it ends when the server
// answers or the program does. Only so many are left waiting at once: past
// them a call at its limit drops its link without asking, as it does when its
// request does not come back in time.
constexpr int kCancelacionesPendientes = 4;
std::atomic<int> cancelacionesPendientes{0};

struct Cancelacion {
    std::mutex m;
    std::condition_variable listo;
    bool terminada = false;
    bool enviada = false;
};

class MotorPostgres final : public Motor {
public:
    MotorPostgres(const ConnectionSettings& a, Espera& espera)
        : ajustes_(a), espera_(espera), preparadas_(a.statementCacheSize)
    {
    }
    ~MotorPostgres() override { cierra(); }

    void abre() override
    {
        cierra();
        const QByteArray host = ajustes_.host.toUtf8(), puerto = QByteArray::number(ajustes_.port),
                         base = ajustes_.database.toUtf8(), usuario = ajustes_.user.toUtf8(),
                         clave = ajustes_.password.toUtf8();
        // Never in the clear over the network (a unix socket ignores it): the
        // server's certificate is checked too when ~/.postgresql/root.crt holds
        // it, or when PGSSLMODE asks for that.
        const QByteArray pedido = qgetenv("PGSSLMODE");
        const QByteArray cifrado =
            pedido == "verify-ca" || pedido == "verify-full" ? pedido : QByteArrayLiteral("require");
        // Keepalives find a server that vanished without closing the link.
        const char* claves[] = {"host",
                                "port",
                                "dbname",
                                "user",
                                "password",
                                "sslmode",
                                "keepalives",
                                "keepalives_idle",
                                "keepalives_interval",
                                "keepalives_count",
                                "application_name",
                                "client_encoding",
                                nullptr};
        const char* valores[] = {host.constData(),
                                 puerto.constData(),
                                 base.constData(),
                                 usuario.constData(),
                                 clave.constData(),
                                 cifrado.constData(),
                                 "1",
                                 "60",
                                 "10",
                                 "6",
                                 "Tramiq",
                                 "UTF8",
                                 nullptr};
        // Opened step by step, so that the wait is watched and bounded by our own limit.
        con_ = PQconnectStartParams(claves, valores, 0);
        if (!con_)
            throw Error(ErrorConexion, QStringLiteral("No hay memoria para abrir la conexión."));
        const int segundos = qMax(1, ajustes_.connectTimeoutSeconds);
        const QDeadlineTimer limite(qint64(segundos) * 1000);
        PostgresPollingStatusType paso = PGRES_POLLING_WRITING;
        while (PQstatus(con_) != CONNECTION_BAD && paso != PGRES_POLLING_OK && paso != PGRES_POLLING_FAILED) {
            const Fin fin = esperaSocket(paso == PGRES_POLLING_READING ? POLLIN : POLLOUT, limite, true);
            if (fin != Fin::Listo) {
                cierra();
                throw Error(ErrorConexion, fin == Fin::Limite
                                               ? QStringLiteral("El servidor no contestó en %1 segundos.").arg(segundos)
                                               : QStringLiteral("Se dejó de esperar la respuesta del servidor."))
                    .conCausa(fin == Fin::Limite ? Causa::ServidorInalcanzable : Causa::EsperaAbandonada);
            }
            paso = PQconnectPoll(con_);
        }
        if (PQstatus(con_) != CONNECTION_OK) {
            const QString texto = QString::fromUtf8(PQerrorMessage(con_)).trimmed();
            cierra();
            throw Error(ErrorConexion, texto);
        }
        sesion_ = PQbackendPID(con_);
        PQsetNoticeReceiver(con_, &MotorPostgres::recibeAviso, this);
        // Nothing sent may block: a stopped server must not hold the window.
        PQsetnonblocking(con_, 1);
        perdido_ = false;
        // Each setting a session opens with, by its name; they go in one trip.
        std::vector<std::pair<QString, QString>> inicio;
        const auto pon = [&inicio](const char* nombre, const QString& valor) {
            inicio.emplace_back(QString::fromLatin1(nombre),
                                QStringLiteral("SET %1 = %2").arg(QLatin1String(nombre), valor));
        };
        // Our SQL is written for standard strings ('\' is an ordinary
        // character), and dates and intervals are read in the server's ISO
        // form, whatever the server's, the database's or the login's own
        // setting (a session's SET outranks them all). Our reads are a
        // clerk's, answered in a second or less: compiling one to machine code
        // takes longer than it saves (half a second of a year's report by
        // delegations).
        pon("standard_conforming_strings", QStringLiteral("on"));
        pon("DateStyle", QStringLiteral("'ISO, YMD'"));
        pon("IntervalStyle", QStringLiteral("'postgres'"));
        pon("jit", QStringLiteral("off"));
        pon("statement_timeout", QString::number(qint64(ajustes_.commandTimeoutSeconds) * 1000));
        // A session whose link was lost ends as soon as the server notices, even while it waits on a lock, so that
        // what it was sent is settled by its end (llamadas::averigua waits for it); over the network the server
        // also asks after a workstation that vanished without closing the link, as the workstation does.
        pon("client_connection_check_interval", QStringLiteral("1000"));
        pon("tcp_keepalives_idle", QStringLiteral("60"));
        pon("tcp_keepalives_interval", QStringLiteral("10"));
        pon("tcp_keepalives_count", QStringLiteral("6"));
        // What a store promises and what a read returns do not follow what the login may set on itself (ALTER
        // ROLE ... SET, which every workstation's next session takes): a transaction sees each statement's moment
        // and waits for a lock as long as the command limit lets it; no timeout of the server's ends it or its
        // session halfway, and an error ends neither (a savepoint goes on); a search through the trigram indexes
        // gets every row they hold.
        pon("default_transaction_isolation", QStringLiteral("'read committed'"));
        pon("lock_timeout", QStringLiteral("0"));
        pon("idle_in_transaction_session_timeout", QStringLiteral("0"));
        pon("exit_on_error", QStringLiteral("off"));
        pon("gin_fuzzy_search_limit", QStringLiteral("0"));
        if (PQserverVersion(con_) >= 170000)
            pon("transaction_timeout", QStringLiteral("0"));
        // The schema too, public when none is given: the login's own search_path
        // would hide the tables. Names come from the settings file: quoted as identifiers.
        const auto citado = [](QString nombre) {
            return QLatin1Char('"') + nombre.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
        };
        pon("search_path", citado(ajustes_.schema.isEmpty() ? QStringLiteral("public") : ajustes_.schema));
        // A commit answers once it is on disk, here and on every synchronous standby (`on`): the least that
        // keeps what a clerk is told was stored, and what the capture's confirmation waits for. Weaker values
        // (off, local, remote_write: a standby that has it only in memory) give way to it; `remote_apply`, when
        // the session starts with it, stays: it also waits until the standbys show the commit.
        inicio.emplace_back(QStringLiteral("synchronous_commit"),
                            QStringLiteral("SELECT set_config('synchronous_commit', CASE "
                                           "current_setting('synchronous_commit') WHEN 'remote_apply' THEN "
                                           "'remote_apply' ELSE 'on' END, false)"));
        QStringList juntos;
        for (const auto& ajuste : inicio)
            juntos << ajuste.second;
        // A lost link or our limit is no refusal.
        const auto esRechazo = [](const Error& e) { return e.number() == ErrorConsulta && !e.estadoSql().isEmpty(); };
        try {
            ejecutaSimple(juntos.join(QStringLiteral("; ")));
        } catch (const Error& e) {
            if (!esRechazo(e))
                throw;
            // The server refused one of them (PostgreSQL 13 knows no client_connection_check_interval; 14 and
            // later refuse it where the system cannot tell a closed link): each sent alone, the first refused is
            // named, with the server's answer. Once they all take, the session has them.
            for (const auto& [nombre, sql] : inicio) {
                try {
                    ejecutaSimple(sql);
                } catch (const Error& r) {
                    if (!esRechazo(r))
                        throw;
                    rechazaElAjuste(nombre, r);
                }
            }
        }
        if (!ajustes_.role.isEmpty())
            ejecutaSimple(QStringLiteral("SET ROLE ") + citado(ajustes_.role));
    }

    void cierra() override
    {
        if (con_)
            PQfinish(con_);
        con_ = nullptr;
        preparadas_.vacia([](const QByteArray&) {});
        lecturaAbierta_ = false;
        pedidasPorAdelantado_ = 0;
        sobrantes_ = {};
    }

    bool abierto() const override { return con_ != nullptr && !perdido_; }

    bool enTransaccion() override
    {
        if (!con_ || perdido_)
            return false;
        const PGTransactionStatusType estado = PQtransactionStatus(con_);
        return estado == PQTRANS_INTRANS || estado == PQTRANS_INERROR || estado == PQTRANS_ACTIVE;
    }

    bool perdido() override
    {
        if (perdido_ || !con_)
            return perdido_;
        // A server that was stopped or restarted said goodbye on the idle link,
        // or closed it: read that before sending anything on a link that is gone.
        pollfd p{PQsocket(con_), POLLIN, 0};
        if (poll(&p, 1, 0) > 0) {
            if (!PQconsumeInput(con_))
                perdido_ = true;
            // Parses what was read: a fatal word reaches recibeAviso.
            PQisBusy(con_);
        }
        return perdido_;
    }

    Resultado ejecuta(const QString& sql, const QVariantList& valores) override
    {
        exigeAbierta();
        if (!convienePreparar(sql, !valores.isEmpty())) {
            // The simple protocol (schema changes, several statements at once):
            // only ever for a statement without values.
            const QByteArray texto = sql.toUtf8();
            return ida(PQsendQuery(con_, texto.constData()), desenlaceIncierto(sql));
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
        ida(PQsendQuery(con_, texto.constData()), desenlaceIncierto(sql));
    }

    // libpq's pipeline: every statement sent at once with one sync point at
    // the end, so that the server answers them all at once. Each group but
    // the last runs between a BEGIN and a COMMIT of its own; the last ends at
    // the sync point. A failure skips everything after it up to that point:
    // its group is undone and the groups after it do not run.
    std::vector<Respuesta> ejecutaEnUnaIda(const std::vector<Sentencia>& sentencias) override
    {
        exigeAbierta();
        if (PQtransactionStatus(con_) != PQTRANS_IDLE)
            throw Error(ErrorConsulta,
                        QStringLiteral("Las sentencias que van juntas no pueden correr dentro de una transacción."));
        const size_t cuantas = sentencias.size();
        if (cuantas == 0)
            return {};
        const auto cierraGrupo = [&](size_t i) { return i + 1 == cuantas || !sentencias[i].conLaSiguiente; };
        const auto abreGrupo = [&](size_t i) { return i == 0 || cierraGrupo(i - 1); };
        // The first statement of the last group, which ends at the sync point.
        size_t ultimo = cuantas - 1;
        while (ultimo > 0 && sentencias[ultimo - 1].conLaSiguiente)
            --ultimo;
        // Every statement is named before any runs: all of them stay prepared
        // until the trip ends, past the cache's limit if need be (the next
        // statement prepared brings it back within it).
        struct Fijas {
            SentenciasGuardadas<QByteArray>& p;
            ~Fijas() { p.sueltaTodas(); }
        } fijas{preparadas_};
        std::vector<QByteArray> nombres;
        nombres.reserve(cuantas);
        // Whether each may store something, and whether any from it on may.
        std::vector<bool> guarda, desde(cuantas + 1, false);
        const auto fijada = [&](const QString& sql) {
            const QByteArray nombre = preparada(sql);
            preparadas_.fija(sql);
            return nombre;
        };
        for (const Sentencia& s : sentencias) {
            nombres.push_back(fijada(s.sql));
            guarda.push_back(puedeGuardar(s.sql));
        }
        // Transaction control goes by name too: a COMMIT parsed anew each
        // time is parsed while its transaction still holds what it took.
        const QByteArray abre = ultimo > 0 ? fijada(kBegin) : QByteArray();
        const QByteArray cierra = ultimo > 0 ? fijada(kCommit) : QByteArray();
        for (size_t i = cuantas; i-- > 0;)
            desde[i] = guarda[i] || desde[i + 1];
        // A value that cannot be sent is refused before anything is.
        std::vector<Valores> valores;
        valores.reserve(cuantas);
        for (const Sentencia& s : sentencias)
            valores.emplace_back(s.valores);
        if (!PQenterPipelineMode(con_))
            fallaConexion(QString::fromUtf8(PQerrorMessage(con_)).trimmed(), {});
        std::vector<Respuesta> respuestas;
        respuestas.reserve(cuantas);
        try {
            const auto control = [&](const QByteArray& nombre) {
                return PQsendQueryPrepared(con_, nombre.constData(), 0, nullptr, nullptr, nullptr, 0) == 1;
            };
            bool enviado = true;
            for (size_t i = 0; i < cuantas && enviado; ++i) {
                if (i < ultimo && abreGrupo(i))
                    enviado = control(abre);
                const Valores& v = valores[i];
                enviado = enviado && PQsendQueryPrepared(con_, nombres[i].constData(), v.cuenta(), v.punteros.data(),
                                                         v.largos.data(), v.formatos.data(), 0);
                if (enviado && i < ultimo && cierraGrupo(i))
                    enviado = control(cierra);
            }
            Plazo plazo = envia(enviado && PQpipelineSync(con_), desde[0]);
            // A link lost now leaves the call's outcome unknown once a group
            // that stored something committed, or, before any failure, when
            // the group being read or one after it may store.
            bool guardo = false;
            bool fallo = false;
            bool grupoGuarda = false;
            const auto incierto = [&](size_t siguiente) {
                return guardo || (!fallo && (grupoGuarda || desde[siguiente]));
            };
            // One answer: its rows or its failure. The limit, or the clerk's
            // giving up, ends the whole call.
            const auto lee = [&](bool guardaAlgo, bool despues) {
                Respuesta r;
                try {
                    r.filas = recoge(plazo, guardaAlgo, despues).filas;
                } catch (const Error& e) {
                    if (perdido_ || !con_)
                        throw;
                    if (e.number() == ErrorTiempoAgotado)
                        throw sinSaber(e, e.desenlaceIncierto() || despues);
                    r.error = e;
                }
                return r;
            };
            for (size_t i = 0; i < cuantas; ++i) {
                // A BEGIN that failed is told as its group's first failure.
                const std::optional<Error> alAbrir =
                    i < ultimo && abreGrupo(i) ? lee(false, incierto(i)).error : std::nullopt;
                Respuesta r = lee(guarda[i], incierto(i + 1));
                if (alAbrir && !fallo)
                    r = Respuesta{{}, alAbrir};
                fallo = fallo || r.error.has_value();
                grupoGuarda = grupoGuarda || (guarda[i] && !fallo);
                respuestas.push_back(std::move(r));
                if (i >= ultimo || !cierraGrupo(i))
                    continue;
                // A commit that failed (a constraint checked at its end) is the group's last statement's failure.
                if (const std::optional<Error> alCerrar = lee(false, incierto(i + 1)).error; alCerrar && !fallo) {
                    respuestas.back() = Respuesta{{}, alCerrar};
                    fallo = true;
                }
                guardo = guardo || (grupoGuarda && !fallo);
                grupoGuarda = false;
            }
            // The last group commits at the sync point.
            if (std::optional<Error> alTerminar = recogeSincronia(plazo, incierto(cuantas)); alTerminar && !fallo)
                respuestas.back() = Respuesta{{}, alTerminar};
            if (!PQexitPipelineMode(con_))
                fallaConexion(QString::fromUtf8(PQerrorMessage(con_)).trimmed(), {});
        } catch (const Error&) {
            // What is left of the pipeline can no longer be read in order.
            if (con_ && PQpipelineStatus(con_) != PQ_PIPELINE_OFF)
                suelta();
            throw;
        }
        // A group that failed inside its BEGIN left its transaction open and
        // aborted; without an answer the session's end undoes it.
        if (PQtransactionStatus(con_) == PQTRANS_INERROR) {
            try {
                ejecutaSimple(QStringLiteral("ROLLBACK"));
            } catch (const Error&) {
                suelta();
            }
        }
        return respuestas;
    }

    // A cursor in a read-only transaction of its own (or in the caller's,
    // when one is open), planned for reading every row, as a plain read is.
    // Its rows are those of one moment, however long the reading takes. The
    // plan is made when the cursor is declared: a caller's transaction gets
    // its own way of planning back at once.
    void abreLectura(const QString& sql, const QVariantList& valores) override
    {
        exigeAbierta();
        cierraLectura();
        transaccionDeLectura_ = PQtransactionStatus(con_) == PQTRANS_IDLE;
        lecturaAbierta_ = true;
        lecturaAcabada_ = false;
        try {
            QString antes;
            if (transaccionDeLectura_)
                ejecutaSimple(QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ, READ ONLY; "
                                             "SET LOCAL cursor_tuple_fraction = 1"));
            else
                antes = ejecuta(QStringLiteral("SELECT current_setting('cursor_tuple_fraction'), "
                                               "set_config('cursor_tuple_fraction', '1', true)"),
                                {})
                            .filas.campo(0)
                            .toString();
            ejecuta(QStringLiteral("DECLARE tmq_lectura NO SCROLL CURSOR FOR ") + sql, valores);
            if (!transaccionDeLectura_)
                ejecuta(QStringLiteral("SELECT set_config('cursor_tuple_fraction', ?, true)"), {antes});
        } catch (const Error&) {
            cierraLectura();
            throw;
        }
    }

    // A read in its own transaction asks for the next chunk before it
    // converts the one that came, so the server makes it while the caller
    // works on this one. Inside the caller's transaction it asks only for
    // what is wanted: a failure there must reach the caller, never be left
    // behind in a chunk nobody asked for.
    Recordset leeLectura(int filas) override
    {
        exigeAbierta();
        if (!transaccionDeLectura_)
            return ejecuta(QStringLiteral("FETCH FORWARD %1 FROM tmq_lectura").arg(filas), {}).filas;
        Recordset r = tomaSobrantes(filas);
        while (r.cuenta() < filas && !lecturaAcabada_) {
            const int pedidas =
                pedidasPorAdelantado_ > 0 ? std::exchange(pedidasPorAdelantado_, 0) : pideFilas(filas - r.cuenta());
            ResultadoCrudo res = recogeFilas();
            const int llegaron = PQntuples(res.get());
            lecturaAcabada_ = llegaron < pedidas;
            if (!lecturaAcabada_ && r.cuenta() + llegaron >= filas)
                pedidasPorAdelantado_ = pideFilas(filas);
            agregaHasta(r, this->filas(res.get()), filas);
        }
        return r;
    }

    void cierraLectura() override
    {
        if (!lecturaAbierta_)
            return;
        lecturaAbierta_ = false;
        sobrantes_ = {};
        const bool adelantada = std::exchange(pedidasPorAdelantado_, 0) > 0;
        if (!con_ || perdido_)
            return;
        // The chunk asked for ahead is read and dropped: the link answers in
        // order. Its failure leaves the transaction to be undone as any other.
        if (adelantada) {
            try {
                recogeFilas();
            } catch (const Error&) {
                if (!con_ || perdido_)
                    return;
            }
        }
        if (transaccionDeLectura_)
            ejecutaSimple(QStringLiteral("ROLLBACK"));
        else if (PQtransactionStatus(con_) == PQTRANS_INTRANS)
            ejecutaSimple(QStringLiteral("CLOSE tmq_lectura"));
    }

private:
    // A setting the session opens with, refused by the server: the opening
    // fails naming it and the server's answer. Only a server older than 14 is
    // told it is too old for Tramiq.
    [[noreturn]] void rechazaElAjuste(const QString& nombre, const Error& e)
    {
        const QString version = QString::fromUtf8(PQparameterStatus(con_, "server_version"));
        const bool antiguo = PQserverVersion(con_) < 140000;
        cierra();
        QStringList respuesta = e.description().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (QString& linea : respuesta) {
            linea = linea.trimmed();
            if (linea.endsWith(QLatin1Char('.')))
                linea.chop(1);
        }
        throw Error(
            ErrorConexion,
            QStringLiteral(
                "El servidor de la base de datos tiene PostgreSQL %1 y no aceptó el ajuste %2 con que Tramiq abre cada sesión; respondió: «%3».")
                .arg(version, nombre, respuesta.join(QStringLiteral(". "))),
            e.estadoSql())
            .conCausa(antiguo ? Causa::ServidorAntiguo : Causa::AjusteRechazado);
    }

    // The cursor's next `filas` rows asked for, without waiting for them.
    int pideFilas(int filas)
    {
        const QByteArray texto = "FETCH FORWARD " + QByteArray::number(filas) + " FROM tmq_lectura";
        envia(PQsendQuery(con_, texto.constData()), false);
        return filas;
    }

    // The answer to the FETCH last asked for, its rows not converted yet. Its
    // wait starts now: the chunk asked for ahead waited on nobody meanwhile.
    ResultadoCrudo recogeFilas()
    {
        ResultadoCrudo res(nullptr, &PQclear);
        Plazo plazo = plazoDeLlamada();
        recoge(plazo, false, false, &res);
        if (!res)
            throw Error(ErrorConsulta, QStringLiteral("El servidor no devolvió las filas pedidas."));
        return res;
    }

    // Up to `filas` of the rows read ahead; the rest stay for the next call.
    Recordset tomaSobrantes(int filas)
    {
        if (sobrantes_.cuenta() <= filas)
            return std::exchange(sobrantes_, Recordset());
        QStringList campos = sobrantes_.campos();
        QVector<QVariantList> todas = std::move(sobrantes_).filas();
        sobrantes_ = Recordset(campos, todas.mid(filas));
        todas.resize(filas);
        return Recordset(std::move(campos), std::move(todas));
    }

    // `llegaron` after the rows of `r`, up to `filas` in all; the rest stay for the next call.
    void agregaHasta(Recordset& r, Recordset llegaron, int filas)
    {
        if (r.numCampos() == 0)
            r = std::move(llegaron);
        else
            r.agrega(llegaron.filas());
        if (r.cuenta() > filas) {
            sobrantes_ = r;
            r = tomaSobrantes(filas);
        }
    }

    // What the server says outside any call: its notices are not shown; a
    // fatal one is its goodbye, and the link is gone.
    static void recibeAviso(void* yo, const PGresult* aviso)
    {
        const char* gravedad = PQresultErrorField(aviso, PG_DIAG_SEVERITY_NONLOCALIZED);
        if (gravedad && (qstrcmp(gravedad, "FATAL") == 0 || qstrcmp(gravedad, "PANIC") == 0))
            static_cast<MotorPostgres*>(yo)->perdido_ = true;
    }

    void exigeAbierta() const
    {
        if (perdido_)
            throw Error(ErrorConexionPerdida, QStringLiteral("La conexión con el servidor se perdió."));
        if (!con_)
            throw Error(ErrorConexion, QStringLiteral("La conexión con la base de datos no está abierta."));
    }

    // Whether the statement's outcome is unknown when its answer never comes:
    // it may store something and no transaction of ours would take it back.
    bool desenlaceIncierto(const QString& sql) const
    {
        if (!puedeGuardar(sql))
            return false;
        return PQtransactionStatus(con_) == PQTRANS_IDLE ||
               QStringView(sql).trimmed().startsWith(QLatin1String("COMMIT"), Qt::CaseInsensitive);
    }

    // The name the statement is kept under, prepared now when it is new.
    QByteArray preparada(const QString& sql)
    {
        if (const QByteArray* guardada = preparadas_.busca(sql))
            return *guardada;
        for (QString vieja; preparadas_.llena() && !(vieja = preparadas_.menosUsada()).isNull();)
            olvida(vieja);
        const QByteArray nombre = "tmq" + QByteArray::number(++numerador_);
        const QByteArray texto = dialect::marcadoresNumerados(sql).toUtf8();
        ida(PQsendPrepare(con_, nombre.constData(), texto.constData(), 0, nullptr), false);
        preparadas_.guarda(sql, nombre);
        return nombre;
    }

    Resultado ejecutaPreparada(const QString& sql, const QVariantList& valores)
    {
        const QByteArray nombre = preparada(sql);
        const bool incierto = desenlaceIncierto(sql);
        const Valores v(valores);
        return ida(PQsendQueryPrepared(con_, nombre.constData(), v.cuenta(), v.punteros.data(), v.largos.data(),
                                       v.formatos.data(), 0),
                   incierto);
    }

    // Kept until the server has let it go: a statement the server still
    // holds is never lost track of.
    void olvida(const QString& sql)
    {
        const QByteArray* guardada = preparadas_.busca(sql);
        if (!guardada)
            return;
        const QByteArray nombre = *guardada;
        ejecutaSimple(QStringLiteral("DEALLOCATE %1").arg(QString::fromLatin1(nombre)));
        preparadas_.quita(sql);
    }

    [[noreturn]] void fallaConexion(const QString& texto, const QString& estado)
    {
        if (PQstatus(con_) == CONNECTION_BAD) {
            perdido_ = true;
            throw Error(ErrorConexionPerdida, texto, estado);
        }
        throw Error(ErrorConsulta, texto, estado);
    }

    // Waits until the socket is ready for `eventos`, a slice at a time, telling
    // the call's watcher between slices.
    Fin esperaSocket(short eventos, const QDeadlineTimer& limite, bool abandonable)
    {
        for (;;) {
            const qint64 resta = limite.remainingTime();
            if (resta == 0)
                return Fin::Limite;
            pollfd p{PQsocket(con_), eventos, 0};
            const int n = poll(&p, 1, resta < 0 ? kTramo : int(qMin<qint64>(resta, kTramo)));
            // Told also while a long result streams in, when the socket is never idle for a slice.
            if (!espera_.sigue() && abandonable)
                return Fin::Abandono;
            // Ready, or broken: libpq tells which when it reads.
            if (n > 0 || (n < 0 && errno != EINTR))
                return Fin::Listo;
        }
    }

    // Waits until a whole result can be read without blocking.
    Fin esperaRespuesta(const QDeadlineTimer& limite, bool abandonable)
    {
        while (PQisBusy(con_)) {
            const Fin fin = esperaSocket(POLLIN, limite, abandonable);
            if (fin != Fin::Listo)
                return fin;
            if (!PQconsumeInput(con_))
                return Fin::Listo;  // PQgetResult reports the broken link
        }
        return Fin::Listo;
    }

    // The server is asked to cancel the call in progress; false when the
    // request could not be sent before the deadline.
    bool pideCancelar(const QDeadlineTimer& limite)
    {
        if (cancelacionesPendientes.fetch_add(1) >= kCancelacionesPendientes) {
            --cancelacionesPendientes;
            return false;
        }
        PGcancel* cancel = PQgetCancel(con_);
        if (!cancel) {
            --cancelacionesPendientes;
            return false;
        }
        auto c = std::make_shared<Cancelacion>();
        try {
            std::thread([cancel, c] {
                char error[256];
                const bool enviada = PQcancel(cancel, error, int(sizeof error)) == 1;
                PQfreeCancel(cancel);
                --cancelacionesPendientes;
                const std::lock_guard<std::mutex> candado(c->m);
                c->terminada = true;
                c->enviada = enviada;
                c->listo.notify_all();
            }).detach();
        } catch (const std::system_error&) {
            PQfreeCancel(cancel);
            --cancelacionesPendientes;
            return false;
        }
        std::unique_lock<std::mutex> candado(c->m);
        while (!c->terminada) {
            const qint64 resta = limite.remainingTime();
            if (resta == 0)
                return false;
            c->listo.wait_for(candado, std::chrono::milliseconds(qMin<qint64>(resta, kTramo)));
            if (!c->terminada) {
                candado.unlock();
                espera_.sigue();
                candado.lock();
            }
        }
        return c->enviada;
    }

    // A failure whose outcome may be unknown: it names the server's session
    // that was sent the statement, which may still be running it once its
    // link is given up (every such failure gives it up).
    Error sinSaber(Error e, bool incierto) const
    {
        e.conDesenlaceIncierto(incierto);
        return incierto ? e.enLaSesion(sesion_) : e;
    }

    // The link is given up: whatever the server does with it now, we no
    // longer hear. Opened anew before the next call outside a transaction.
    void suelta()
    {
        cierra();
        perdido_ = true;
    }

    // A call that got no answer by the limit, or that the clerk gave up.
    [[noreturn]] void sinRespuesta(Causa motivo, bool incierto)
    {
        suelta();
        QString texto =
            motivo == Causa::EsperaAbandonada
                ? QStringLiteral("Se dejó de esperar la respuesta de la base de datos")
                : QStringLiteral("La base de datos no respondió en %1 segundos").arg(ajustes_.commandTimeoutSeconds);
        texto += incierto ? QStringLiteral(" y se cerró la conexión sin saber si la operación se completó.")
                          : QStringLiteral(" y la operación se canceló.");
        throw sinSaber(Error(ErrorTiempoAgotado, texto, QStringLiteral("57014")).conCausa(motivo), incierto);
    }

    // How long a call may still wait: the command limit, and once the server
    // was asked to cancel (at the limit, or when the clerk gave up), the grace
    // that follows. The server's own limit normally answers first; this one
    // covers a server that stopped answering at all.
    struct Plazo {
        QDeadlineTimer limite;
        Causa motivo = Causa::Desconocida;  // why the call was given up, once it was
        QDeadlineTimer gracia;
    };

    Plazo plazoDeLlamada() const
    {
        return {QDeadlineTimer(qint64(ajustes_.commandTimeoutSeconds) * 1000 + 500), Causa::Desconocida, {}};
    }

    // What was sent with PQsend* is flushed, within the command limit.
    // `incierto`: it may store something that no transaction of ours would
    // undo, and it may have reached the server whole before the link went.
    Plazo envia(bool enviado, bool incierto)
    {
        if (!enviado)
            fallaConexion(QString::fromUtf8(PQerrorMessage(con_)).trimmed(), {});
        Plazo plazo = plazoDeLlamada();
        for (int r; (r = PQflush(con_)) != 0;) {
            if (r < 0)
                fallaConexion(QString::fromUtf8(PQerrorMessage(con_)).trimmed(), {});
            const Fin fin = esperaSocket(POLLIN | POLLOUT, plazo.limite, true);
            if (fin != Fin::Listo)
                sinRespuesta(fin == Fin::Abandono ? Causa::EsperaAbandonada : Causa::TiempoAgotado, incierto);
            if (!PQconsumeInput(con_))
                fallaConexion(QString::fromUtf8(PQerrorMessage(con_)).trimmed(), {});
        }
        return plazo;
    }

    // Waits until the next result can be read. At the limit, or when the
    // clerk gives up, the server is asked to cancel; a late answer still
    // counts, and when none comes the link is dropped.
    void esperaConPlazo(Plazo& plazo, bool incierto)
    {
        for (;;) {
            const bool cancelada = plazo.motivo != Causa::Desconocida;
            const Fin fin = esperaRespuesta(cancelada ? plazo.gracia : plazo.limite, !cancelada);
            if (fin == Fin::Listo)
                return;
            if (cancelada)
                sinRespuesta(plazo.motivo, incierto);
            plazo.motivo = fin == Fin::Abandono ? Causa::EsperaAbandonada : Causa::TiempoAgotado;
            plazo.gracia = QDeadlineTimer(kGracia);
            if (!pideCancelar(plazo.gracia))
                sinRespuesta(plazo.motivo, incierto);
        }
    }

    // One round trip: the statement sent with PQsend* is flushed and its
    // results read, within the command limit. `incierto`: the statement may
    // store something that no transaction of ours would undo.
    Resultado ida(int enviado, bool incierto)
    {
        // Half a statement is never run: a link dropped while sending leaves it undone.
        Plazo plazo = envia(enviado, false);
        return recoge(plazo, incierto, false);
    }

    // The results of one statement, up to its end. `incierto`: as for ida();
    // `despues`: other statements of the same trip may have stored something,
    // or may still, so a link that breaks now leaves the outcome unknown.
    Resultado recoge(Plazo& plazo, bool incierto, bool despues, ResultadoCrudo* crudo = nullptr)
    {
        Resultado r;
        // The rows are converted once the statement has ended: a failure
        // meanwhile (out of memory) leaves the link ready for the next call.
        ResultadoCrudo porConvertir(nullptr, &PQclear);
        QString error;
        QString estado;
        QString restriccion;
        bool salteada = false;
        for (;;) {
            esperaConPlazo(plazo, incierto || despues);
            PGresult* res = PQgetResult(con_);
            if (!res)
                break;
            switch (PQresultStatus(res)) {
            case PGRES_TUPLES_OK:
                r.afectadas = atoi(PQcmdTuples(res));
                (crudo ? *crudo : porConvertir).reset(res);
                res = nullptr;
                break;
            case PGRES_COMMAND_OK: r.afectadas = atoi(PQcmdTuples(res)); break;
            case PGRES_FATAL_ERROR:
            case PGRES_BAD_RESPONSE:
                if (error.isEmpty())
                    leeError(res, error, estado, restriccion);
                break;
            // Another statement of its group failed first.
            case PGRES_PIPELINE_ABORTED: salteada = true; break;
            default: break;
            }
            PQclear(res);
            if (PQstatus(con_) == CONNECTION_BAD)
                break;
        }
        if (PQstatus(con_) == CONNECTION_BAD) {
            perdido_ = true;
            // An error the server sent (it has a SQLSTATE) means the statement
            // did not run to its end; the one libpq makes itself when the link
            // drops has none, and says nothing of what the server did.
            if (error.isEmpty())
                error = QString::fromUtf8(PQerrorMessage(con_)).trimmed();
            throw sinSaber(Error(ErrorConexionPerdida, error, estado), (incierto && estado.isEmpty()) || despues);
        }
        if (!error.isEmpty()) {
            // An error libpq made itself (it has no SQLSTATE: out of memory,
            // an answer it could not read) on a link still up says nothing of
            // what the server did either: a statement that may store, or a
            // COMMIT, has an unknown outcome. What libpq read of the link is
            // no longer trusted: it is given up, and the session's end
            // settles the outcome.
            if (estado.isEmpty() && (incierto || despues)) {
                suelta();
                throw sinSaber(Error(ErrorConexionPerdida, error), true);
            }
            if (estado == QLatin1String("57014")) {
                if (plazo.motivo == Causa::EsperaAbandonada)
                    error = QStringLiteral(
                        "Se dejó de esperar la respuesta de la base de datos y la operación se canceló.");
                throw Error(ErrorTiempoAgotado, error, estado)
                    .conCausa(plazo.motivo == Causa::Desconocida ? Causa::TiempoAgotado : plazo.motivo);
            }
            if (esConexionRota(estado.toLatin1())) {
                perdido_ = true;
                throw sinSaber(Error(ErrorConexionPerdida, error, estado), despues);
            }
            throw Error(ErrorConsulta, error, estado).conRestriccion(restriccion);
        }
        if (salteada)
            throw noCorrio();
        if (porConvertir)
            r.filas = filas(porConvertir.get());
        return r;
    }

    // The sync point that closes a group in a pipeline, where the server ends
    // its transaction. A commit that fails there (a constraint checked at the
    // end) answers just before it: that failure is returned.
    std::optional<Error> recogeSincronia(Plazo& plazo, bool despues)
    {
        std::optional<Error> alTerminar;
        esperaConPlazo(plazo, despues);
        PGresult* res = PQgetResult(con_);
        if (res && PQresultStatus(res) == PGRES_FATAL_ERROR) {
            QString error, estado, restriccion;
            leeError(res, error, estado, restriccion);
            PQclear(res);
            if (PQstatus(con_) == CONNECTION_BAD || esConexionRota(estado.toLatin1())) {
                perdido_ = true;
                throw sinSaber(
                    Error(ErrorConexionPerdida, QStringLiteral("Se perdió la conexión con el servidor."), estado),
                    despues);
            }
            alTerminar = Error(ErrorConsulta, error, estado).conRestriccion(restriccion);
            // Its end, then the sync point.
            esperaConPlazo(plazo, despues);
            res = PQgetResult(con_);
            if (!res) {
                esperaConPlazo(plazo, despues);
                res = PQgetResult(con_);
            }
        }
        const ExecStatusType final = res ? PQresultStatus(res) : PGRES_FATAL_ERROR;
        PQclear(res);
        if (final == PGRES_PIPELINE_SYNC)
            return alTerminar;
        // No answer, or an error, where the sync point belongs: the server
        // ended the session (its goodbye) or the link broke.
        const bool perdida =
            PQstatus(con_) == CONNECTION_BAD || final == PGRES_FATAL_ERROR || final == PGRES_BAD_RESPONSE;
        perdido_ = perdido_ || perdida;
        throw sinSaber(Error(ErrorConexionPerdida, perdida ? QStringLiteral("Se perdió la conexión con el servidor.")
                                                           : QStringLiteral("El servidor respondió fuera de orden.")),
                       despues);
    }

    // The rows of a result in the program's values. A large one takes a while
    // after the server's answer: the call's watcher is told meanwhile, as while
    // it waited (a give-up is read by the caller once the rows are here).
    Recordset filas(const PGresult* res)
    {
        const int columnas = PQnfields(res);
        const int cuantas = PQntuples(res);
        QStringList campos;
        std::vector<Oid> tipos;
        for (int c = 0; c < columnas; ++c) {
            campos << QString::fromUtf8(PQfname(res, c));
            tipos.push_back(PQftype(res, c));
        }
        QVector<QVariantList> filas(cuantas);
        QVariantList* const destino = filas.data();
        const auto convierteFilas = [&](int desde, int hasta, bool avisa) {
            for (int f = desde; f < hasta; ++f) {
                if (avisa && (f - desde) % kFilasEntreAvisos == 0)
                    espera_.sigue();
                QVariantList& fila = destino[f];
                fila.reserve(columnas);
                for (int c = 0; c < columnas; ++c) {
                    if (PQgetisnull(res, f, c))
                        fila << QVariant();
                    else
                        fila << convierte(tipos[size_t(c)], PQgetvalue(res, f, c), PQgetlength(res, f, c));
                }
            }
        };
        // A long result is converted in two halves at once, the second on the
        // helper's thread when it is free; the watcher is told from here alone.
        const int mitad = cuantas >= kFilasParaDividir ? cuantas / 2 : cuantas;
        const bool dividida = mitad < cuantas && ayudante::encarga([&convierteFilas, mitad, cuantas] {
                                  convierteFilas(mitad, cuantas, false);
                              });
        // Whatever happens here, the helper is done with the rows before they go.
        const auto alSalir = qScopeGuard([dividida] {
            while (dividida && !ayudante::terminoEn(std::chrono::milliseconds(kTramo))) {}
        });
        convierteFilas(0, mitad, true);
        if (dividida) {
            while (!ayudante::terminoEn(std::chrono::milliseconds(kTramo)))
                espera_.sigue();
            // What the helper's half threw goes on from here, as if this thread had converted it.
            ayudante::relanzaSuFalla();
        } else {
            convierteFilas(mitad, cuantas, true);
        }
        return Recordset(std::move(campos), std::move(filas));
    }

    ConnectionSettings ajustes_;
    Espera& espera_;
    PGconn* con_ = nullptr;
    // The server's process of the session last opened.
    int sesion_ = 0;
    bool perdido_ = false;
    SentenciasGuardadas<QByteArray> preparadas_;
    int numerador_ = 0;
    bool lecturaAbierta_ = false;
    bool transaccionDeLectura_ = false;
    bool lecturaAcabada_ = false;   // the cursor gave fewer rows than it was asked for
    int pedidasPorAdelantado_ = 0;  // the rows of the chunk asked for ahead, still unread
    Recordset sobrantes_;           // rows read ahead beyond what the caller took
};

}  // namespace

std::unique_ptr<Motor> motorPostgres(const ConnectionSettings& ajustes, Espera& espera)
{
    return std::make_unique<MotorPostgres>(ajustes, espera);
}

}  // namespace db
