/*
 * Plays the server side of a PostgreSQL session on a unix socket: each connection's startup packet
 * gets an authentication-ok with no password, fixed parameter statuses, a backend key and
 * ready-for-query, then each simple query is answered statement by statement. Any other message
 * type, a short read or a failed write ends that connection.
 */
#include "support/ServidorQueRechazaUnAjuste.h"

#include <QtEndian>
#include <sys/socket.h>

namespace {

// The socket's file name carries this port, as libpq builds it from the host folder and port;
// ajustes sets the same port.
constexpr int kPuerto = 5432;

QByteArray entero(qint32 n)
{
    QByteArray b(4, '\0');
    qToBigEndian(n, b.data());
    return b;
}

QByteArray mensaje(char tipo, const QByteArray& cuerpo)
{
    // The length counts itself and the body but not the type byte: body "I" gives 'Z', 0, 0, 0, 5,
    // 'I'.
    return tipo + entero(qint32(cuerpo.size() + 4)) + cuerpo;
}

QByteArray texto(const char* t)
{
    return QByteArray(t) + '\0';
}

QByteArray leeExacto(int conexion, qsizetype n)
{
    QByteArray b(n, '\0');
    // recv may return fewer bytes than asked, so it loops; a closed or failed link gives an empty
    // array, which callers check by size.
    for (qsizetype hecho = 0; hecho < n;) {
        const ssize_t leidos = ::recv(conexion, b.data() + hecho, size_t(n - hecho), 0);
        if (leidos <= 0)
            return {};
        hecho += leidos;
    }
    return b;
}

qint32 leeEntero(int conexion)
{
    const QByteArray b = leeExacto(conexion, 4);
    // -1 on a short read; every caller rejects it as too small a length.
    return b.size() == 4 ? qFromBigEndian<qint32>(b.constData()) : -1;
}

// The startup packet, after turning down a request for encryption (SSL or GSSAPI).
bool leeInicio(int conexion)
{
    for (;;) {
        const qint32 largo = leeEntero(conexion);
        // The length counts itself, so under 8 there is no room for the code.
        if (largo < 8)
            return false;
        const QByteArray cuerpo = leeExacto(conexion, largo - 4);
        if (cuerpo.size() != largo - 4)
            return false;
        const qint32 codigo = qFromBigEndian<qint32>(cuerpo.constData());
        // Any code but the two encryption requests is the startup packet itself; those get 'N' and
        // the client sends again.
        if (codigo != 80877103 && codigo != 80877104)
            return true;
        if (!escribeTodo(conexion, "N"))
            return false;
    }
}

QByteArray respuesta(const QByteArray& consulta, const ServidorQueRechazaUnAjuste::Rechazo& rechazo)
{
    QByteArray r;
    // Split on ';' with blank pieces skipped: "SET a=1; SET b=2;" gives two SET completions.
    for (const QByteArray& sentencia : consulta.split(';')) {
        if (sentencia.trimmed().isEmpty())
            continue;
        // The error ends the answer: later statements in the same query get nothing.
        if (sentencia.contains("client_connection_check_interval")) {
            QByteArray error =
                texto("SERROR") + texto("VERROR") + 'C' + rechazo.estadoSql + '\0' + 'M' + rechazo.mensaje + '\0';
            if (!rechazo.detalle.isEmpty())
                error += 'D' + rechazo.detalle + '\0';
            r += mensaje('E', error + texto("Fguc.c") + texto("L7375") + texto("Rset_config_option") + '\0');
            break;
        }
        r += mensaje('C', texto("SET"));
    }
    // Ready-for-query, idle, closes every answer, error or not.
    return r + mensaje('Z', "I");
}

void atiende(int conexion, const QByteArray& version, const ServidorQueRechazaUnAjuste::Rechazo& rechazo)
{
    if (!leeInicio(conexion))
        return;
    QByteArray saludo = mensaje('R', entero(0));
    for (const auto& [nombre, valor] : {std::pair<const char*, QByteArray>{"server_version", version},
                                        {"server_encoding", "UTF8"},
                                        {"client_encoding", "UTF8"},
                                        {"DateStyle", "ISO, MDY"},
                                        {"integer_datetimes", "on"},
                                        {"standard_conforming_strings", "on"}})
        saludo += mensaje('S', texto(nombre) + valor + '\0');
    saludo += mensaje('K', entero(4242) + entero(1)) + mensaje('Z', "I");
    if (!escribeTodo(conexion, saludo))
        return;
    for (;;) {
        const QByteArray tipo = leeExacto(conexion, 1);
        const qint32 largo = leeEntero(conexion);
        if (tipo.isEmpty() || largo < 4)
            return;
        const QByteArray cuerpo = leeExacto(conexion, largo - 4);
        // chopped(1) drops the query text's terminating NUL.
        if (tipo != "Q" || cuerpo.size() != largo - 4 || !escribeTodo(conexion, respuesta(cuerpo.chopped(1), rechazo)))
            return;
    }
}

}  // namespace

ServidorQueRechazaUnAjuste::ServidorQueRechazaUnAjuste(const QByteArray& version, Rechazo rechazo)
{
    if (carpeta_.isValid())
        servidor_ = std::make_unique<AtiendeConexiones>(
            carpeta_.filePath(QStringLiteral(".s.PGSQL.%1").arg(kPuerto)),
            [version, rechazo](int conexion) { atiende(conexion, version, rechazo); });
}

db::ConnectionSettings ServidorQueRechazaUnAjuste::ajustes() const
{
    db::ConnectionSettings a;
    a.engine = db::Engine::PostgreSQL;
    a.host = carpeta_.path();
    a.port = kPuerto;
    a.database = QStringLiteral("tramiq");
    a.user = QStringLiteral("tramiq");
    // A password is set although the greeting asks for none.
    a.password = QStringLiteral("x");
    return a;
}
