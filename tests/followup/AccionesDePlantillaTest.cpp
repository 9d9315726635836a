/*
 * Tests how a template's summary, its indication and its leftover fields become an ordered list of
 * field steps. `DivideResumen` writes the summary pieces into each template's own fields, and
 * deletes the pieces it does not use. `EliminaCamposSobrantes` depends on the template alone.
 * `AccionesDePlantilla` joins the template's map steps with the rest. The expected lists are built
 * with `escribe` and `elimina`. Single fields are checked through `pasoDe`, whose two-level
 * optional tells three cases apart: a text was written, the field was deleted, or no step names
 * the field.
 */
#include "followup/AccionesDePlantilla.h"
#include "DatosDePlantillaDePrueba.h"

#include <gtest/gtest.h>

namespace {

using namespace plantillas;

// A step that writes the text into the named field; the field name is a Latin-1 literal.
AccionDeCampo escribe(const char* campo, const QString& texto)
{
    return {QString::fromLatin1(campo), texto};
}

// A step whose text is `std::nullopt`, which the steps use to mean that the field is deleted.
AccionDeCampo elimina(const char* campo)
{
    return {QString::fromLatin1(campo), std::nullopt};
}

// Starts from the full test data and replaces only the summary and the indication. The indication
// defaults to empty, so `CmdPlantilla5` then writes empty text into Text37 and Text38.
DatosDePlantilla conResumen(const QString& resumen, const QString& indicacion = {})
{
    DatosDePlantilla d = datosDePlantillaDePrueba();
    d.DatosCapturaInicial.ResumenAsunto = resumen;
    d.DatosAcuerdo.Indicacion = indicacion;
    return d;
}

using Paso = std::optional<std::optional<QString>>;

// `std::in_place` builds the inner optional from the text, so the outer one is engaged and holds a
// written value, matching what `pasoDe` returns for a write.
Paso escrito(const QString& texto)
{
    return Paso(std::in_place, texto);
}

// Outer optional engaged, inner one empty: the last step on the field deletes it. An unengaged
// `Paso` instead means that no step names the field, as the check on Text37 for other templates
// relies on.
const Paso kBorrado(std::in_place, std::nullopt);

// Looks the template up by its button name and dereferences the result directly, so every button
// name passed here has to name a template.
const Plantilla& plantilla(const char* boton)
{
    return *PlantillaDelBoton(QString::fromLatin1(boton));
}

// A short summary goes whole into the first piece, and the other five pieces are written empty.
// The six writes come first, then the five deletions of the unused pieces. `CmdPlantilla2` uses
// Text16 to Text21, while the other two use Text10 followed by Text21 to Text25.
TEST(AccionesDePlantilla, UnResumenCortoDejaSoloLaPrimeraPieza)
{
    EXPECT_EQ(DivideResumen(plantilla("CmdPlantilla2"), conResumen(QStringLiteral("Breve"))),
              (Acciones{escribe("Text16", "Breve"), escribe("Text17", ""), escribe("Text18", ""), escribe("Text19", ""),
                        escribe("Text20", ""), escribe("Text21", ""), elimina("Text17"), elimina("Text18"),
                        elimina("Text19"), elimina("Text20"), elimina("Text21")}));
    // Streaming the button name after the check shows which template failed.
    for (const char* boton : {"CmdPlantilla1", "CmdPlantillaInteresado"})
        EXPECT_EQ(DivideResumen(plantilla(boton), conResumen(QStringLiteral("Breve"))),
                  (Acciones{escribe("Text10", "Breve"), escribe("Text21", ""), escribe("Text22", ""),
                            escribe("Text23", ""), escribe("Text24", ""), escribe("Text25", ""), elimina("Text21"),
                            elimina("Text22"), elimina("Text23"), elimina("Text24"), elimina("Text25")}))
            << boton;
}

// With an empty summary, the first field (Text16 in `CmdPlantilla4`) gets an empty write and is
// not deleted, while the second piece's field is deleted.
TEST(AccionesDePlantilla, UnResumenVacioConservaElCampoDeLaPrimeraPieza)
{
    const Acciones a = DivideResumen(plantilla("CmdPlantilla4"), conResumen(QString()));
    EXPECT_EQ(pasoDe(a, QStringLiteral("Text16")), escrito(QString()));
    EXPECT_EQ(pasoDe(a, QStringLiteral("Text21")), kBorrado);
}

// Pieces hold 250 characters each: the 250 'x' fill Text10, the 251st character 'y' goes to
// Text21, and the four fields left over are deleted.
TEST(AccionesDePlantilla, UnResumenDe251CaracteresUsaDosPiezas)
{
    const QString resumen = QString(250, QLatin1Char('x')) + QStringLiteral("y");
    const Acciones a = DivideResumen(plantilla("CmdPlantilla1"), conResumen(resumen));
    EXPECT_EQ(pasoDe(a, QStringLiteral("Text10")), escrito(QString(250, QLatin1Char('x'))));
    EXPECT_EQ(pasoDe(a, QStringLiteral("Text21")), escrito(QStringLiteral("y")));
    for (const char* borrado : {"Text22", "Text23", "Text24", "Text25"})
        EXPECT_EQ(pasoDe(a, QString::fromLatin1(borrado)), kBorrado) << borrado;
}

// Only `CmdPlantilla5` writes the indication, into Text37 and Text38, interleaved with the summary
// steps. The indication is 250 'i', then CRLF, "segunda" and 600 'z'. The first piece is the 250
// 'i'. The CRLF becomes one blank that opens the second piece, which is cut at 250 characters.
TEST(AccionesDePlantilla, ElAcuerdoRecibeDosPiezasDeLaIndicacionQueNuncaSeBorran)
{
    const QString indicacion = QString(250, QLatin1Char('i')) + QStringLiteral("\r\nsegunda") + QString(600, 'z');
    const Acciones a = DivideResumen(plantilla("CmdPlantilla5"), conResumen(QStringLiteral("Breve"), indicacion));
    // Stops the test before `a[3]` is read when the list is too short.
    ASSERT_GE(a.size(), 4u);
    EXPECT_EQ(a[0], escribe("Text10", "Breve"));
    EXPECT_EQ(a[1], escribe("Text37", QString(250, QLatin1Char('i'))));
    EXPECT_EQ(a[2], escribe("Text21", ""));
    // The line break, a blank, opens the second piece: the two read apart.
    EXPECT_EQ(a[3],
              (AccionDeCampo{QStringLiteral("Text38"), (QStringLiteral(" segunda") + QString(600, 'z')).left(250)}));

    // Without an indication both fields still get empty writes rather than deletions.
    const Acciones sinIndicacion = DivideResumen(plantilla("CmdPlantilla5"), conResumen(QStringLiteral("Breve")));
    EXPECT_EQ(pasoDe(sinIndicacion, QStringLiteral("Text37")), escrito(QString()));
    EXPECT_EQ(pasoDe(sinIndicacion, QStringLiteral("Text38")), escrito(QString()));
    for (const char* boton : {"CmdPlantilla1", "CmdPlantilla2", "CmdPlantillaInteresado"})
        EXPECT_FALSE(pasoDe(DivideResumen(plantilla(boton), conResumen(QStringLiteral("Breve"), indicacion)),
                            QStringLiteral("Text37")))
            << boton;
}

// The deleted fields depend only on the template: Text22 to Text26 for `CmdPlantilla3`, Text26 to
// Text30 for `CmdPlantilla5`.
TEST(AccionesDePlantilla, LosCamposSobrantesSeBorranSiempre)
{
    EXPECT_EQ(
        EliminaCamposSobrantes(plantilla("CmdPlantilla3")),
        (Acciones{elimina("Text22"), elimina("Text23"), elimina("Text24"), elimina("Text25"), elimina("Text26")}));
    EXPECT_EQ(
        EliminaCamposSobrantes(plantilla("CmdPlantilla5")),
        (Acciones{elimina("Text26"), elimina("Text27"), elimina("Text28"), elimina("Text29"), elimina("Text30")}));
}

// For every template, the full list begins with exactly the map's steps and is strictly longer.
// Every step names one of the template's fields, and the list ends by deleting the last leftover
// field.
TEST(AccionesDePlantilla, ElMapaVaPrimeroYTodoCampoNombradoEsDeLaPlantilla)
{
    // 700 characters give three pieces (250, 250 and 200), so several summary fields are written
    // and the rest deleted.
    const DatosDePlantilla d = conResumen(QString(700, QLatin1Char('r')));
    for (const Plantilla& p : Plantillas()) {
        // Both calls get the same date, so the map steps can be compared one for one.
        const Acciones todas = AccionesDePlantilla(p, d, QDate(2026, 12, 14));
        const Acciones mapa = p.mapa(d, QDate(2026, 12, 14));
        ASSERT_GT(todas.size(), mapa.size());
        // `std::equal` compares the map against the front of `todas`, which the `ASSERT_GT` above
        // guarantees is long enough.
        EXPECT_TRUE(std::equal(mapa.begin(), mapa.end(), todas.begin())) << qPrintable(p.boton);
        const QStringList campos = p.campos();
        for (const AccionDeCampo& a : todas)
            EXPECT_TRUE(campos.contains(a.campo)) << qPrintable(p.boton + QLatin1Char(' ') + a.campo);
        EXPECT_EQ(todas.back(), (AccionDeCampo{p.camposSobrantes.back(), std::nullopt})) << qPrintable(p.boton);
    }
}

// "…centro.”." in a letter: the letters that quote the summary inside a
// sentence end it themselves; the sheets show it as it was typed.
TEST(AccionesDePlantilla, ElPuntoFinalDelResumenSoloQuedaDondeNoLoCitaUnaFrase)
{
    // The CRLF becomes a blank that the trimming of the text's ends removes. Plantilla1 and
    // Plantilla5 then keep the period, while the four letters that quote the summary drop it.
    const DatosDePlantilla d = conResumen(QStringLiteral("Pide apoyo al centro.\r\n"));
    const struct {
        const char* boton;
        const char* campo;
        const char* pieza;
    } casos[] = {
        {"CmdPlantilla1", "Text10", "Pide apoyo al centro."},
        {"CmdPlantilla2", "Text16", "Pide apoyo al centro"},
        {"CmdPlantilla3", "Text16", "Pide apoyo al centro"},
        {"CmdPlantilla4", "Text16", "Pide apoyo al centro"},
        {"CmdPlantilla5", "Text10", "Pide apoyo al centro."},
        {"CmdPlantillaInteresado", "Text10", "Pide apoyo al centro"},
    };
    // Each case reads the first summary field of its template; the steps for the other fields are
    // not checked.
    for (const auto& c : casos)
        EXPECT_EQ(pasoDe(DivideResumen(plantilla(c.boton), d), QString::fromLatin1(c.campo)),
                  escrito(QString::fromUtf8(c.pieza)))
            << c.boton;
}

// A zero-width space or a byte-order mark pasted after the period shows
// nothing: the four letters that quote the summary still close it themselves.
TEST(AccionesDePlantilla, LasCartasQueCitanElResumenQuitanSuPuntoAunqueLoSigaAlgoQueNoSeVe)
{
    // The four templates that quote the summary inside a sentence. The Interesado letter writes
    // Text10, like `CmdPlantilla1`, but still drops the period.
    const struct {
        const char* boton;
        const char* campo;
    } cartas[] = {
        {"CmdPlantilla2", "Text16"},
        {"CmdPlantilla3", "Text16"},
        {"CmdPlantilla4", "Text16"},
        {"CmdPlantillaInteresado", "Text10"},
    };
    // Each invisible character is tried against every letter, and the failure message prints its
    // code point in hex.
    for (const char16_t invisible : {u'\u200b', u'\ufeff'}) {
        const DatosDePlantilla d = conResumen(QStringLiteral("Pide apoyo al centro.") + QChar(invisible));
        for (const auto& c : cartas)
            EXPECT_EQ(pasoDe(DivideResumen(plantilla(c.boton), d), QString::fromLatin1(c.campo)),
                      escrito(QStringLiteral("Pide apoyo al centro")))
                << c.boton << " U+" << std::hex << int(invisible);
    }
}

}  // namespace
