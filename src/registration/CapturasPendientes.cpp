/*
 * Keeps on the workstation, in one JSON file beside the user's settings file, each login's list of
 * captures sent but not yet known to be stored, keyed by a SHA-256 of database and user. Every
 * change goes through cambia: it takes a lock on a ".cambio" file beside the note, reads the whole
 * file, applies the change to the map and writes the map whole through QSaveFile. A file that
 * cannot be read stops the change, so no other login's captures are written over. Retenida and
 * Turno hold locks on files of their own beside the note, one per capture identifier and one for
 * the store's turn, while de and deLaSesion read without any lock.
 */
#include "registration/CapturasPendientes.h"

#include "controls/TextoFechas.h"
#include "nucleo/Generales.h"
#include "platform/archivos/Privados.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/settings/Ajustes.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSaveFile>
#include <map>

CapturaPendiente CapturaPendiente::de(const NuevoAsunto& a)
{
    // The fingerprint is made with the capture's own identifier, the same one esDe passes later.
    return {a.IdCaptura, a.Momento, a.ReferenciaAsunto, HuellaDeLaCaptura(a, a.IdCaptura)};
}

bool CapturaPendiente::esDe(const NuevoAsunto& a) const
{
    // Passes the stored identifier, not the one in a, so the comparison is made under this
    // capture's identifier.
    return HuellaDeLaCaptura(a, IdCaptura) == Huella;
}

