/*
 * Registers a procedure that records a scanned file against an existing matter in
 * ArchivosAdjuntos. It runs its checks in order: input count, name form, that the matter exists,
 * that the file is not yet attached. The first check that fails throws, and nothing is written.
 */
#include "platform/db/Error.h"
#include "platform/db/Procedures.h"
#include "server/NombreDeAdjunto.h"

namespace {

// Links a scanned file to a matter by its name. Returns 0 when the link was
// made; a file linked already to the matter raises ErrorArchivoYaAdjunto.
db::Recordset TMQIAdjuntarArchivos(db::Connection& c, db::Llamada& llamada)
{
    // Inputs are read by position: folio, year, then file name.
    if (llamada.numEntradas() != 3)
        throw db::Error(
            db::ErrorDatoInvalido,
            QStringLiteral("TMQIAdjuntarArchivos espera 3 parámetros y recibió %1.").arg(llamada.numEntradas()));
    // Folio and year are trimmed before every lookup and the insert. The name is used exactly as
    // sent.
    const QString folio = llamada.texto(0).trimmed();
    const QString anio = llamada.texto(1).trimmed();
    const QString nombre = llamada.texto(2);
    if (!servidor::esNombreDeAdjunto(nombre))
        throw db::Error(
            db::ErrorDatoInvalido,
            QStringLiteral("El nombre '%1' no es el de un archivo JPEG de la carpeta de digitalizados.").arg(nombre));
    if (c.consulta(QStringLiteral("SELECT 1 FROM DetalleDelAsunto WHERE Folio = ? AND Anio = ?"), {folio, anio})
            .vacio())
        throw db::Error(db::ErrorDatoInvalido, QStringLiteral("El asunto %1/%2 no existe.").arg(folio, anio));
    // A repeated name gets its own error code instead of a second row.
    if (!c.consulta(QStringLiteral("SELECT 1 FROM ArchivosAdjuntos WHERE Folio = ? AND Anio = ? AND NombreArchivo = ?"),
                    {folio, anio, nombre})
             .vacio())
        throw db::Error(servidor::ErrorArchivoYaAdjunto,
                        QStringLiteral("El archivo %1 ya está adjunto al asunto %2/%3.").arg(nombre, folio, anio));
    c.ejecuta(QStringLiteral("INSERT INTO ArchivosAdjuntos (Folio, Anio, NombreArchivo) VALUES (?, ?, ?)"),
              {folio, anio, nombre});
    llamada.retorno(0);
    return {};
}

// This runs when the file's statics are initialised. It passes no access argument, unlike the
// read-only lookups, which pass db::Acceso::Lectura.
const bool registrado = db::registraProcedimiento(QStringLiteral("TMQIAdjuntarArchivos"), &TMQIAdjuntarArchivos);

}  // namespace
