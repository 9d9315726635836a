/*
 * Checks the Spanish spell checker. A Corrector built from an .aff and .dic pair says whether a
 * word is correct and offers suggestions. A Revision walks a text and stops at each unknown word.
 * correctorEspaniol looks for the dictionary in the folders set by fijaCarpetasDiccionarios and
 * hands every caller one shared instance. precargaCorrectorEspaniol can load that instance ahead
 * of time. Folders set by one test are reset after it.
 */
#include "platform/spelling/Corrector.h"
#include "platform/spelling/Revision.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {

class CorrectorOrtografico : public ::testing::Test {
protected:
    // Empty folders bring back the usual ones, so a temporary folder never leaks into the next
    // test.
    void TearDown() override { ortografia::fijaCarpetasDiccionarios({}); }

    // EXPECT is used because ASSERT cannot appear in a function that returns a value. Callers
    // assert on the pointer this returns.
    std::shared_ptr<const ortografia::Corrector> espaniol()
    {
        QString error;
        auto c = ortografia::correctorEspaniol(&error);
        EXPECT_TRUE(c) << error.toStdString();
        return c;
    }

    // A small dictionary in Latin-1, as older dictionaries are kept.
    void escribeDiccionarioLatino(const QString& carpeta, const QString& nombre)
    {
        QFile aff(QDir(carpeta).filePath(nombre + QStringLiteral(".aff")));
        ASSERT_TRUE(aff.open(QIODevice::WriteOnly));
        // SET declares the file encoding and TRY lists the letters tried when suggesting. The text
        // goes through toLatin1 so its bytes match the declared encoding.
        aff.write(QStringLiteral("SET ISO8859-1\nTRY aeiouáéíóúñncs\n").toLatin1());
        aff.close();
        QFile dic(QDir(carpeta).filePath(nombre + QStringLiteral(".dic")));
        ASSERT_TRUE(dic.open(QIODevice::WriteOnly));
        // The first line is the number of words that follow.
        dic.write(QStringLiteral("3\ncanción\nniño\nasunto\n").toLatin1());
    }
};

TEST_F(CorrectorOrtografico, ConoceLasPalabrasConAcentosYEñe)
{
    const auto c = espaniol();
    ASSERT_TRUE(c);
    // Accented, capitalised and all-capital words are all accepted.
    for (const char* w : {"petición", "año", "niño", "secretaría", "Ñandú", "acción", "Pérez", "SOLICITUD", "Oaxaca"})
        EXPECT_TRUE(c->correcta(QString::fromUtf8(w))) << w;
    for (const char* w : {"peticion", "asunnto", "solicitúd"})
        EXPECT_FALSE(c->correcta(QString::fromUtf8(w))) << w;
    EXPECT_TRUE(c->sugerencias(QStringLiteral("peticion")).contains(QStringLiteral("petición")));
}

TEST_F(CorrectorOrtografico, EncuentraLaPalabraDesconocidaDeUnaOracionYSugiereLaCorrecta)
{
    const auto c = espaniol();
    ASSERT_TRUE(c);
    ortografia::Revision r(*c, QStringLiteral("La solicitúd del ciudadano fue turnada a la Secretaría en 2024."));
    ASSERT_FALSE(r.terminada());
    EXPECT_EQ(r.palabra(), QStringLiteral("solicitúd"));
    // "solicitúd" starts at index 3, after "La ", and spans 9 characters.
    EXPECT_EQ(r.actual(), (ortografia::Tramo{3, 9}));
    ASSERT_FALSE(r.sugerencias().isEmpty());
    EXPECT_EQ(r.sugerencias().first(), QStringLiteral("solicitud"));
    // After skipping it no unknown word remains, so the year "2024" is not reported.
    r.omite();
    EXPECT_TRUE(r.terminada());
}

TEST_F(CorrectorOrtografico, LeeDiccionariosEnOtraCodificacion)
{
    QTemporaryDir carpeta;
    escribeDiccionarioLatino(carpeta.path(), QStringLiteral("es_ZZ"));
    const ortografia::Corrector c(QDir(carpeta.path()).filePath(QStringLiteral("es_ZZ.aff")),
                                  QDir(carpeta.path()).filePath(QStringLiteral("es_ZZ.dic")));
    // The Latin-1 words must still match words passed in as QString.
    ASSERT_TRUE(c.valido()) << c.error().toStdString();
    EXPECT_TRUE(c.correcta(QStringLiteral("canción")));
    EXPECT_TRUE(c.correcta(QStringLiteral("niño")));
    EXPECT_FALSE(c.correcta(QStringLiteral("cancion")));
    EXPECT_TRUE(c.sugerencias(QStringLiteral("cancion")).contains(QStringLiteral("canción")));
    // A letter the dictionary's encoding cannot hold makes the word unknown.
    EXPECT_FALSE(c.correcta(QStringLiteral("canci\u0151n")));
    // A word the encoding cannot hold gets no suggestions, not wrong ones.
    EXPECT_TRUE(c.sugerencias(QStringLiteral("canci\u0151n")).isEmpty());
}

