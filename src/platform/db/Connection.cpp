#include "platform/db/Connection.h"

#include "platform/db/Causa.h"
#include "platform/db/Command.h"
#include "platform/db/Dates.h"
#include "platform/db/Dialect.h"
#include "platform/db/Error.h"
#include "platform/db/Motor.h"

#include <QDeadlineTimer>
#include <QStringEncoder>

namespace db {

// One call to the engine at a time: a window that repaints while a call
// waits could otherwise start another on the same link.
class Connection::Turno {
public:
    explicit Turno(Connection& c, int lectura = 0) : c_(c)
    {
        if (c_.enCurso_)
            throw Error(
                ErrorConsulta,
                QStringLiteral("Tramiq todavía espera la respuesta de la base de datos a la operación anterior."))
                .conCausa(Causa::BaseOcupada);
        if (c_.lectura_ != lectura)
            throw Error(ErrorConsulta,
                        QStringLiteral("Tramiq todavía está leyendo los datos de la operación anterior."))
                .conCausa(Causa::BaseOcupada);
        c_.enCurso_ = true;
        c_.espera_.inicia();
    }
    ~Turno()
    {
        c_.espera_.termina();
        c_.enCurso_ = false;
    }
    Turno(const Turno&) = delete;
    Turno& operator=(const Turno&) = delete;

private:
    Connection& c_;
};

Connection::Connection(ConnectionSettings settings) : settings_(std::move(settings)) {}

Connection::~Connection()
{
    close();
}

void Connection::open()
{
    close();
    Turno turno(*this);
    auto motor = engine() == Engine::SQLite ? motorSqlite(settings_, espera_) : motorPostgres(settings_, espera_);
    motor->abre();
    motor_ = std::move(motor);
}

void Connection::close()
{
    // Never under a call that waits: that call still uses the engine.
    if (!motor_ || enCurso_)
        return;
    // An open read ends with the engine's session.
    lectura_ = 0;
    Turno turno(*this);
    if (depth_ > 0 && motor_->abierto()) {
        try {
            motor_->ejecutaSimple(QStringLiteral("ROLLBACK"));
        } catch (const Error&) {
            // Closing anyway: the server undoes what was not committed.
        }
    }
    depth_ = 0;
    falla_.reset();
    motor_->cierra();
    motor_.reset();
}

bool Connection::isOpen() const
{
    return motor_ != nullptr;
}

void Connection::reabreSiSePerdio()
{
    if (!motor_)
        throw Error(ErrorConexion, QStringLiteral("La conexión con la base de datos no está abierta."));
    if (!motor_->perdido())
        return;
    // Inside a transaction its work is gone: the caller must end it first,
    // so that nothing half done is taken for done.
    if (depth_ > 0)
        throw Error(ErrorConexionPerdida,
                    QStringLiteral("La conexión con el servidor se perdió antes de terminar la operación."));
    motor_->abre();
}

void Connection::anotaFalla(const Error& e)
{
    if (depth_ > 0 && (!falla_ || depth_ < falla_->nivel))
        falla_ = Falla{depth_, e};
}

Recordset Connection::ejecutaSql(const QString& sql, const QVariantList& valores, int* filas)
{
    Turno turno(*this);
    Resultado r;
    try {
        reabreSiSePerdio();
        try {
            r = motor_->ejecuta(sql, valores);
        } catch (const Error& e) {
            // The link broke before the answer came: a read changes nothing, so
            // it is asked again, once, of a new link.
            if (e.number() != ErrorConexionPerdida || depth_ > 0 || !soloLee(sql))
                throw;
            motor_->abre();
            r = motor_->ejecuta(sql, valores);
        }
    } catch (const Error& e) {
        anotaFalla(e);
        throw;
    }
    if (filas)
        *filas = r.afectadas;
    return std::move(r.filas);
}

Recordset Connection::consulta(const QString& sql, const QVariantList& valores)
{
    return ejecutaSql(sql, valores, nullptr);
}

int Connection::ejecuta(const QString& sql, const QVariantList& valores)
{
    int filas = 0;
    ejecutaSql(sql, valores, &filas);
    return filas;
}

int Connection::abreLectura(const QString& sql, const QVariantList& valores)
{
    Turno turno(*this);
    try {
        reabreSiSePerdio();
        motor_->abreLectura(sql, valores);
    } catch (const Error& e) {
        anotaFalla(e);
        throw;
    }
    lectura_ = ++lecturas_;
    return lectura_;
}

Recordset Connection::leeLectura(int lectura, int filas)
{
    if (lectura == 0 || lectura != lectura_)
        throw Error(ErrorConsulta, QStringLiteral("La lectura de los datos ya terminó."));
    Turno turno(*this, lectura);
    try {
        return motor_->leeLectura(filas);
    } catch (const Error& e) {
        anotaFalla(e);
        throw;
    }
}

void Connection::cierraLectura(int lectura)
{
    if (lectura == 0 || lectura != lectura_)
        return;
    lectura_ = 0;
    if (!motor_)
        return;
    try {
        Turno turno(*this);
        motor_->cierraLectura();
    } catch (const Error&) {
        // The engine dropped the link: the server ends what was left open.
    }
}

std::vector<Respuesta> Connection::consultasEnUnaIda(const std::vector<Sentencia>& sentencias)
{
    if (depth_ > 0)
        throw Error(ErrorConsulta,
                    QStringLiteral("Las sentencias que van juntas no pueden correr dentro de una transacción."));
    Turno turno(*this);
    reabreSiSePerdio();
    return motor_->ejecutaEnUnaIda(sentencias);
}

void Connection::ejecutaSimple(const QString& sql)
{
    Turno turno(*this);
    try {
        reabreSiSePerdio();
        motor_->ejecutaSimple(sql);
    } catch (const Error& e) {
        anotaFalla(e);
        throw;
    }
}

void Connection::begin()
{
    if (depth_ == 0)
        ejecutaSimple(dialect::beginTransaction(engine()));
    else
        ejecutaSimple(QStringLiteral("SAVEPOINT tmq_%1").arg(depth_));
    ++depth_;
}

void Connection::commit()
{
    if (depth_ <= 0)
        throw Error(ErrorConsulta, QStringLiteral("No hay una transacción abierta."));
    const int nivel = depth_ - 1;
    // A lost link took the transaction with it, and its failures.
    if (!motor_ || motor_->perdido()) {
        depth_ = nivel;
        olvidaFallasDesde(nivel + 1);
        throw Error(ErrorConexionPerdida,
                    QStringLiteral("La conexión con el servidor se perdió antes de terminar la operación."));
    }
    // A statement of it failed, whatever its caller made of that: what is
    // left of it is undone, alike on both engines (PostgreSQL would answer the
    // COMMIT with a ROLLBACK, SQLite would keep what ran before the failure).
    if (falla_ && falla_->nivel <= depth_) {
        const Error causa = falla_->error;
        rollback();
        throw Error(ErrorConsulta,
                    QStringLiteral(
                        "La operación no se guardó: una de sus sentencias falló y se deshizo lo que había hecho. (%1)")
                        .arg(causa.description()),
                    causa.estadoSql())
            .conCausa(causa.causa());
    }
    if (nivel > 0) {
        // A savepoint that could not be released is still there to be rolled back.
        ejecutaSimple(QStringLiteral("RELEASE SAVEPOINT tmq_%1").arg(nivel));
        depth_ = nivel;
        return;
    }
    try {
        ejecutaSimple(QStringLiteral("COMMIT"));
    } catch (const Error&) {
        terminaTrasUnaFalla();
        throw;
    }
    depth_ = 0;
}

void Connection::rollback()
{
    if (depth_ <= 0)
        return;
    const int nivel = depth_ - 1;
    // A lost link took the transaction with it: nothing is left to undo.
    if (!motor_ || motor_->perdido()) {
        depth_ = nivel;
        olvidaFallasDesde(nivel + 1);
        return;
    }
    if (nivel > 0) {
        depth_ = nivel;
        ejecutaSimple(QStringLiteral("ROLLBACK TO SAVEPOINT tmq_%1").arg(nivel));
        olvidaFallasDesde(nivel + 1);
        ejecutaSimple(QStringLiteral("RELEASE SAVEPOINT tmq_%1").arg(nivel));
        return;
    }
    try {
        ejecutaSimple(QStringLiteral("ROLLBACK"));
    } catch (const Error&) {
        terminaTrasUnaFalla();
        throw;
    }
    depth_ = 0;
    falla_.reset();
}

// The levels from `nivel` inward were undone, and their failures with them.
void Connection::olvidaFallasDesde(int nivel)
{
    if (falla_ && falla_->nivel >= nivel)
        falla_.reset();
}

// A COMMIT or ROLLBACK failed: the engine says whether its transaction ended.
// PostgreSQL ends it either way; SQLite keeps it open when a commit meets a
// constraint checked at the end, or the lock: it is undone here, so that a
// failed store leaves the database as it was on both engines. When even that
// fails the transaction is still counted, for the caller's rollback to end it.
void Connection::terminaTrasUnaFalla()
{
    if (motor_ && !motor_->perdido() && motor_->enTransaccion()) {
        try {
            ejecutaSimple(QStringLiteral("ROLLBACK"));
        } catch (const Error&) {
            // Told by the failure that brought us here.
        }
    }
    depth_ = motor_ && !motor_->perdido() && motor_->enTransaccion() ? 1 : 0;
    olvidaFallasDesde(depth_ + 1);
}

bool Connection::esperaFinDeSesion(int sesion)
{
    if (sesion == 0 || engine() == Engine::SQLite)
        return true;
    const QDeadlineTimer limite(qint64(settings_.commandTimeoutSeconds) * 1000);
    // The workstation's login sees its own sessions, and at least the process
    // number of any other. The activity read is kept for the transaction:
    // each pause drops it, so that the next look reads it anew inside one too.
    // The looks are one wait, which the clerk gives up whole: a look given up
    // whose answer came all the same ends it too.
    try {
        while (
            consulta(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE pid = ?"), {sesion}).campo(0).toInt() >
            0) {
            if (limite.hasExpired() || espera_.abandonada())
                return false;
            consulta(QStringLiteral("SELECT pg_sleep(0.1), pg_stat_clear_snapshot()"));
            if (espera_.abandonada())
                return false;
        }
    } catch (const Error& e) {
        if (causaDe(e) == Causa::EsperaAbandonada)
            return false;
        throw;
    }
    return true;
}

QDateTime Connection::GetDate()
{
    const QDateTime momento =
        QDateTime::fromMSecsSinceEpoch(consulta(dialect::serverNow(engine())).campo(0).toLongLong());
    return QDateTime(momento.date(), momento.time());
}

Transaction::~Transaction()
{
    // A commit that failed may have ended its level already.
    if (!done_ && c_.transactionDepth() >= nivel_) {
        try {
            c_.rollback();
        } catch (...) {
            // The connection is gone; there is nothing left to undo.
        }
    }
}

void Transaction::commit()
{
    // A commit that failed leaves what is still open to the destructor.
    c_.commit();
    done_ = true;
}

QString escapaLike(const QString& texto)
{
    QString r;
    r.reserve(texto.size());
    for (const QChar c : texto) {
        if (c == '\\' || c == '%' || c == '_')
            r += '\\';
        r += c;
    }
    return r;
}

int caracterNoGuardable(QStringView texto)
{
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const char16_t u = texto[i].unicode();
        if ((u < 0x20 && u != '\t' && u != '\r' && u != '\n') || u == 0x7f)
            return u;
        if (QChar::isHighSurrogate(u) && i + 1 < texto.size() && QChar::isLowSurrogate(texto[i + 1].unicode())) {
            ++i;
            continue;
        }
        // Stored, half a character would come back as "?".
        if (QChar::isSurrogate(u))
            return u;
    }
    return -1;
}

QString textoNoGuardable(int codigo, const QString& campo)
{
    const QString queTexto =
        campo.isEmpty() ? QStringLiteral("El texto") : QStringLiteral("El texto de «%1»").arg(campo);
    const QString queCaracter = QChar::isSurrogate(char32_t(codigo)) ? QStringLiteral("un carácter incompleto")
                                                                     : QStringLiteral("un carácter de control");
    return QStringLiteral("%1 contiene %2 (código %3) que no se puede guardar. Quítelo e intente de nuevo.")
        .arg(queTexto, queCaracter)
        .arg(codigo);
}

void revisaTexto(const QString& texto)
{
    const int codigo = caracterNoGuardable(texto);
    if (codigo >= 0)
        throw Error(ErrorDatoInvalido, textoNoGuardable(codigo)).conCausa(Causa::TextoNoGuardable);
}

Error noCorrio()
{
    return Error(ErrorConsulta,
                 QStringLiteral("La sentencia no se ejecutó: falló otra de las que se enviaron antes con ella."));
}

bool convienePreparar(const QString& sql, bool conValores)
{
    if (conValores)
        return true;
    const QStringView inicio = QStringView(sql).trimmed().left(7);
    for (const char* palabra : {"SELECT", "INSERT", "UPDATE", "DELETE", "WITH"})
        if (inicio.startsWith(QLatin1String(palabra), Qt::CaseInsensitive))
            return true;
    return false;
}

namespace {

QStringView primeraPalabra(const QString& sql)
{
    const QStringView t = QStringView(sql).trimmed();
    qsizetype fin = 0;
    while (fin < t.size() && t[fin].isLetter())
        ++fin;
    return t.left(fin);
}

}  // namespace

bool soloLee(const QString& sql)
{
    return primeraPalabra(sql).compare(QLatin1String("SELECT"), Qt::CaseInsensitive) == 0;
}

bool puedeGuardar(const QString& sql)
{
    const QStringView palabra = primeraPalabra(sql);
    for (const char* p : {"SELECT", "BEGIN", "SAVEPOINT", "RELEASE", "ROLLBACK", "SET", "SHOW", "DEALLOCATE"})
        if (palabra.compare(QLatin1String(p), Qt::CaseInsensitive) == 0)
            return false;
    return true;
}

void agregaComoTexto(const QVariant& v, QByteArray& destino)
{
    switch (v.typeId()) {
    case QMetaType::QString: {
        const QString& texto = *static_cast<const QString*>(v.constData());
        revisaTexto(texto);
        // Straight into the values' bytes, with no copy between.
        QStringEncoder utf8(QStringEncoder::Utf8);
        const qsizetype antes = destino.size();
        destino.resize(antes + utf8.requiredSpace(texto.size()));
        char* fin = utf8.appendToBuffer(destino.data() + antes, texto);
        destino.resize(fin - destino.constData());
        return;
    }
    case QMetaType::QDateTime: {
        const QDateTime& momento = *static_cast<const QDateTime*>(v.constData());
        agregaTextoDeFecha(momento.date(), momento.time(), destino);
        return;
    }
    case QMetaType::QDate: agregaTextoDeFecha(*static_cast<const QDate*>(v.constData()), QTime(0, 0), destino); return;
    case QMetaType::Int:
    case QMetaType::LongLong: destino += QByteArray::number(v.toLongLong()); return;
    default: destino += v.toString().toUtf8(); return;
    }
}

bool esValorNulo(const QVariant& v)
{
    if (v.isNull())
        return true;
    switch (v.typeId()) {
    case QMetaType::QString: return static_cast<const QString*>(v.constData())->isNull();
    case QMetaType::QByteArray: return static_cast<const QByteArray*>(v.constData())->isNull();
    // A moment the zone skips is no local time for Qt, yet it is a date (aBD).
    case QMetaType::QDateTime: return !static_cast<const QDateTime*>(v.constData())->date().isValid();
    case QMetaType::QDate: return !static_cast<const QDate*>(v.constData())->isValid();
    default: return false;
    }
}

}  // namespace db
