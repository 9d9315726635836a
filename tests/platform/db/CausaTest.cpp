/*
 * Checks that db::causaDe turns a db::Error into the expected Causa. A table of cases pairs an
 * error number, a SQLSTATE and an engine message in English or Spanish with the cause each must
 * give. Every row is built into an Error and its cause is compared. The rows show that the
 * SQLSTATE decides when there is one, and that the lost-link and timeout numbers map directly.
 * They also show that opening failures are read from their text, and that SQLite messages and
 * invalid-data errors stay Desconocida. A second test shows that a cause set with conCausa wins
 * over both number and text.
 */
#include "platform/db/Causa.h"

#include <gtest/gtest.h>

namespace {

using db::Causa;

// One row of the table: the three inputs causaDe reads from an Error, and the cause it must return
// for them.
struct Caso {
    int numero;
    // Left empty in the rows whose cause must come from the number or the text alone.
    const char* estado;
    // Written as UTF-8 so that the Spanish messages reach the QString intact through fromUtf8,
    // accents and «» quotes included.
    const char* texto;
    Causa causa;
};

TEST(CausaDeError, PorSqlstatePorNumeroYPorElTextoDelMotorEnInglesOEspaniol)
{
    // The same text can give different causes depending on the number. For example, "server closed
    // the connection unexpectedly" gives ServidorInalcanzable under ErrorConexion but
    // ConexionPerdida under ErrorConsulta. A SQLSTATE does not always give a known cause: 23505
    // stays Desconocida. Each Spanish opening message has an English twin with the same cause.
    const Caso casos[] = {
        // The SQLSTATE decides when there is one.
        {db::ErrorConsulta, "28P01", "", Causa::AccesoRechazado},
        {db::ErrorConsulta, "3D000", "", Causa::BaseInexistente},
        {db::ErrorConsulta, "42501", "ERROR:  permission denied for schema public", Causa::SinPermiso},
        {db::ErrorConsulta, "57014", "ERROR:  canceling statement due to statement timeout", Causa::TiempoAgotado},
        {db::ErrorConsulta, "57P01", "FATAL:  terminating connection due to administrator command",
         Causa::ConexionPerdida},
        {db::ErrorConsulta, "08006", "", Causa::ConexionPerdida},
        {db::ErrorConsulta, "40P01", "ERROR:  deadlock detected", Causa::BaseOcupada},
        {db::ErrorConsulta, "25006", "", Causa::SoloLectura},
        {db::ErrorConsulta, "53100", "", Causa::DiscoLleno},
        {db::ErrorConsulta, "23505", "duplicate key value violates unique constraint", Causa::Desconocida},
        // The numbers of a lost link and of a call cancelled at the limit.
        {db::ErrorConexionPerdida, "", "server closed the connection unexpectedly", Causa::ConexionPerdida},
        {db::ErrorTiempoAgotado, "", "", Causa::TiempoAgotado},
        // Opening: libpq's and the server's texts, in both languages.
        {db::ErrorConexion, "",
         "connection to server at \"10.0.0.9\", port 5432 failed: Connection refused\n\tIs the server running on that host and accepting TCP/IP connections?",
         Causa::ServidorInalcanzable},
        {db::ErrorConexion, "",
         "falló la conexión al servidor en «10.0.0.9», puerto 5432: Conexión rehusada\n\t¿Está el servidor en ejecución en ese host y aceptando conexiones TCP/IP?",
         Causa::ServidorInalcanzable},
        {db::ErrorConexion, "", "connection to server at \"10.0.0.9\", port 5432 failed: timeout expired",
         Causa::ServidorInalcanzable},
        {db::ErrorConexion, "", "could not translate host name \"srv\" to address: Name or service not known",
         Causa::NombreDesconocido},
        {db::ErrorConexion, "",
         "no se pudo traducir el nombre «srv» a una dirección: Temporary failure in name resolution",
         Causa::NombreDesconocido},
        {db::ErrorConexion, "",
         "connection to server at \"127.0.0.1\", port 5432 failed: FATAL:  password authentication failed for user \"tramiq\"",
         Causa::AccesoRechazado},
        {db::ErrorConexion, "", "FATAL:  la autentificación password falló para el usuario «tramiq»",
         Causa::AccesoRechazado},
        {db::ErrorConexion, "",
         "FATAL:  no pg_hba.conf entry for host \"10.0.0.7\", user \"tramiq\", database \"tramiq\", SSL encryption",
         Causa::EquipoNoAdmitido},
        {db::ErrorConexion, "",
         "FATAL:  no hay una línea en pg_hba.conf para «10.0.0.7», usuario «tramiq», base de datos «tramiq», cifrado SSL",
         Causa::EquipoNoAdmitido},
        {db::ErrorConexion, "",
         "FATAL:  pg_hba.conf rejects connection for host \"10.0.0.7\", user \"tramiq\", database \"tramiq\", SSL encryption",
         Causa::EquipoNoAdmitido},
        {db::ErrorConexion, "", "server does not support SSL, but SSL was required", Causa::SinCifrado},
        {db::ErrorConexion, "", "el servidor no soporta SSL, pero SSL es requerida", Causa::SinCifrado},
        // A certificate kept to recognise the server by, and the server's is another.
        {db::ErrorConexion, "",
         "connection to server at \"10.0.0.9\", port 5432 failed: SSL error: certificate verify failed",
         Causa::CertificadoDistinto},
        {db::ErrorConexion, "",
         "falló la conexión al servidor en «10.0.0.9», puerto 5432: error de SSL: certificate verify failed",
         Causa::CertificadoDistinto},
        // Or the file kept for it holds no certificate.
        {db::ErrorConexion, "",
         "connection to server at \"10.0.0.9\", port 5432 failed: could not read root certificate file \"/home/ana/.postgresql/root.crt\": no certificate or crl found",
         Causa::CertificadoDistinto},
        {db::ErrorConexion, "",
         "falló la conexión al servidor en «10.0.0.9», puerto 5432: no se pudo leer la lista de certificado raíz «/home/ana/.postgresql/root.crt»: no certificate or crl found",
         Causa::CertificadoDistinto},
        {db::ErrorConexion, "", "FATAL:  role \"capturista\" does not exist", Causa::AccesoRechazado},
        {db::ErrorConexion, "", "fe_sendauth: no password supplied", Causa::FaltaContrasenia},
        {db::ErrorConexion, "", "FATAL:  database \"tramik\" does not exist", Causa::BaseInexistente},
        {db::ErrorConexion, "", "FATAL:  no existe la base de datos «tramik»", Causa::BaseInexistente},
        {db::ErrorConexion, "", "FATAL:  the database system is starting up", Causa::ServidorInalcanzable},
        {db::ErrorConexion, "",
         "connection to server at \"127.0.0.1\", port 5499 failed: server closed the connection unexpectedly",
         Causa::ServidorInalcanzable},
        // A link that broke during a session, without a SQLSTATE.
        {db::ErrorConsulta, "",
         "server closed the connection unexpectedly\n\tThis probably means the server terminated abnormally",
         Causa::ConexionPerdida},
        {db::ErrorConsulta, "", "no hay conexión con el servidor", Causa::ConexionPerdida},
        // SQLite gives its causes as codes: its texts are not read.
        {db::ErrorConsulta, "", "database is locked", Causa::Desconocida},
        {db::ErrorConsulta, "", "UNIQUE constraint failed: Usuarios.CveUsuario", Causa::Desconocida},
        {db::ErrorDatoInvalido, "", "El valor del parámetro @Folio excede 5 caracteres.", Causa::Desconocida},
    };
    // Every row is checked even after a failure, because EXPECT_EQ does not stop the loop.
    for (const Caso& c : casos) {
        // The constructor takes number, text and then state, which is not the order of the
        // struct's fields, so they are passed by name here.
        const db::Error e(c.numero, QString::fromUtf8(c.texto), QString::fromUtf8(c.estado));
        // The causes are compared as ints so that a failure prints plain numbers. The streamed
        // number, state and text show which row failed.
        EXPECT_EQ(int(db::causaDe(e)), int(c.causa)) << c.numero << " " << c.estado << " " << c.texto;
    }
}

// A cause given explicitly must override whatever causaDe would derive from the number or the
// text.
TEST(CausaDeError, LaCausaDadaPorElMotorValeSobreSuNumeroYSuTexto)
{
    db::Error e(db::ErrorTiempoAgotado, QStringLiteral("interrupted"));
    // Without this call, the table's rule would give TiempoAgotado for ErrorTiempoAgotado with no
    // SQLSTATE.
    e.conCausa(Causa::EsperaAbandonada);
    EXPECT_EQ(int(db::causaDe(e)), int(Causa::EsperaAbandonada));
    // The text reads like a refused connection and carries the query error number. Even so, the
    // explicitly set DiscoLleno must come back unchanged.
    db::Error f(db::ErrorConsulta, QStringLiteral("Connection refused"));
    f.conCausa(Causa::DiscoLleno);
    EXPECT_EQ(int(db::causaDe(f)), int(Causa::DiscoLleno));
}

}  // namespace
