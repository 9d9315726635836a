#include "nucleo/RegistroDeFallas.h"

#include "platform/archivos/Candado.h"
#include "platform/archivos/Privados.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

namespace registroDeFallas {

namespace {

const QString kOculto = QStringLiteral("…");

// How long a line waits for another program's to be written, in milliseconds.
constexpr int kEsperaDelTurno = 2000;

// The value as a whole word: "ana" is hidden in 'user "ana"', not in "mañana".
void oculta(QString& texto, const QString& valor, QRegularExpression::PatternOptions opciones = {})
{
    if (valor.trimmed().isEmpty())
        return;
    const QRegularExpression palabra(QStringLiteral("(?<!\\w)%1(?!\\w)").arg(QRegularExpression::escape(valor)),
                                     opciones | QRegularExpression::UseUnicodePropertiesOption);
    texto.replace(palabra, kOculto);
}

}  // namespace

QString anterior(const QString& archivo)
{
    const QFileInfo log(archivo);
    return log.dir().filePath(log.completeBaseName() + QStringLiteral("-anterior.") + log.suffix());
}

bool anota(const QString& archivo, const QString& linea)
{
    const QByteArray texto = (linea + QLatin1Char('\n')).toUtf8();
    const QFileInfo log(archivo);
    if (!privados::creaCarpeta(log.absolutePath()))
        return false;
    // Every program of the workstation's user writes here: one at a time from
    // the size's check to the line written, or two that found it full would
    // both move it, and the second would put the first's new log in the place
    // of the previous one. One that cannot have its turn soon writes its line
    // all the same, without moving the log. The turn is a lock on the folder.
    const Candado turno(log.absolutePath(), kEsperaDelTurno);
    if (turno.tomado() && QFileInfo(archivo).size() + texto.size() > LargoMaximo) {
        QFile::remove(anterior(archivo));
        QFile::rename(archivo, anterior(archivo));
    }
    QFile f(archivo);
    return privados::creaArchivo(archivo) && f.open(QIODevice::Append) && f.write(texto) == texto.size();
}

QString sinAjustesDeConexion(QString texto, const QList<db::ConnectionSettings>& conexiones)
{
    // The longest first, so that a path that holds a user's name goes whole.
    QList<std::pair<QString, QRegularExpression::PatternOptions>> valores;
    for (const db::ConnectionSettings& c : conexiones) {
        valores.append({c.sqliteFile, {}});
        valores.append({c.host, QRegularExpression::CaseInsensitiveOption});
        valores.append({c.database, {}});
        valores.append({c.user, {}});
        valores.append({c.password, {}});
        valores.append({c.schema, {}});
        valores.append({QString::number(c.port), {}});
    }
    std::stable_sort(valores.begin(), valores.end(),
                     [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
    for (const auto& [valor, opciones] : valores)
        oculta(texto, valor, opciones);

    // What the client quotes of where it looked: a server's name or address
    // (resolved or not, or named by its certificate), a socket, a login, a
    // database, and a file of the workstation's (the passwords' file, a
    // certificate), whose path holds the user's folder.
    static const QRegularExpression citados(QStringLiteral(
        "\\b(at|socket|socket path|user|role|database|host|host name|network address|certificate for|file) \"[^\"]*\"( \\([^)]*\\))?"));
    texto.replace(citados, QStringLiteral("\\1 \"%1\"").arg(kOculto));
    static const QRegularExpression puerto(QStringLiteral("\\bport \\d+"));
    texto.replace(puerto, QStringLiteral("port %1").arg(kOculto));
    return texto;
}

}  // namespace registroDeFallas
