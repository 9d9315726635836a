/*
 * Tests attaching scanned JPEG files to a matter and reading the scanned-files folder. Adjuntos
 * runs on each database engine and points the "Carpetas/ArchivosEscaneados" setting at a temporary
 * folder for each test. Each call to AdjuntaArchivos gives a folio, a year and a list of names,
 * and leaves in enCurso the name being handled when it failed. CarpetaDeEscaneados fills the
 * folder with JPEGs, a text file, a directory named like a JPEG and a link to a file outside the
 * folder, then checks listing, path lookup and messages.
 */
#include "registration/Adjuntos.h"
#include "platform/db/Error.h"
#include "platform/settings/Ajustes.h"
#include "server/NombreDeAdjunto.h"
#include "support/AsuntosDePrueba.h"
#include "support/BaseDePrueba.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// All captures use one year, so the folio lookups match.
const QString kAnio = QStringLiteral("2026");

// The content is not a real image; only the file's existence, name and kind are set up. A failed
// open returns from this helper only.
void creaArchivo(const QString& ruta)
{
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("jpeg");
}

class Adjuntos : public PruebaConBase {
protected:
    // The setting is saved after the base SetUp and cleared in TearDown. Otherwise later tests
    // would keep a path that is deleted along with the QTemporaryDir.
    void SetUp() override
    {
        PruebaConBase::SetUp();
        ASSERT_TRUE(carpeta.isValid());
        ajustes::guarda(QStringLiteral("Carpetas/ArchivosEscaneados"), carpeta.path());
    }
    void TearDown() override
    {
        ajustes::guarda(QStringLiteral("Carpetas/ArchivosEscaneados"), QString());
        PruebaConBase::TearDown();
    }
    QTemporaryDir carpeta;
};

// Names come back sorted, an uppercase extension is accepted, the other matter gets nothing and
// enCurso stays empty on success.
TEST_P(Adjuntos, DosArchivosQuedanLigadosAlAsunto)
{
    const QString folio = prueba::capturaAsunto(conexion(), kAnio).folio;
    const QString otro = prueba::capturaAsunto(conexion(), kAnio).folio;
    QString enCurso;
    AdjuntaArchivos(conexion(), folio, kAnio, {"oficio 1.jpg", "anexo.JPEG"}, enCurso);
    EXPECT_EQ(ArchivosDelAsunto(conexion(), folio, kAnio), QStringList({"anexo.JPEG", "oficio 1.jpg"}));
    EXPECT_TRUE(ArchivosDelAsunto(conexion(), otro, kAnio).isEmpty());
    EXPECT_TRUE(enCurso.isEmpty());
}

// The second call repeats "b.jpg" and throws ErrorArchivoYaAdjunto with enCurso naming it. "a.jpg"
// is not kept either, and no transaction is left open.
TEST_P(Adjuntos, UnArchivoRepetidoDeshaceTodaLaSeleccion)
{
    const QString folio = prueba::capturaAsunto(conexion(), kAnio).folio;
    QString enCurso;
    AdjuntaArchivos(conexion(), folio, kAnio, {"b.jpg"}, enCurso);
    try {
        AdjuntaArchivos(conexion(), folio, kAnio, {"a.jpg", "b.jpg", "c.jpg"}, enCurso);
        FAIL() << "b.jpg ya estaba adjunto";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.number(), servidor::ErrorArchivoYaAdjunto);
    }
    EXPECT_EQ(enCurso, "b.jpg");
    EXPECT_EQ(ArchivosDelAsunto(conexion(), folio, kAnio), QStringList({"b.jpg"}));
    EXPECT_EQ(conexion().transactionDepth(), 0);
}

// Each bad name is paired with a good one, which shows that the good one is not kept either.
// Paths, drive letters, other or doubled extensions, a bare extension and an empty name all give
// ErrorDatoInvalido.
TEST_P(Adjuntos, UnNombreConRutaOConOtraExtensionSeRechaza)
{
    const QString folio = prueba::capturaAsunto(conexion(), kAnio).folio;
    for (const char* nombre : {"../fuera.jpg", "sub/a.jpg", "c:\\a.jpg", "a.png", "a.jpg.exe", ".jpg", ""}) {
        QString enCurso;
        try {
            AdjuntaArchivos(conexion(), folio, kAnio, {"bueno.jpg", QString::fromUtf8(nombre)}, enCurso);
            ADD_FAILURE() << nombre;
        } catch (const db::Error& e) {
            EXPECT_EQ(e.number(), db::ErrorDatoInvalido) << nombre;
        }
        EXPECT_TRUE(ArchivosDelAsunto(conexion(), folio, kAnio).isEmpty()) << nombre;
    }
}