namespace capturasPendientes {

namespace {

using Todas = std::map<QString, QList<CapturaPendiente>>;

// How long a change of the file waits for another program's, in milliseconds.
constexpr int kEsperaDelCambio = 2000;

// An identifier as the workstation makes them: it also names the file of its lock.
bool esIdentificador(const QString& id)
{
    // Static, so the pattern is built once; anchored at both ends, so only the 8-4-4-4-12 hex
    // groups pass, and no separator or dot reaches the lock's file name that alLado builds from
    // it.
    static const QRegularExpression forma(
        QStringLiteral("^[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}$"));
    return forma.match(id).hasMatch();
}

std::optional<CapturaPendiente> captura(const QJsonValue& valor)
{
    const QJsonObject o = valor.toObject();
    const QJsonValue id = o.value(QStringLiteral("IdCaptura"));
    const QJsonValue momento = o.value(QStringLiteral("Momento"));
    const QJsonValue referencia = o.value(QStringLiteral("Referencia"));
    const QJsonValue huella = o.value(QStringLiteral("Huella"));
    // On a non-object, toObject gives an empty object and each value is undefined, so the type
    // checks fail too; the isObject test states the rule outright.
    if (!valor.isObject() || !id.isString() || !momento.isString() || !referencia.isString() || !huella.isString())
        return std::nullopt;
    // What an earlier version kept besides (the server's session) tells nothing now.
    CapturaPendiente c{id.toString(), QDateTime::fromString(momento.toString(), Qt::ISODateWithMs),
                       referencia.toString(), huella.toString()};
    // The date must parse in the ISO-with-milliseconds form escribeTodas writes, and the
    // fingerprint must not be empty; an empty reference is accepted.
    if (!esIdentificador(c.IdCaptura) || !c.Momento.isValid() || c.Huella.isEmpty())
        return std::nullopt;
    return c;
}

// Every login's, or nothing when the file is there and cannot be read. A
// login's is a list of captures, or (as an earlier version wrote it) one.
std::optional<Todas> leeTodas()
{
    // An absent file means no captures at all, which differs from a file that is there but
    // unreadable.
    if (!QFileInfo::exists(archivo()))
        return Todas{};
    QFile f(archivo());
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray texto = f.readAll();
    // An error during the read means the contents may be cut short, so they count as unreadable.
    if (f.error() != QFileDevice::NoError)
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument documento = QJsonDocument::fromJson(texto, &error);
    // An empty file fails to parse, so it is unreadable rather than empty.
    if (error.error != QJsonParseError::NoError || !documento.isObject())
        return std::nullopt;
    Todas todas;
    const QJsonObject porLogin = documento.object();
    for (auto i = porLogin.begin(); i != porLogin.end(); ++i) {
        QList<CapturaPendiente>& suyas = todas[i.key()];
        // A value that is not an array is wrapped as a one-item list, so a single object written
        // by an earlier version reads as a list of one.
        const QJsonArray lista = i.value().isArray() ? i.value().toArray() : QJsonArray{i.value()};
        for (const QJsonValue& v : lista) {
            const std::optional<CapturaPendiente> c = captura(v);
            // One bad entry makes the whole file unreadable instead of being dropped, so no later
            // write can lose it.
            if (!c)
                return std::nullopt;
            suyas << *c;
        }
    }
    return todas;
}

// Whole or not at all: a program that ends while it writes leaves the file as it was.
bool escribeTodas(const Todas& todas)
{
    QJsonObject porLogin;
    for (const auto& [login, capturas] : todas) {
        // Logins left with no captures are not written, so quita removing a login's last capture
        // drops its key from the file.
        if (capturas.isEmpty())
            continue;
        QJsonArray lista;
        for (const CapturaPendiente& c : capturas)
            lista.append(QJsonObject{{QStringLiteral("IdCaptura"), c.IdCaptura},
                                     {QStringLiteral("Momento"), c.Momento.toString(Qt::ISODateWithMs)},
                                     {QStringLiteral("Referencia"), c.Referencia},
                                     {QStringLiteral("Huella"), c.Huella}});
        porLogin.insert(login, lista);
    }
    QSaveFile f(archivo());
    // Fails before anything is written when the file cannot be opened or its permissions set; the
    // file on disk stays as it was.
    if (!f.open(QIODevice::WriteOnly) || !f.setPermissions(privados::kArchivo))
        return false;
    const QByteArray texto = QJsonDocument(porLogin).toJson();
    // Commits only when every byte was written; an uncommitted QSaveFile is discarded and the old
    // file stays.
    return f.write(texto) == texto.size() && f.commit();
}

// Its folder first: a lock's file goes beside the file it guards.
QString alLado(const QString& sufijo)
{
    // Creates the folder first, so the lock's file can be made even before the note exists.
    privados::creaCarpeta(QFileInfo(archivo()).absolutePath());
    return archivo() + sufijo;
}

// Read, changed and written whole while no other program changes it.
template <typename F>
Cambio cambia(F cambio)
{
    // The lock object lives until cambia returns, across both the read and the write, so two
    // programs cannot read the same contents and each write its own change over the other's.
    const Candado turno(alLado(QStringLiteral(".cambio")), kEsperaDelCambio);
    if (!turno.tomado())
        return Cambio::SinEscribir;
    // Read under the lock, so the change applies to the latest contents.
    std::optional<Todas> todas = leeTodas();
    if (!todas)
        return Cambio::Ilegible;
    cambio(*todas);
    return escribeTodas(*todas) ? Cambio::Hecho : Cambio::SinEscribir;
}

}  // namespace

QString archivo()
{
    // The note sits in the folder of the settings file, under a fixed name.
    return QFileInfo(ajustes::archivoUsuario())
        .absoluteDir()
        .filePath(QStringLiteral("Tramiq-capturas-pendientes.json"));
}

QString baseDeDatos(db::Connection& c)
{
    // For SQLite the file's canonical path names the database when it exists, so two paths to the
    // same file give one name; otherwise the absolute path is used.
    if (c.engine() == db::Engine::SQLite) {
        const QFileInfo archivo(c.settings().sqliteFile);
        return QStringLiteral("sqlite:") +
               (archivo.exists() ? archivo.canonicalFilePath() : archivo.absoluteFilePath());
    }
    // Asks the server for its system identifier, current database and schema, so the name does not
    // depend on the settings.
    const db::Recordset rs = c.consulta(
        QStringLiteral("SELECT system_identifier, current_database(), current_schema() FROM pg_control_system()"));
    return QStringLiteral("postgresql:%1/%2/%3")
        .arg(rs.campo(0).toString(), rs.campo(1).toString(), rs.campo(2).toString());
}

QString login(const QString& base, const QString& usuario)
{
    // The newline between parts keeps base "ab" with user "c" apart from base "a" with user "bc";
    // the hex of the SHA-256 is always 64 characters.
    const QByteArray texto = (base + QLatin1Char('\n') + usuario).toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(texto, QCryptographicHash::Sha256).toHex());
}

QString loginDeLaSesion()
{
    Generales::EstadoDeSesion& s = Generales::sesion();
    // Only the first call of a session asks the server; later calls reuse the cached value.
    if (s.BaseDeLaSesion.isEmpty())
        s.BaseDeLaSesion = baseDeDatos(Generales::conexion());
    return login(s.BaseDeLaSesion, s.CveUsuarioSesion);
}

std::optional<QList<CapturaPendiente>> de(const QString& login)
{
    const std::optional<Todas> todas = leeTodas();
    if (!todas)
        return std::nullopt;
    const auto suyas = todas->find(login);
    // A login without an entry gets an empty list, not nothing.
    return suyas == todas->end() ? QList<CapturaPendiente>() : suyas->second;
}

