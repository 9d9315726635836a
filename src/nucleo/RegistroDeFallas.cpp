#include "nucleo/RegistroDeFallas.h"

#include "platform/archivos/Privados.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

namespace registroDeFallas {

namespace {

const QString kOculto = QStringLiteral("…");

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
    if (log.exists() && log.size() + texto.size() > LargoMaximo) {
        QFile::remove(anterior(archivo));
        QFile::rename(archivo, anterior(archivo));
    }
    QFile f(archivo);
    return privados::creaCarpeta(log.absolutePath()) && privados::creaArchivo(archivo) && f.open(QIODevice::Append) &&
           f.write(texto) == texto.size();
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

    static const QRegularExpression citados(
        QStringLiteral("\\b(at|socket|user|role|database|host) \"[^\"]*\"( \\([^)]*\\))?"));
    texto.replace(citados, QStringLiteral("\\1 \"%1\"").arg(kOculto));
    static const QRegularExpression puerto(QStringLiteral("\\bport \\d+"));
    texto.replace(puerto, QStringLiteral("port %1").arg(kOculto));
    return texto;
}

}  // namespace registroDeFallas
