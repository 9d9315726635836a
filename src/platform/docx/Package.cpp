/*
 * Reads every file entry of a zip into an ordered in-memory list of name and bytes pairs with
 * libzip, answers lookups and replacements by name, and writes the list back out as a new deflated
 * zip built wholly in memory. Folder entries are skipped on reading, since part names imply them.
 * Lookups are linear scans in which the first entry of a name wins. read reports FileNotFound or
 * NotADocument, and toZip reports any libzip failure as CannotSave.
 */
#include "platform/docx/Package.h"

#include "platform/docx/Error.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <memory>
#include <zip.h>

namespace docx {

namespace {

// zip_discard closes without writing, which suits the read-only archive and the write archive on
// any failure before zip_close succeeds.
struct CierraZip {
    void operator()(zip_t* z) const { zip_discard(z); }
};
using ZipAbierto = std::unique_ptr<zip_t, CierraZip>;

struct CierraArchivo {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};

// The buffer is sized from the entry's stat size; zip_fread may return fewer bytes than asked, so
// it loops, and a zero or negative return before all bytes arrive throws NotADocument.
QByteArray leeEntrada(zip_t* z, zip_uint64_t indice, zip_uint64_t tamanio, const QString& ruta)
{
    std::unique_ptr<zip_file_t, CierraArchivo> archivo(zip_fopen_index(z, indice, 0));
    if (!archivo)
        throw Error(Error::Kind::NotADocument, ruta);
    QByteArray datos(qsizetype(tamanio), Qt::Uninitialized);
    zip_int64_t leidos = 0;
    while (zip_uint64_t(leidos) < tamanio) {
        const zip_int64_t n = zip_fread(archivo.get(), datos.data() + leidos, tamanio - zip_uint64_t(leidos));
        if (n <= 0)
            throw Error(Error::Kind::NotADocument, ruta);
        leidos += n;
    }
    return datos;
}

}  // namespace

Package Package::read(const QString& path)
{
    // Checked first so a missing path or a folder is reported as FileNotFound rather than as a
    // broken zip.
    if (!QFileInfo(path).isFile())
        throw Error(Error::Kind::FileNotFound, path);
    int codigo = 0;
    ZipAbierto z(zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &codigo));
    if (!z)
        throw Error(Error::Kind::NotADocument, path);

    Package paquete;
    const zip_int64_t total = zip_get_num_entries(z.get(), 0);
    for (zip_int64_t i = 0; i < total; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        // The size must be valid because it sizes the read buffer; one entry whose stat fails
        // rejects the whole package.
        if (zip_stat_index(z.get(), zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME) ||
            !(st.valid & ZIP_STAT_SIZE))
            throw Error(Error::Kind::NotADocument, path);
        const QString nombre = QString::fromUtf8(st.name);
        if (nombre.endsWith(QLatin1Char('/')))
            continue;  // folders are implied by the part names
        paquete.parts_.emplace_back(nombre, leeEntrada(z.get(), zip_uint64_t(i), st.size, path));
    }
    return paquete;
}

bool Package::contains(const QString& name) const
{
    for (const auto& [nombre, datos] : parts_)
        if (nombre == name)
            return true;
    return false;
}

// Empty bytes both for a missing part and for an empty one; contains tells them apart.
QByteArray Package::part(const QString& name) const
{
    for (const auto& [nombre, datos] : parts_)
        if (nombre == name)
            return datos;
    return {};
}

// A replaced part keeps its position, so the written zip keeps the original entry order; new parts
// go last.
void Package::setPart(const QString& name, const QByteArray& data)
{
    for (auto& [nombre, datos] : parts_)
        if (nombre == name) {
            datos = data;
            return;
        }
    parts_.emplace_back(name, data);
}

QStringList Package::names() const
{
    QStringList lista;
    for (const auto& [nombre, datos] : parts_)
        lista << nombre;
    return lista;
}

QByteArray Package::toZip() const
{
    const auto falla = [] { return Error(Error::Kind::CannotSave, QStringLiteral("zip")); };
    zip_error_t error;
    zip_error_init(&error);
    // An empty, growable memory source that the archive writes its bytes into.
    zip_source_t* memoria = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_error_fini(&error);
    if (!memoria)
        throw falla();
    // The archive writes into the memory source; keep it alive past zip_close.
    zip_source_keep(memoria);
    // Releases the extra reference taken by zip_source_keep when the function leaves, by return or
    // throw.
    std::unique_ptr<zip_source_t, decltype(&zip_source_free)> fuente(memoria, &zip_source_free);

    zip_error_init(&error);
    ZipAbierto z(zip_open_from_source(memoria, ZIP_TRUNCATE, &error));
    zip_error_fini(&error);
    if (!z)
        throw falla();

    for (const auto& [nombre, datos] : parts_) {
        // The buffer is not copied (freep 0), so each part's bytes must stay alive until
        // zip_close; parts_ belongs to this object, which outlives the call.
        zip_source_t* s = zip_source_buffer(z.get(), datos.constData(), zip_uint64_t(datos.size()), 0);
        if (!s)
            throw falla();
        const zip_int64_t indice = zip_file_add(z.get(), nombre.toUtf8().constData(), s, ZIP_FL_ENC_UTF_8);
        if (indice < 0) {
            // A source that zip_file_add rejected still belongs to the caller, so it is freed
            // here.
            zip_source_free(s);
            throw falla();
        }
        zip_set_file_compression(z.get(), zip_uint64_t(indice), ZIP_CM_DEFLATE, 0);
    }
    // zip_close writes every entry into the memory source and frees the archive handle, so the
    // handle is released from the owner to keep zip_discard off it; if zip_close fails, the owner
    // still discards it.
    if (zip_close(z.get()) != 0)
        throw falla();
    (void)z.release();

    // The finished archive is read back from the same source, which must be opened for reading
    // first.
    if (zip_source_open(memoria) != 0)
        throw falla();
    zip_stat_t st;
    zip_stat_init(&st);
    QByteArray bytes;
    // A missing size or a short read leaves bytes empty, which the check below turns into
    // CannotSave.
    if (zip_source_stat(memoria, &st) == 0 && (st.valid & ZIP_STAT_SIZE)) {
        bytes.resize(qsizetype(st.size));
        const zip_int64_t n = zip_source_read(memoria, bytes.data(), st.size);
        if (n != zip_int64_t(st.size))
            bytes.clear();
    }
    zip_source_close(memoria);
    if (bytes.isEmpty())
        throw falla();
    return bytes;
}

}  // namespace docx