TEST_P(Adjuntos, UnAsuntoQueNoExisteNoRecibeArchivos)
{
    QString enCurso;
    EXPECT_THROW(AdjuntaArchivos(conexion(), "99999", kAnio, {"a.jpg"}, enCurso), db::Error);
}

INSTANCIA_EN_MOTORES(Adjuntos);

class CarpetaDeEscaneados : public PruebaTramiq {
protected:
    void SetUp() override
    {
        PruebaTramiq::SetUp();
        ASSERT_TRUE(carpeta.isValid());
        ASSERT_TRUE(fuera.isValid());
        ajustes::guarda(QStringLiteral("Carpetas/ArchivosEscaneados"), carpeta.path());
        creaArchivo(carpeta.filePath("uno.jpg"));
        creaArchivo(carpeta.filePath("dos.JPEG"));
        creaArchivo(carpeta.filePath("nota.txt"));
        // This directory's name ends in .jpg, so it tests that only regular files count.
        QDir(carpeta.path()).mkdir("sub.jpg");
        creaArchivo(fuera.filePath("secreto.jpg"));
        // A link inside the folder to a file outside it.
        QFile::link(fuera.filePath("secreto.jpg"), carpeta.filePath("liga.jpg"));
    }
    void TearDown() override
    {
        ajustes::guarda(QStringLiteral("Carpetas/ArchivosEscaneados"), QString());
        PruebaTramiq::TearDown();
    }
    QTemporaryDir carpeta;
    QTemporaryDir fuera;
};

TEST_F(CarpetaDeEscaneados, ListaSoloLosJPEGQueSonArchivos)
{
    const auto nombres = ArchivosEscaneados();
    ASSERT_TRUE(nombres.has_value());
    EXPECT_EQ(*nombres, QStringList({"dos.JPEG", "uno.jpg"}));
}

// Only a plain name of a regular JPEG in the folder resolves, and it resolves to its canonical
// path. The link, the directory, the text file, a missing name, a "../" path and an absolute path
// all give an empty string.
TEST_F(CarpetaDeEscaneados, SoloDaRutasDeArchivosDeLaCarpeta)
{
    EXPECT_EQ(RutaDeEscaneado("uno.jpg"), QFileInfo(carpeta.filePath("uno.jpg")).canonicalFilePath());
    for (const char* nombre : {"liga.jpg", "sub.jpg", "nota.txt", "falta.jpg", "../secreto.jpg"})
        EXPECT_TRUE(RutaDeEscaneado(QString::fromUtf8(nombre)).isEmpty()) << nombre;
    EXPECT_TRUE(RutaDeEscaneado(fuera.filePath("secreto.jpg")).isEmpty());
}

// The missing-file message is kept for a valid JPEG name that is absent from the folder.
// "falta.txt", also absent, gets the rejection message because its name is not valid.
TEST_F(CarpetaDeEscaneados, SoloUnNombreValidoQueNoEstaEnLaCarpetaEsUnFaltante)
{
    const QString faltante = QStringLiteral(
        "El archivo %1 ya no está en la carpeta de archivos digitalizados: pudo haber sido movido o borrado. :(");
    const QString rechazado =
        QStringLiteral("El archivo %1 no es un archivo JPEG de la carpeta de archivos digitalizados. :(");
    const struct {
        const char* nombre;
        // This member is a reference to the local strings above, which outlive the array.
        const QString& mensaje;
    } casos[] = {
        {"falta.jpg", faltante}, {"liga.jpg", rechazado},       {"sub.jpg", rechazado},
        {"nota.txt", rechazado}, {"../secreto.jpg", rechazado}, {"falta.txt", rechazado},
    };
    for (const auto& c : casos) {
        const QString nombre = QString::fromUtf8(c.nombre);
        EXPECT_EQ(MensajeDeEscaneadoInservible(nombre), c.mensaje.arg(nombre)) << c.nombre;
    }
}

// A missing folder gives no value at all, unlike an empty folder, and path lookup gives an empty
// string.
TEST_F(CarpetaDeEscaneados, UnaCarpetaQueNoExisteNoEstaDisponible)
{
    ajustes::guarda(QStringLiteral("Carpetas/ArchivosEscaneados"), carpeta.filePath("no-existe"));
    EXPECT_FALSE(ArchivosEscaneados().has_value());
    EXPECT_TRUE(RutaDeEscaneado("uno.jpg").isEmpty());
}

}  // namespace
