#pragma once
#include "platform/db/Connection.h"

#include <QString>
#include <QStringList>
#include <optional>

// The JPEG files of the scanned-files folder, by name; empty optional when the
// folder is not available. Links and anything that is not a plain file are left out.
std::optional<QStringList> ArchivosEscaneados();

// The full path of a scanned file given by its stored name, or empty text
// when the name is not one JPEG name component, or the file is missing, is a
// link or lies outside the scanned-files folder.
QString RutaDeEscaneado(const QString& nombre);

inline const QString kMensajeArchivoRechazado =
    QStringLiteral("El archivo %1 no es un archivo JPEG de la carpeta de archivos digitalizados. :(");
inline const QString kMensajeArchivoFaltante = QStringLiteral(
    "El archivo %1 ya no está en la carpeta de archivos digitalizados: pudo haber sido movido o borrado. :(");

// Why a stored name gives no path: the file is no longer in the folder, or it
// is not a JPEG file of the folder.
QString MensajeDeEscaneadoInservible(const QString& nombre);

// The names of the files linked to a matter.
QStringList ArchivosDelAsunto(db::Connection& c, const QString& folio, const QString& anio);

// Links every file to the matter in one transaction, all or none. Throws
// db::Error when any link failed; enCurso then names the file being linked.
void AdjuntaArchivos(db::Connection& c, const QString& folio, const QString& anio, const QStringList& nombres,
                     QString& enCurso);
