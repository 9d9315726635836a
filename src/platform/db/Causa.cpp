/*
 * Works out a failure's cause by trying sources in a fixed order: the cause the error already
 * carries, then this layer's own error numbers, then the SQLSTATE table, and last the phrases in
 * its description. The text is read only when every earlier step gives Desconocida. Whether the
 * failure came while opening the connection decides whether a network message means the server was
 * never reached or an open link was lost.
 */
#include "platform/db/Causa.h"

#include <initializer_list>

namespace db {

namespace {

// True as soon as any phrase appears anywhere in the text, ignoring case; an empty list gives
// false.
bool contiene(const QString& texto, std::initializer_list<const char*> frases)
{
    for (const char* f : frases)
        if (texto.contains(QString::fromUtf8(f), Qt::CaseInsensitive))
            return true;
    return false;
}

Causa porEstado(const QString& estado)
{
    if (estado == QLatin1String("28P01") || estado == QLatin1String("28000"))
        return Causa::AccesoRechazado;
    if (estado == QLatin1String("3D000"))
        return Causa::BaseInexistente;
    if (estado == QLatin1String("42501"))
        return Causa::SinPermiso;
    if (estado == QLatin1String("57014"))
        return Causa::TiempoAgotado;
    if (estado == QLatin1String("57P03"))
        return Causa::ServidorInalcanzable;
    // Every code of class 08 counts by its prefix alone, so "08006" gives ConexionPerdida without
    // its own entry.
    if (estado.startsWith(QLatin1String("08")) || estado == QLatin1String("57P01") || estado == QLatin1String("57P02"))
        return Causa::ConexionPerdida;
    if (estado == QLatin1String("55P03") || estado == QLatin1String("40P01") || estado == QLatin1String("40001"))
        return Causa::BaseOcupada;
    if (estado == QLatin1String("25006"))
        return Causa::SoloLectura;
    if (estado == QLatin1String("53100"))
        return Causa::DiscoLleno;
    // An unlisted code is not final: causaDe then goes on to the text.
    return Causa::Desconocida;
}

// Failures reported without a SQLSTATE: PostgreSQL's connection messages.
Causa porTexto(const QString& t, bool alConectar)
{
    if (contiene(t, {"no password supplied"}))
        return Causa::FaltaContrasenia;
    if (contiene(t, {"could not translate host name", "no se pudo traducir el nombre"}))
        return alConectar ? Causa::NombreDesconocido : Causa::ConexionPerdida;
    // Checked before the general authentication phrases below, which also match a bare
    // "pg_hba.conf"; otherwise a rejected workstation would read as a rejected login.
    if (contiene(t, {"no pg_hba.conf entry", "no hay una línea en pg_hba.conf", "pg_hba.conf rejects connection",
                     "pg_hba.conf rechaza la conexión"}))
        return Causa::EquipoNoAdmitido;
    if (contiene(t, {"server does not support SSL", "el servidor no soporta SSL"}))
        return Causa::SinCifrado;
    // OpenSSL's own words, which libpq passes on untranslated; or the kept certificate's file holds none.
    if (contiene(t, {"certificate verify failed", "could not read root certificate file",
                     "no se pudo leer la lista de certificado raíz"}))
        return Causa::CertificadoDistinto;
    // A role failure needs both halves, as in 'role "x" does not exist', so a text naming a role
    // for another reason does not match.
    if (contiene(t, {"authentication failed", "la autentificación", "pg_hba.conf"}) ||
        (contiene(t, {"role \"", "no existe el rol"}) && contiene(t, {"does not exist", "no existe"})))
        return Causa::AccesoRechazado;
    // Both halves again, so a bare "does not exist" left over from other messages stays
    // Desconocida.
    if (contiene(t, {"no existe la base de datos"}) ||
        (contiene(t, {"database \""}) && contiene(t, {"does not exist"})))
        return Causa::BaseInexistente;
    if (contiene(t, {"terminating connection", "terminando la conexión", "server closed the connection",
                     "el servidor cerró la conexión", "no connection to the server", "no hay conexión con el servidor",
                     "connection to server was lost", "se perdió la conexión con el servidor"}))
        // While opening, a link closed at once means the server is not there to answer.
        return alConectar ? Causa::ServidorInalcanzable : Causa::ConexionPerdida;
    // "Connection refused" gives ServidorInalcanzable while opening, and ConexionPerdida when a
    // live call meets it.
    if (contiene(t, {"Is the server running", "Está el servidor en ejecución", "timeout expired",
                     "tiempo de espera agotado", "the database system is starting up",
                     "el sistema de base de datos está iniciándose", "the database system is shutting down",
                     "el sistema de base de datos está apagándose", "Connection refused", "No route to host",
                     "Network is unreachable"}))
        return alConectar ? Causa::ServidorInalcanzable : Causa::ConexionPerdida;
    return Causa::Desconocida;
}

}  // namespace

Causa causaDe(const Error& e)
{
    // A cause set where the failure was met outranks anything read from its number, state or text.
    if (e.causa() != Causa::Desconocida)
        return e.causa();
    if (e.number() == ErrorConexionPerdida)
        return Causa::ConexionPerdida;
    if (e.number() == ErrorTiempoAgotado)
        return Causa::TiempoAgotado;
    // A SQLSTATE the table does not know does not end the search; the description still gets its
    // turn.
    if (!e.estadoSql().isEmpty()) {
        const Causa c = porEstado(e.estadoSql());
        if (c != Causa::Desconocida)
            return c;
    }
    // Only ErrorConexion counts as a failure while connecting.
    return porTexto(e.description(), e.number() == ErrorConexion);
}

}  // namespace db
