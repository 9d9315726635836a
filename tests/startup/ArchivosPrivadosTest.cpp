/*
 * Checks that what the program creates, a new database with its side files, generated documents
 * and its own folders, is left to its owner alone even under a permissive umask, while an existing
 * database and folders named in the settings are left as they are. SetUp sets umask 022 and
 * TearDown puts the previous mask back, then blanks both folder settings so a test that set them
 * doesn't affect later ones. Permissions are compared through modo, which reads -1 for a path that
 * was never created.
 */
#include "platform/docx/Document.h"
#include "platform/settings/Ajustes.h"
#include "startup/Arranque.h"
#include "support/CasaPropia.h"
#include "support/PruebaTramiq.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>

namespace {

// The usual umask of a desktop session, which leaves new files readable by all.
class ArchivosPrivados : public PruebaTramiq {
protected:
    void SetUp() override
    {
        PruebaTramiq::SetUp();
        // umask returns the mask in force, kept for TearDown.
        anterior_ = ::umask(022);
    }
    void TearDown() override
    {
        ::umask(anterior_);
        ajustes::guarda(QStringLiteral("Carpetas/ArchivosEscaneados"), QString());
        ajustes::guarda(QStringLiteral("Carpetas/DocumentosGenerados"), QString());
        PruebaTramiq::TearDown();
    }
    QString ruta(const QString& nombre) const { return QDir(carpeta.path()).filePath(nombre); }

    QTemporaryDir carpeta;

private:
    // Holds 022 until SetUp stores the real previous mask.
    mode_t anterior_ = 022;
};

TEST_F(ArchivosPrivados, UnaBaseNuevaYSusArchivosSonSoloDeSuDuenio)
{
    db::ConnectionSettings a;
    // Both parent folders are missing, so opening must create them.
    a.sqliteFile = ruta(QStringLiteral("datos/tramiq/tramiq.db"));
    auto c = arranque::ConectaBaseDeDatos(a);
    ASSERT_NE(c, nullptr);
    // A write makes the database open its write-ahead side files before their modes are read.
    c->ejecuta(QStringLiteral("UPDATE Preferencias SET RegsARecuperar = 20"));
    // The -wal and -shm files live while the connection is open.
    for (const char* archivo : {"tramiq.db", "tramiq.db-wal", "tramiq.db-shm"})
        EXPECT_EQ(modo(ruta(QStringLiteral("datos/tramiq/")) + QLatin1String(archivo)), 0600) << archivo;
    for (const char* creada : {"datos", "datos/tramiq"})
        EXPECT_EQ(modo(ruta(QString::fromLatin1(creada))), 0700) << creada;
}

TEST_F(ArchivosPrivados, UnaBaseQueYaExisteConservaSusPermisos)
{
    QFile existente(ruta(QStringLiteral("compartida.db")));
    ASSERT_TRUE(existente.open(QIODevice::WriteOnly));
    existente.close();
    // A group-shared existing file, 0660.
    ASSERT_TRUE(existente.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup));
    db::ConnectionSettings a;
    a.sqliteFile = existente.fileName();
    ASSERT_NE(arranque::ConectaBaseDeDatos(a), nullptr);
    // Opening leaves the existing mode untouched rather than narrowing it to 0600.
    EXPECT_EQ(modo(existente.fileName()), 0660);
}

TEST_F(ArchivosPrivados, UnDocumentoGeneradoYSuCarpetaNuevaSonSoloDeSuDuenio)
{
    // The template is read from the program folder the settings give.
    const docx::Document plantilla =
        docx::Document::open(QDir(ajustes::carpetaPrograma()).filePath(QStringLiteral("PtSecretario.dotx")));
    const QString documento =
        plantilla.saveAsNew(ruta(QStringLiteral("documentos/del/dia")), QStringLiteral("Listado"));
    EXPECT_EQ(modo(documento), 0600);
    // Each missing folder of the output path is created with 0700.
    for (const char* creada : {"documentos", "documentos/del", "documentos/del/dia"})
        EXPECT_EQ(modo(ruta(QString::fromLatin1(creada))), 0700) << creada;
}

TEST_F(ArchivosPrivados, LasCarpetasPropiasSeCreanSoloDeSuDuenioYLasDeLaOficinaNo)
{
    // The variable's previous state, set or unset, is kept to restore it at the end.
    const std::optional<QByteArray> datosAntes =
        qEnvironmentVariableIsSet("XDG_DATA_HOME") ? std::optional(qgetenv("XDG_DATA_HOME")) : std::nullopt;
    qputenv("XDG_DATA_HOME", ruta(QStringLiteral("datos")).toUtf8());
    arranque::CreaCarpetasPropias();
    for (const char* creada : {"datos", "datos/Tramiq", "datos/Tramiq/Escaneados", "datos/Tramiq/Documentos"})
        EXPECT_EQ(modo(ruta(QString::fromLatin1(creada))), 0700) << creada;

    // A folder the settings name (a share not mounted yet, say) is never made up.
    ajustes::guarda(QStringLiteral("Carpetas/ArchivosEscaneados"), ruta(QStringLiteral("red/escaneados")));
    ajustes::guarda(QStringLiteral("Carpetas/DocumentosGenerados"), ruta(QStringLiteral("red/documentos")));
    arranque::CreaCarpetasPropias();
    // Not even the parent red folder exists: configured folders are never created.
    EXPECT_EQ(modo(ruta(QStringLiteral("red"))), -1);
    if (datosAntes)
        qputenv("XDG_DATA_HOME", *datosAntes);
    else
        qunsetenv("XDG_DATA_HOME");
}

}  // namespace