TEST_F(CorrectorOrtografico, SinDiccionarioLoDiceClaramente)
{
    // Missing files give a corrector that is not valid, names the .aff path in its error, and
    // accepts no word.
    const ortografia::Corrector c(QStringLiteral("/no/existe/es_MX.aff"), QStringLiteral("/no/existe/es_MX.dic"));
    EXPECT_FALSE(c.valido());
    EXPECT_TRUE(c.error().contains(QStringLiteral("/no/existe/es_MX.aff")));
    EXPECT_FALSE(c.correcta(QStringLiteral("asunto")));

    QTemporaryDir vacia;
    // With only an empty folder, correctorEspaniol returns null. Its error names the hunspell-es
    // package and the folders searched.
    ortografia::fijaCarpetasDiccionarios({vacia.path()});
    QString error;
    EXPECT_FALSE(ortografia::correctorEspaniol(&error));
    EXPECT_TRUE(error.contains(QStringLiteral("hunspell-es")));
    EXPECT_TRUE(error.contains(vacia.path()));
}

TEST_F(CorrectorOrtografico, BuscaElDiccionarioEspaniolEnLasCarpetas)
{
    QTemporaryDir carpeta;
    escribeDiccionarioLatino(carpeta.path(), QStringLiteral("es_ZZ"));
    // The first folder does not exist, and the French file beside the Spanish one is ignored.
    QFile(QDir(carpeta.path()).filePath(QStringLiteral("fr_FR.aff"))).open(QIODevice::WriteOnly);
    ortografia::fijaCarpetasDiccionarios({QStringLiteral("/no/existe"), carpeta.path()});
    const auto local = espaniol();
    ASSERT_TRUE(local);
    EXPECT_TRUE(local->correcta(QStringLiteral("asunto")));
    // "petición" is not in the three-word dictionary, which proves the local one was chosen.
    EXPECT_FALSE(local->correcta(QStringLiteral("petición")));

    // The usual folders again: the full Spanish dictionary.
    ortografia::fijaCarpetasDiccionarios({});
    const auto completo = espaniol();
    ASSERT_TRUE(completo);
    EXPECT_TRUE(completo->correcta(QStringLiteral("petición")));
    // A second call returns the same pointer, so the full dictionary is not read again.
    EXPECT_EQ(completo, espaniol()) << "loaded once";
}

TEST_F(CorrectorOrtografico, LaPrecargaDejaListoElCorrectorParaLaPrimeraRevision)
{
    QTemporaryDir carpeta;
    escribeDiccionarioLatino(carpeta.path(), QStringLiteral("es_ZZ"));
    ortografia::fijaCarpetasDiccionarios({carpeta.path()});
    // Changing the folders leaves nothing loaded.
    EXPECT_FALSE(ortografia::correctorCargado());
    ortografia::precargaCorrectorEspaniol();
    // The preload is waited for, up to 5000 ms.
    ASSERT_TRUE(QTest::qWaitFor([] { return ortografia::correctorCargado(); }, 5000));

    // Loaded before it was asked for: the files are no longer needed.
    for (const char* ext : {".aff", ".dic"})
        ASSERT_TRUE(QFile::remove(QDir(carpeta.path()).filePath(QStringLiteral("es_ZZ") + QLatin1String(ext))));
    // The files are gone, so the corrector returned can only be the preloaded one.
    const auto c = espaniol();
    ASSERT_TRUE(c);
    EXPECT_TRUE(c->correcta(QStringLiteral("canción")));
}

TEST_F(CorrectorOrtografico, VariosHilosRecibenElMismoCorrectorCargadoUnaVez)
{
    QTemporaryDir carpeta;
    escribeDiccionarioLatino(carpeta.path(), QStringLiteral("es_ZZ"));
    ortografia::fijaCarpetasDiccionarios({carpeta.path()});
    ortografia::precargaCorrectorEspaniol();
    std::vector<std::shared_ptr<const ortografia::Corrector>> recibidos(8);
    std::vector<std::thread> hilos;
    for (auto& r : recibidos)
        hilos.emplace_back([&r] { r = ortografia::correctorEspaniol(nullptr); });
    for (auto& h : hilos)
        h.join();
    ASSERT_TRUE(recibidos.front());
    for (const auto& r : recibidos)
        EXPECT_EQ(r, recibidos.front());
}

TEST_F(CorrectorOrtografico, UnaCargaFallidaSeIntentaDeNuevo)
{
    QTemporaryDir carpeta;
    ortografia::fijaCarpetasDiccionarios({carpeta.path()});
    // The folder is empty, so this preload fails.
    ortografia::precargaCorrectorEspaniol();
    QString error;
    EXPECT_FALSE(ortografia::correctorEspaniol(&error));
    EXPECT_TRUE(error.contains(QStringLiteral("hunspell-es")));
    // The failure is not kept as the result.
    EXPECT_FALSE(ortografia::correctorCargado());

    // The dictionary installed afterwards is found by the next check.
    escribeDiccionarioLatino(carpeta.path(), QStringLiteral("es_ZZ"));
    // Once the dictionary exists, the next call loads it instead of repeating the earlier failure.
    const auto c = espaniol();
    ASSERT_TRUE(c);
    EXPECT_TRUE(c->correcta(QStringLiteral("niño")));
}

}  // namespace
