/*
 * Looks up each setting in two INI files through QSettings: the user's own file (named by
 * TRAMIQ_CONFIG or kept under the generic config location) is checked first, and the defaults file
 * in the program's folder fills in what it lacks. valor() applies that order, and every typed
 * getter and folder helper reads through it, while guarda() writes only to the user's file. The
 * program folder can be overridden with fijaCarpetaPrograma(), which moves the defaults file with
 * it. conexion() builds the database settings, supplying a built-in fallback for each key that
 * neither file gives.
 */
#include "platform/settings/Ajustes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace ajustes {

namespace {

// A function-local static, so the override exists on first use whatever the order of static
// initialisation; empty means no override.
QString& carpetaFijada()
{
    static QString c;
    return c;
}

// Only builds the path, for example "tramiq.db" becomes <data location>/Tramiq/tramiq.db; it never
// creates the folder.
QString datosUsuario(const QString& nombre)
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("Tramiq/") + nombre);
}

const QString kContrasenia = QStringLiteral("BaseDeDatos/Contrasenia");

}  // namespace

QString archivoUsuario()
{
    const QString propio = qEnvironmentVariable("TRAMIQ_CONFIG");
    // An empty TRAMIQ_CONFIG counts as unset and falls back to the standard location.
    if (!propio.isEmpty())
        return propio;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("Tramiq/Tramiq.conf"));
}

QString archivoDefecto()
{
    return QDir(carpetaPrograma()).filePath(QStringLiteral("Tramiq.conf"));
}

QString archivoConContraseniaExpuesta()
{
    // The password comes from the first file that holds the key, as valor() reads it.
    for (const QString& archivo : {archivoUsuario(), archivoDefecto()}) {
        const QSettings s(archivo, QSettings::IniFormat);
        // A file without the key is passed over, just as valor() passes it over, so the file
        // checked is the one whose password is actually used.
        if (!s.contains(kContrasenia))
            continue;
        // An empty password in the first file that holds the key is what valor() returns, so there
        // is nothing to expose even if the defaults file holds one.
        if (s.value(kContrasenia).toString().isEmpty())
            return {};
        const QFile::Permissions p = QFileInfo(archivo).permissions();
        // Only group or other read bits count here, unlike abiertoAOtros(), which also counts
        // write and execute bits.
        return p & (QFile::ReadGroup | QFile::ReadOther) ? archivo : QString();
    }
    return {};
}

QString archivoDeContraseniasPostgres()
{
    const QString propio = qEnvironmentVariable("PGPASSFILE");
    return propio.isEmpty() ? QDir::home().filePath(QStringLiteral(".pgpass")) : propio;
}

QString certificadoDelServidor()
{
    const QString propio = qEnvironmentVariable("PGSSLROOTCERT");
    return propio.isEmpty() ? QDir::home().filePath(QStringLiteral(".postgresql/root.crt")) : propio;
}

bool abiertoAOtros(const QString& archivo)
{
    const QFileInfo f(archivo);
    return f.exists() && (f.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                             QFile::WriteOther | QFile::ExeOther));
}

QString carpetaPrograma()
{
    if (!carpetaFijada().isEmpty())
        return carpetaFijada();
    return QCoreApplication::applicationDirPath();
}

void fijaCarpetaPrograma(const QString& carpeta)
{
    carpetaFijada() = carpeta;
}

QVariant valor(const QString& clave, const QVariant& siFalta)
{
    QSettings usuario(archivoUsuario(), QSettings::IniFormat);
    // contains() rather than a default value: a key set in the user's file, even to an empty
    // string, hides the defaults file's value.
    if (usuario.contains(clave))
        return usuario.value(clave);
    QSettings defecto(archivoDefecto(), QSettings::IniFormat);
    return defecto.value(clave, siFalta);
}

void guarda(const QString& clave, const QVariant& v)
{
    QSettings usuario(archivoUsuario(), QSettings::IniFormat);
    // Never touches the defaults file; a value stored here keeps shadowing that file even if it
    // matches the default.
    usuario.setValue(clave, v);
}

db::ConnectionSettings conexion()
{
    db::ConnectionSettings c;
    const QString motor = valor(QStringLiteral("BaseDeDatos/Motor"), QStringLiteral("sqlite")).toString().toLower();
    // Compared after lowering the case, so "PostgreSQL" selects PostgreSQL, while any other text,
    // such as "postgres", silently gives SQLite.
    c.engine = motor == QLatin1String("postgresql") ? db::Engine::PostgreSQL : db::Engine::SQLite;
    c.sqliteFile = valor(QStringLiteral("BaseDeDatos/ArchivoSQLite")).toString();
    // An empty ArchivoSQLite, whether absent or blank, falls back to the user's data folder.
    if (c.sqliteFile.isEmpty())
        c.sqliteFile = datosUsuario(QStringLiteral("tramiq.db"));
    c.host = valor(QStringLiteral("BaseDeDatos/Servidor"), QStringLiteral("localhost")).toString();
    // A non-numeric Puerto converts to 0 rather than to the fallback.
    c.port = valor(QStringLiteral("BaseDeDatos/Puerto"), 5432).toInt();
    c.database = valor(QStringLiteral("BaseDeDatos/Nombre"), QStringLiteral("tramiq")).toString();
    c.user = usuarioBD();
    c.password = contraseniaBD();
    c.schema = valor(QStringLiteral("BaseDeDatos/Esquema")).toString();
    return c;
}

QString usuarioBD()
{
    return valor(QStringLiteral("BaseDeDatos/Usuario")).toString();
}
QString contraseniaBD()
{
    return valor(kContrasenia).toString();
}

namespace {

const QString kEscaneados = QStringLiteral("Carpetas/ArchivosEscaneados");
const QString kDocumentos = QStringLiteral("Carpetas/DocumentosGenerados");

QString carpeta(const QString& clave, const QString& propia)
{
    const QString c = valor(clave).toString();
    return c.isEmpty() ? datosUsuario(propia) : c;
}

}  // namespace

QString carpetaEscaneados()
{
    return carpeta(kEscaneados, QStringLiteral("Escaneados"));
}
QString carpetaDocumentos()
{
    return carpeta(kDocumentos, QStringLiteral("Documentos"));
}

QStringList carpetasPropias()
{
    QStringList propias;
    // Tests the raw setting, because the resolved folder is never empty.
    if (valor(kEscaneados).toString().isEmpty())
        propias << carpetaEscaneados();
    if (valor(kDocumentos).toString().isEmpty())
        propias << carpetaDocumentos();
    return propias;
}

QString paginaWeb()
{
    return valor(QStringLiteral("Web/Pagina")).toString();
}

}  // namespace ajustes
