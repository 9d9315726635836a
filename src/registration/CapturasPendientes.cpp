#include "registration/CapturasPendientes.h"

#include "controls/TextoFechas.h"
#include "llamadas/GuardadoIncierto.h"
#include "nucleo/Generales.h"
#include "platform/archivos/Privados.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/settings/Ajustes.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

CapturaPendiente CapturaPendiente::de(const NuevoAsunto& a)
{
    return {a.IdCaptura, a.Momento, a.ReferenciaAsunto, HuellaDeLaCaptura(a, a.IdCaptura)};
}

namespace capturasPendientes {

namespace {

QJsonObject leeTodas()
{
    QFile f(archivo());
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(f.readAll()).object();
}

// Whole or not at all: a program that ends while it writes leaves the file as it was.
bool escribeTodas(const QJsonObject& todas)
{
    if (!privados::creaCarpeta(QFileInfo(archivo()).absolutePath()))
        return false;
    QSaveFile f(archivo());
    if (!f.open(QIODevice::WriteOnly) || !f.setPermissions(privados::kArchivo))
        return false;
    const QByteArray texto = QJsonDocument(todas).toJson();
    return f.write(texto) == texto.size() && f.commit();
}

}  // namespace

QString archivo()
{
    return QFileInfo(ajustes::archivoUsuario())
        .absoluteDir()
        .filePath(QStringLiteral("Tramiq-capturas-pendientes.json"));
}

QString baseDeDatos(db::Connection& c)
{
    if (c.engine() == db::Engine::SQLite) {
        const QFileInfo archivo(c.settings().sqliteFile);
        return QStringLiteral("sqlite:") +
               (archivo.exists() ? archivo.canonicalFilePath() : archivo.absoluteFilePath());
    }
    const db::Recordset rs = c.consulta(
        QStringLiteral("SELECT system_identifier, current_database(), current_schema() FROM pg_control_system()"));
    return QStringLiteral("postgresql:%1/%2/%3")
        .arg(rs.campo(0).toString(), rs.campo(1).toString(), rs.campo(2).toString());
}

QString login(const QString& base, const QString& usuario)
{
    const QByteArray texto = (base + QLatin1Char('\n') + usuario).toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(texto, QCryptographicHash::Sha256).toHex());
}

QString loginDeLaSesion()
{
    Generales::EstadoDeSesion& s = Generales::sesion();
    if (s.BaseDeLaSesion.isEmpty())
        s.BaseDeLaSesion = baseDeDatos(Generales::conexion());
    return login(s.BaseDeLaSesion, s.CveUsuarioSesion);
}

std::optional<CapturaPendiente> de(const QString& login)
{
    const QJsonObject o = leeTodas().value(login).toObject();
    if (o.isEmpty())
        return std::nullopt;
    return CapturaPendiente{o.value(QStringLiteral("IdCaptura")).toString(),
                            QDateTime::fromString(o.value(QStringLiteral("Momento")).toString(), Qt::ISODateWithMs),
                            o.value(QStringLiteral("Referencia")).toString(),
                            o.value(QStringLiteral("Huella")).toString(), o.value(QStringLiteral("Sesion")).toInt()};
}

std::optional<CapturaPendiente> deLaSesion()
{
    const Generales::EstadoDeSesion& s = Generales::sesion();
    if (s.BaseDeLaSesion.isEmpty())
        return std::nullopt;
    return de(login(s.BaseDeLaSesion, s.CveUsuarioSesion));
}

bool anota(const QString& login, const CapturaPendiente& captura)
{
    QJsonObject todas = leeTodas();
    todas.insert(login, QJsonObject{{QStringLiteral("IdCaptura"), captura.IdCaptura},
                                    {QStringLiteral("Momento"), captura.Momento.toString(Qt::ISODateWithMs)},
                                    {QStringLiteral("Referencia"), captura.Referencia},
                                    {QStringLiteral("Huella"), captura.Huella},
                                    {QStringLiteral("Sesion"), captura.Sesion}});
    return escribeTodas(todas);
}

bool quita(const QString& login)
{
    QJsonObject todas = leeTodas();
    if (!todas.contains(login))
        return true;
    todas.remove(login);
    return escribeTodas(todas);
}

std::optional<Desenlace> averigua(db::Connection& c, const QString& login)
{
    const std::optional<CapturaPendiente> enviada = de(login);
    if (!enviada)
        return std::nullopt;
    // Once the session it was sent by has ended, the row is final.
    llamadas::esperaFinDeLaSesion(c, enviada->Sesion);
    return Desenlace{*enviada, FolioDeLaCaptura(c, enviada->IdCaptura)};
}

namespace {

// Its folder first: the lock's file goes beside the file it guards.
QString archivoDelTurno()
{
    privados::creaCarpeta(QFileInfo(archivo()).absolutePath());
    return archivo() + QStringLiteral(".turno");
}

}  // namespace

Turno::Turno() : candado_(archivoDelTurno()) {}

QString aviso(const CapturaPendiente& captura)
{
    return QStringLiteral("No se sabe todavía si el asunto con la referencia «%1», que usted envió el %2, quedó "
                          "guardado. La próxima vez que oprima «Guardar» en la captura de asuntos de este equipo, "
                          "antes de guardar, Tramiq lo buscará y, si quedó guardado, le dirá su folio sin guardarlo "
                          "otra vez.")
        .arg(captura.Referencia, textoFechas::general(captura.Momento));
}

QString textoSinArchivo()
{
    return QStringLiteral("La operación de almacenar no se realizó.") + Generales::DosEnter +
           QStringLiteral("Tramiq anota en este equipo cada asunto antes de enviarlo, para encontrarlo si se pierde "
                          "la respuesta de la base de datos, y no pudo escribir esa nota en el archivo «%1». Revise "
                          "que ese archivo y su carpeta se puedan escribir.")
               .arg(QDir::toNativeSeparators(archivo()));
}

QString textoTurnoOcupado()
{
    return QStringLiteral("La operación de almacenar no se realizó.") + Generales::DosEnter +
           QStringLiteral("Otro Tramiq abierto en este equipo está guardando un asunto en este momento. Oprima "
                          "«Guardar» de nuevo cuando termine.");
}

}  // namespace capturasPendientes
