#include "platform/spelling/Corrector.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>
#include <hunspell/hunspell.hxx>

namespace ortografia {

namespace {

bool esUtf8(const QString& codificacion)
{
    return codificacion.compare(QStringLiteral("UTF-8"), Qt::CaseInsensitive) == 0 ||
           codificacion.compare(QStringLiteral("UTF8"), Qt::CaseInsensitive) == 0;
}

// Hunspell spells ISO 8859-1 as "ISO8859-1"; Qt wants the hyphen.
QString nombreParaQt(const QString& codificacion)
{
    QString r = codificacion;
    if (r.startsWith(QStringLiteral("ISO8859"), Qt::CaseInsensitive))
        r.insert(3, QLatin1Char('-'));
    return r;
}

}  // namespace

Corrector::Corrector(const QString& archivoAff, const QString& archivoDic)
{
    for (const QString& archivo : {archivoAff, archivoDic}) {
        if (!QFileInfo(archivo).isReadable()) {
            error_ = QStringLiteral("No se puede leer el archivo del diccionario %1.").arg(archivo);
            return;
        }
    }
    auto h = std::make_unique<Hunspell>(QFile::encodeName(archivoAff).constData(),
                                        QFile::encodeName(archivoDic).constData());
    codificacion_ = QString::fromStdString(h->get_dict_encoding());
    if (!esUtf8(codificacion_) && !QStringEncoder(nombreParaQt(codificacion_).toLatin1().constData()).isValid()) {
        error_ = QStringLiteral("El diccionario %1 usa la codificación %2, que no se puede leer.")
                     .arg(archivoDic, codificacion_);
        return;
    }
    hunspell_ = std::move(h);
}

Corrector::~Corrector() = default;

bool Corrector::codifica(const QString& palabra, std::string& salida) const
{
    if (esUtf8(codificacion_)) {
        salida = palabra.toStdString();
        return true;
    }
    QStringEncoder encoder(nombreParaQt(codificacion_).toLatin1().constData(), QStringConverter::Flag::Stateless);
    const QByteArray bytes = encoder.encode(palabra);
    salida = bytes.toStdString();
    // Some encoders put a '?' in silently: a round trip tells.
    return !encoder.hasError() && decodifica(salida) == palabra;
}

QString Corrector::decodifica(const std::string& texto) const
{
    if (esUtf8(codificacion_))
        return QString::fromStdString(texto);
    QStringDecoder decoder(nombreParaQt(codificacion_).toLatin1().constData(), QStringConverter::Flag::Stateless);
    return decoder.decode(QByteArray::fromStdString(texto));
}

bool Corrector::correcta(const QString& palabra) const
{
    std::string w;
    return hunspell_ && codifica(palabra, w) && hunspell_->spell(w);
}

QStringList Corrector::sugerencias(const QString& palabra) const
{
    QStringList r;
    std::string w;
    if (!hunspell_ || !codifica(palabra, w))
        return r;
    for (const std::string& s : hunspell_->suggest(w))
        r << decodifica(s);
    return r;
}

namespace {

QStringList& carpetasFijadas()
{
    static QStringList c;
    return c;
}

std::shared_ptr<const Corrector>& cargado()
{
    static std::shared_ptr<const Corrector> c;
    return c;
}

// The first Spanish pair found: es_MX, then es_ES, then any es_* by name.
QString buscaDiccionario(const QStringList& carpetas)
{
    for (const QString& preferido : {QStringLiteral("es_MX"), QStringLiteral("es_ES")}) {
        for (const QString& carpeta : carpetas) {
            const QString base = QDir(carpeta).filePath(preferido);
            if (QFileInfo::exists(base + QStringLiteral(".aff")) && QFileInfo::exists(base + QStringLiteral(".dic")))
                return base;
        }
    }
    for (const QString& carpeta : carpetas) {
        const QDir dir(carpeta);
        for (const QString& aff : dir.entryList({QStringLiteral("es_*.aff"), QStringLiteral("es.aff")}, QDir::Files,
                                                QDir::Name)) {
            const QString base = dir.filePath(QFileInfo(aff).completeBaseName());
            if (QFileInfo::exists(base + QStringLiteral(".dic")))
                return base;
        }
    }
    return {};
}

}  // namespace

QStringList carpetasDiccionarios()
{
    if (!carpetasFijadas().isEmpty())
        return carpetasFijadas();
    return {QStringLiteral("/usr/share/hunspell"), QStringLiteral("/usr/share/myspell/dicts"),
            QStringLiteral("/usr/share/myspell")};
}

void fijaCarpetasDiccionarios(const QStringList& carpetas)
{
    carpetasFijadas() = carpetas;
    cargado().reset();
}

std::shared_ptr<const Corrector> correctorEspaniol(QString* error)
{
    if (cargado())
        return cargado();
    const QStringList carpetas = carpetasDiccionarios();
    const QString base = buscaDiccionario(carpetas);
    if (base.isEmpty()) {
        if (error)
            *error = QStringLiteral("No está instalado el diccionario de español para la revisión ortográfica "
                                    "(se buscó en %1). Instale el paquete hunspell-es.")
                         .arg(carpetas.join(QStringLiteral(", ")));
        return nullptr;
    }
    auto c = std::make_shared<const Corrector>(base + QStringLiteral(".aff"), base + QStringLiteral(".dic"));
    if (!c->valido()) {
        if (error)
            *error = c->error();
        return nullptr;
    }
    cargado() = c;
    return c;
}

}  // namespace ortografia
