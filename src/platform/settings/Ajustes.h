#pragma once
#include "platform/db/Connection.h"

#include <QString>
#include <QStringList>
#include <QVariant>

// The workstation's settings: the user's file (~/.config/Tramiq/Tramiq.conf,
// or the file named by TRAMIQ_CONFIG), falling back to the defaults file
// shipped in the program's folder. The code holds no login of its own.
namespace ajustes {

// The workstation's own settings file.
QString archivoUsuario();
// The defaults file shipped in the program's folder.
QString archivoDefecto();
// The settings file that supplies a non-empty database password, when people
// other than its owner may read it; empty otherwise.
QString archivoConContraseniaExpuesta();
// PostgreSQL's password file on this workstation (PGPASSFILE, or ~/.pgpass),
// whether it exists or not.
QString archivoDeContraseniasPostgres();
// The server's certificate this workstation keeps to check the server by
// (PGSSLROOTCERT, or ~/.postgresql/root.crt), whether it exists or not.
QString certificadoDelServidor();
// Whether people other than its owner may use the file: PostgreSQL's client
// then ignores it as a password file.
bool abiertoAOtros(const QString& archivo);

QString carpetaPrograma();
void fijaCarpetaPrograma(const QString& carpeta);  // tests

QVariant valor(const QString& clave, const QVariant& siFalta = {});
void guarda(const QString& clave, const QVariant& valor);

// The database the program connects to.
db::ConnectionSettings conexion();
// The database login the reports log on with (the original's report login).
QString usuarioBD();
QString contraseniaBD();

QString carpetaEscaneados();
QString carpetaDocumentos();
// The folders of scanned files and of documents that the settings leave in
// their place in the user's data folder: the program creates these itself.
// A folder the settings name is the office's to provide.
QStringList carpetasPropias();
QString paginaWeb();

}  // namespace ajustes
