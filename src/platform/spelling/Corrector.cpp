#include "platform/spelling/Corrector.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>
#include <chrono>
#include <future>
#include <hunspell/hunspell.hxx>
#include <mutex>
#include <utility>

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

struct Carga {
    std::shared_ptr<const Corrector> corrector;
    QString error;
};

// The load, done or under way, and the folders it looks in. One lock guards
// them; the load itself runs outside it.
struct EstadoDeCarga {
    std::mutex candado;
    QStringList carpetas;
    std::shared_future<Carga> carga;
    bool enHilo = false;  // the load runs on a thread of its own
    int generacion = 0;   // which load `carga` is
};

EstadoDeCarga& estado()
{
    static EstadoDeCarga e;
    return e;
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
        for (const QString& aff :
             dir.entryList({QStringLiteral("es_*.aff"), QStringLiteral("es.aff")}, QDir::Files, QDir::Name)) {
            const QString base = dir.filePath(QFileInfo(aff).completeBaseName());
            if (QFileInfo::exists(base + QStringLiteral(".dic")))
                return base;
        }
    }
    return {};
}

Carga carga(const QStringList& carpetas)
{
    const QString base = buscaDiccionario(carpetas);
    if (base.isEmpty())
        return {
            nullptr,
            QStringLiteral(
                "No está instalado el diccionario de español para la revisión ortográfica (se buscó en %1). Instale el paquete hunspell-es.")
                .arg(carpetas.join(QStringLiteral(", ")))};
    auto c = std::make_shared<const Corrector>(base + QStringLiteral(".aff"), base + QStringLiteral(".dic"));
    if (!c->valido())
        return {nullptr, c->error()};
    return {c, {}};
}

QStringList carpetasUsuales()
{
    return {QStringLiteral("/usr/share/hunspell"), QStringLiteral("/usr/share/myspell/dicts"),
            QStringLiteral("/usr/share/myspell")};
}

// The load under way, or a new one: on a thread of its own, or run by the
// first caller that waits for it. Called with the lock held.
void inicia(EstadoDeCarga& e, bool enHilo)
{
    if (e.carga.valid())
        return;
    const QStringList carpetas = e.carpetas.isEmpty() ? carpetasUsuales() : e.carpetas;
    e.carga =
        std::async(enHilo ? std::launch::async : std::launch::deferred, [carpetas] { return carga(carpetas); }).share();
    e.enHilo = enHilo;
    ++e.generacion;
}

}  // namespace

void fijaCarpetasDiccionarios(const QStringList& carpetas)
{
    EstadoDeCarga& e = estado();
    std::shared_future<Carga> anterior;
    bool enHilo = false;
    {
        const std::lock_guard<std::mutex> bloqueo(e.candado);
        e.carpetas = carpetas;
        anterior = std::exchange(e.carga, {});
        enHilo = e.enHilo;
    }
    // A preload from the old folders ends here, outside the lock; one never
    // started is dropped unrun.
    if (anterior.valid() && enHilo)
        anterior.wait();
}

void precargaCorrectorEspaniol()
{
    EstadoDeCarga& e = estado();
    const std::lock_guard<std::mutex> bloqueo(e.candado);
    inicia(e, true);
}

bool correctorCargado()
{
    EstadoDeCarga& e = estado();
    std::shared_future<Carga> f;
    {
        const std::lock_guard<std::mutex> bloqueo(e.candado);
        f = e.carga;
    }
    // A load not yet run reads as "deferred", not ready.
    return f.valid() && f.wait_for(std::chrono::seconds(0)) == std::future_status::ready && f.get().corrector;
}

std::shared_ptr<const Corrector> correctorEspaniol(QString* error)
{
    EstadoDeCarga& e = estado();
    std::shared_future<Carga> f;
    int generacion = 0;
    {
        const std::lock_guard<std::mutex> bloqueo(e.candado);
        inicia(e, false);
        f = e.carga;
        generacion = e.generacion;
    }
    const Carga& c = f.get();
    if (!c.corrector) {
        if (error)
            *error = c.error;
        // The next call tries again: the dictionary may be installed by then.
        const std::lock_guard<std::mutex> bloqueo(e.candado);
        if (e.generacion == generacion)
            e.carga = {};
    }
    return c.corrector;
}

}  // namespace ortografia