QList<CapturaPendiente> deLaSesion()
{
    const Generales::EstadoDeSesion& s = Generales::sesion();
    // Before the session knows its database, returns none without asking the server.
    if (s.BaseDeLaSesion.isEmpty())
        return {};
    // An unreadable file collapses here to none.
    return de(login(s.BaseDeLaSesion, s.CveUsuarioSesion)).value_or(QList<CapturaPendiente>());
}

Cambio anota(const QString& login, const CapturaPendiente& captura)
{
    return cambia([&](Todas& todas) {
        // Creates the login's list when it has none.
        QList<CapturaPendiente>& suyas = todas[login];
        for (CapturaPendiente& c : suyas)
            if (c.IdCaptura == captura.IdCaptura) {
                // A capture with the same identifier is replaced in place, keeping its order; a
                // new one goes at the end.
                c = captura;
                return;
            }
        suyas << captura;
    });
}

Cambio quita(const QString& login, const QString& idCaptura)
{
    return cambia([&](Todas& todas) {
        const auto suyas = todas.find(login);
        if (suyas != todas.end())
            suyas->second.removeIf([&](const CapturaPendiente& c) { return c.IdCaptura == idCaptura; });
    });
}

std::unique_ptr<Retenida> Retenida::toma(const CapturaPendiente& captura)
{
    // The lock's file is the note's path plus a dot and the identifier; the constructor is
    // private, so toma is the only way to make one.
    std::unique_ptr<Retenida> r(new Retenida(captura, alLado(QLatin1Char('.') + captura.IdCaptura)));
    // Not taken at once means none is returned, and the object and its lock go with it.
    if (!r->candado_.tomado())
        return nullptr;
    return r;
}

Retenida::Retenida(const CapturaPendiente& captura, const QString& ruta)
    : captura_(captura), ruta_(ruta), candado_(ruta)
{
}

void Retenida::asienta(const QString& login)
{
    // The lock's file is removed only when the note was changed; otherwise it stays, for the next
    // Guardar to settle the capture again.
    if (quita(login, captura_.IdCaptura) == Cambio::Hecho)
        QFile::remove(ruta_);
}

// One ".turno" file beside the note serves as the turn for the whole store.
Turno::Turno() : candado_(alLado(QStringLiteral(".turno"))) {}

QString aviso(const QList<CapturaPendiente>& capturas)
{
    QStringList avisos;
    for (const CapturaPendiente& captura : capturas)
        avisos
            << QStringLiteral(
                   "No se sabe todavía si el asunto con la referencia «%1», que usted envió el %2, quedó guardado. La próxima vez que oprima «Guardar» en la captura de asuntos de este equipo, antes de guardar, Tramiq lo buscará y, si quedó guardado, le dirá su folio sin guardarlo otra vez.")
                   .arg(captura.Referencia, textoFechas::general(captura.Momento));
    // Joined by a blank line; an empty list gives an empty text.
    return avisos.join(Generales::DosEnter);
}

QString textoSinArchivo()
{
    // The path is shown with the platform's separators, so the clerk can find the file.
    return QStringLiteral("La operación de almacenar no se realizó.") + Generales::DosEnter +
           QStringLiteral(
               "Tramiq anota en este equipo cada asunto antes de enviarlo, para encontrarlo si se pierde la respuesta de la base de datos, y no pudo escribir esa nota en el archivo «%1». Revise que ese archivo y su carpeta se puedan escribir.")
               .arg(QDir::toNativeSeparators(archivo()));
}

QString textoIlegible()
{
    return QStringLiteral("La operación de almacenar no se realizó.") + Generales::DosEnter +
           QStringLiteral(
               "Tramiq anota en este equipo cada asunto antes de enviarlo, para encontrarlo si se pierde la respuesta de la base de datos, y no pudo leer esas notas en el archivo «%1»: está incompleto o dañado. Para no perder ninguna, no se envió nada. Cambie ese archivo a otra carpeta, sin borrarlo, y avise al técnico para que revise los asuntos que nombra; después oprima «Guardar» de nuevo.")
               .arg(QDir::toNativeSeparators(archivo()));
}

QString textoTurnoOcupado()
{
    return QStringLiteral("La operación de almacenar no se realizó.") + Generales::DosEnter +
           QStringLiteral(
               "Otro Tramiq abierto en este equipo está guardando un asunto en este momento. Oprima «Guardar» de nuevo cuando termine.");
}

}  // namespace capturasPendientes
