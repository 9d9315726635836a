/*
 * Finds scanned JPEG files in the folder named by the settings, and links stored names to a matter
 * in the database. Every folder lookup goes through carpetaCanonica, so the comparisons use the
 * resolved path, and every name must also pass servidor::esNombreDeAdjunto. ArchivosDelAsunto
 * reads the stored links, and AdjuntaArchivos writes them through a stored procedure inside one
 * transaction.
 */
#include "registration/Adjuntos.h"

#include "platform/db/Command.h"
#include "platform/db/Error.h"
#include "platform/settings/Ajustes.h"
#include "server/NombreDeAdjunto.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString carpetaCanonica()
{
    const QString carpeta = ajustes::carpetaEscaneados();
    if (carpeta.isEmpty())
        return {};
    // canonicalFilePath gives empty text when the folder does not exist, which callers treat like
    // an unset folder.
    return QFileInfo(carpeta).canonicalFilePath();
}

}  // namespace

std::optional<QStringList> ArchivosEscaneados()
{
    const QString carpeta = carpetaCanonica();
    if (carpeta.isEmpty() || !QFileInfo(carpeta).isDir() || !QFileInfo(carpeta).isReadable())
        return std::nullopt;
    QStringList nombres;
    const QFileInfoList archivos =
        QDir(carpeta).entryInfoList({QStringLiteral("*.jpg"), QStringLiteral("*.jpeg")}, QDir::Files | QDir::NoSymLinks,
                                    QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& fi : archivos)
        if (servidor::esNombreDeAdjunto(fi.fileName()))
            nombres << fi.fileName();
    return nombres;
}

QString RutaDeEscaneado(const QString& nombre)
{
    if (!servidor::esNombreDeAdjunto(nombre))
        return {};
    const QString carpeta = carpetaCanonica();
    if (carpeta.isEmpty())
        return {};
    const QFileInfo fi(QDir(carpeta).filePath(nombre));
    // A link is refused before it is resolved, so it cannot lead out of the folder.
    if (fi.isSymLink() || !fi.isFile())
        return {};
    const QString ruta = fi.canonicalFilePath();
    // The resolved file's directory must be the folder itself, which rejects names that resolve
    // into subfolders or elsewhere.
    if (ruta.isEmpty() || QFileInfo(ruta).absolutePath() != carpeta)
        return {};
    return ruta;
}

QString MensajeDeEscaneadoInservible(const QString& nombre)
{
    const QString carpeta = carpetaCanonica();
    if (servidor::esNombreDeAdjunto(nombre) && !carpeta.isEmpty()) {
        const QFileInfo fi(QDir(carpeta).filePath(nombre));
        // The "missing" message is used only when nothing at all is at that name, not even a
        // broken link. Every other case gets the "rejected" message.
        if (!fi.exists() && !fi.isSymLink())
            return kMensajeArchivoFaltante.arg(nombre);
    }
    return kMensajeArchivoRechazado.arg(nombre);
}

QStringList ArchivosDelAsunto(db::Connection& c, const QString& folio, const QString& anio)
{
    db::Recordset rs =
        c.consulta(QStringLiteral("SELECT NombreArchivo FROM ArchivosAdjuntos WHERE Folio = ? AND Anio = ? "
                                  "ORDER BY NombreArchivo"),
                   {folio, anio});
    QStringList nombres;
    for (; !rs.eof(); rs.moveNext())
        nombres << rs.texto(QStringLiteral("NombreArchivo"));
    return nombres;
}

void AdjuntaArchivos(db::Connection& c, const QString& folio, const QString& anio, const QStringList& nombres,
                     QString& enCurso)
{
    db::Transaction t(c);
    for (const QString& nombre : nombres) {
        // enCurso is set before each call, so a throw leaves it naming the file that failed. It is
        // cleared only after the whole loop succeeds.
        enCurso = nombre;
        db::Command cmd(c);
        cmd.setProcedure(QStringLiteral("TMQIAdjuntarArchivos"));
        cmd.append(QStringLiteral("@RETURN_VALUE"), db::ParamType::Integer, db::Direction::ReturnValue, 0, -1);
        cmd.appendChar(QStringLiteral("@Folio_1"), 5, folio);
        cmd.appendChar(QStringLiteral("@Anio_2"), 4, anio);
        cmd.appendVarChar(QStringLiteral("@NombreArchivo_3"), 255, nombre);
        cmd.execute();
        // A nonzero return value from the procedure counts as a failure. The throw skips t.commit,
        // so no link of this call is committed.
        if (cmd.valor(QStringLiteral("@RETURN_VALUE")).toInt() != 0)
            throw db::Error(0, QStringLiteral("No se adjuntó el archivo %1.").arg(nombre));
    }
    enCurso.clear();
    t.commit();
}
