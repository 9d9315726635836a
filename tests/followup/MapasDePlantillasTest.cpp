/*
 * Checks the tables that fill each Word template's fields: which buttons and template files exist,
 * that each file's form fields match its map exactly once, and, for each button, the ordered list
 * of field writes its map produces from the shared sample data. mapaDe looks a template up by its
 * button and runs its map with a fixed date, and escrito pulls one field's text out of the result.
 * The helpers for the signer's municipality and origin clauses are checked separately, case by
 * case. The file test opens the real .dotx files from the program folder, so they must be present
 * there.
 */
#include "followup/MapasDePlantillas.h"
#include "DatosDePlantillaDePrueba.h"
#include "platform/docx/Document.h"
#include "platform/settings/Ajustes.h"

#include <QDir>
#include <QSet>
#include <gtest/gtest.h>

namespace {

using namespace plantillas;

// Fixed "today" passed to every map, so fields taken from the current date stay the same on every
// run (day 14, "diciembre" and 2026 in TurnoConCaracter).
const QDate kHoy(2026, 12, 14);

// Runs the map of the template tied to the button. An unknown button gives an empty action list
// rather than a null dereference, so a bad lookup shows up as failed field expectations.
Acciones mapaDe(const QString& boton, const DatosDePlantilla& d = datosDePlantillaDePrueba())
{
    const Plantilla* p = PlantillaDelBoton(boton);
    return p ? p->mapa(d, kHoy) : Acciones{};
}

// pasoDe yields an optional step whose text is itself optional, and this flattens both cases into
// nullopt: no step names the field, or a step names it but writes no text.
std::optional<QString> escrito(const Acciones& a, const char* campo)
{
    const auto paso = pasoDe(a, QString::fromLatin1(campo));
    return paso ? *paso : std::nullopt;
}

// Buttons and files are collected in table order and compared by position, so this pins which file
// belongs to which button; a button missing from the table, like the last one checked, has no
// template.
TEST(MapasDePlantillas, SeisBotonesConSusArchivos)
{
    QStringList botones, archivos;
    for (const Plantilla& p : Plantillas()) {
        botones << p.boton;
        archivos << p.archivo;
    }
    EXPECT_EQ(botones, (QStringList{"CmdPlantilla1", "CmdPlantilla2", "CmdPlantilla3", "CmdPlantilla4", "CmdPlantilla5",
                                    "CmdPlantillaInteresado"}));
    EXPECT_EQ(archivos, (QStringList{"PlantillaAcuerdo2SPOK.dotx", "PlantillaOficio01.dotx",
                                     "PlantillaOficio01V02.dotx", "PlantillaAcuseRecibo.dotx", "PlantillaAcuerdo2.dotx",
                                     "PlantillaInteresadoSuscriptor.dotx"}));
    EXPECT_EQ(PlantillaDelBoton(QStringLiteral("cmdplantilla_PresMun")), nullptr);
}

// Each map names each field at most once, checked by comparing the list's size with the size of
// its set of distinct names; every template also keeps exactly six summary fields.
TEST(MapasDePlantillas, NingunCampoTieneDosUsos)
{
    for (const Plantilla& p : Plantillas()) {
        const QStringList campos = p.campos();
        EXPECT_EQ(QSet<QString>(campos.begin(), campos.end()).size(), campos.size()) << qPrintable(p.boton);
        EXPECT_EQ(p.camposDelResumen.size(), 6) << qPrintable(p.boton);
    }
}

// Both lists are sorted before comparing, so order inside the document is ignored but counts are
// not: a field the map never writes, one written but absent from the file, or one present twice
// all fail.
TEST(MapasDePlantillas, CadaArchivoTieneCadaCampoDeSuMapaUnaVez)
{
    for (const Plantilla& p : Plantillas()) {
        const auto doc = docx::Document::open(QDir(ajustes::carpetaPrograma()).filePath(p.archivo));
        QStringList enArchivo = doc.fieldNames();
        QStringList esperados = p.campos();
        enArchivo.sort();
        esperados.sort();
        EXPECT_EQ(enArchivo, esperados) << qPrintable(p.archivo);
        // The content type check makes sure each file's main part is a template rather than a
        // plain document.
        EXPECT_TRUE(doc.mainContentType().contains(QLatin1String("template.main"))) << qPrintable(p.archivo);
    }
}

TEST(MapasDePlantillas, AsuntosDelSecretario)
{
    const Acciones a = mapaDe(QStringLiteral("CmdPlantilla1"));
    QStringList orden;
    for (const auto& paso : a)
        orden << paso.campo;
    // The secretary's template writes these seven fields in exactly this order.
    EXPECT_EQ(orden, (QStringList{"Text1", "Text2", "TextInd", "Text11", "Text12", "Text13", "Text16"}));
    EXPECT_EQ(escrito(a, "Text1"), QStringLiteral("00042/2026/VOQ"));
    EXPECT_EQ(escrito(a, "TextInd"), QStringLiteral("A"));  // the key, not the description
    // Quotes inside the name come through as they are, not escaped.
    EXPECT_EQ(escrito(a, "Text16"), QStringLiteral("María \"La Güera\" López"));
}

// Every step is compared by position, so this list pins both the order of the writes and each
// text. Here the origin word, the capitalised locality and the municipality clause (with its
// leading space) fill three separate fields, Text13 to Text15.
TEST(MapasDePlantillas, TurnoConCaracter)
{
    const Acciones a = mapaDe(QStringLiteral("CmdPlantilla2"));
    const std::vector<std::pair<const char*, QString>> esperados = {
        {"Text1", "00042/2026/VOQ"},
        {"Text2", "14"},
        {"Text3", "diciembre"},
        {"Text4", "2026"},
        {"Text5", "Ana Ruiz"},
        {"Text6", "Directora General"},
        {"Text7", "Secretaría de Salud"},
        {"Text8", "el"},
        {"Text9", "oficio"},
        {"Text12", "Juan Pérez & Hijos <SA>"},
        {"Text27", "urgente"},
        {"Texto28", "Titular Ejemplo"},
        {"Texto29", "Secretario Ejemplo"},
        {"Text10", "signado"},
        {"Text11", "el"},
        {"Text13", "originario"},
        {"Text14", "San juan"},
        {"Text15", " municipio de Tlalpan, "},
    };
    // Stops the test before indexing when the counts differ, so a[i] and esperados[i] stay in
    // range.
    ASSERT_EQ(a.size(), esperados.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].campo, QString::fromLatin1(esperados[i].first));
        EXPECT_EQ(a[i].texto, esperados[i].second) << esperados[i].first;
    }
}

// Document gender "la" and signer gender "M" switch the feminine forms: "signada", article "la"
// and "originaria". In this template origin and municipality take the two-field form
// ClausulaSuscriptor gives for a blank cargo, with Text15 written last and without its leading
// space.
TEST(MapasDePlantillas, TurnoConInstruccion)
{
    DatosDePlantilla d = datosDePlantillaDePrueba();
    d.DatosCapturaInicial.GeneroDocto = QStringLiteral("la");
    d.DatosCapturaInicial.GeneroSuscriptor = QStringLiteral("M");
    const Acciones a = mapaDe(QStringLiteral("CmdPlantilla3"), d);
    EXPECT_EQ(escrito(a, "Text36"), QStringLiteral("para su atención inmediata"));
    EXPECT_EQ(escrito(a, "Text27"), QStringLiteral("urgente"));
    EXPECT_EQ(escrito(a, "Text8"), QStringLiteral("la"));
    EXPECT_EQ(escrito(a, "Text10"), QStringLiteral("signada"));
    EXPECT_EQ(escrito(a, "Text11"), QStringLiteral("la"));
    EXPECT_EQ(escrito(a, "Texto28"), QStringLiteral("Titular Ejemplo"));
    EXPECT_EQ(escrito(a, "Text14"), QStringLiteral("originaria de San juan"));
    EXPECT_EQ(escrito(a, "Text15"), QStringLiteral("municipio de Tlalpan, "));
    EXPECT_EQ(a.back().campo, QStringLiteral("Text15"));
}

// The acknowledgment writes a single space into Text28, the reception date in words into Text11
// and the numbers taken from the sample data into Text27 and Text29.
TEST(MapasDePlantillas, AcuseDeRecibo)
{
    const Acciones a = mapaDe(QStringLiteral("CmdPlantilla4"));
    EXPECT_EQ(escrito(a, "Text5"), QStringLiteral("Juan Pérez & Hijos <SA>"));
    EXPECT_EQ(escrito(a, "Text28"), QStringLiteral(" "));
    EXPECT_EQ(escrito(a, "Text29"), QStringLiteral("Particular"));
    EXPECT_EQ(escrito(a, "Text15"), QStringLiteral("Av. Juárez 5"));
    EXPECT_EQ(escrito(a, "Text27"), QStringLiteral("555-1234"));
    EXPECT_EQ(escrito(a, "Text30"), QStringLiteral("Titular Ejemplo"));
    EXPECT_EQ(escrito(a, "Text31"), QStringLiteral("Secretario Ejemplo"));
    EXPECT_EQ(escrito(a, "Text10"), QStringLiteral("recibido"));
    EXPECT_EQ(escrito(a, "Text11"), QStringLiteral("5 de marzo de 2009"));
    // This template uses Text28, so the "Texto28" field that templates 2 and 3 fill must have no
    // step here at all.
    EXPECT_FALSE(pasoDe(a, QStringLiteral("Texto28")));
}

// The year is written with all four digits, 2031 and not 31.
TEST(MapasDePlantillas, LaRecepcionEnPalabrasConservaElSiglo)
{
    DatosDePlantilla d = datosDePlantillaDePrueba();
    d.DatosCapturaInicial.FechaRecepcion = QDateTime(QDate(2031, 1, 9), QTime(0, 0));
    EXPECT_EQ(escrito(mapaDe(QStringLiteral("CmdPlantilla4"), d), "Text11"), QStringLiteral("9 de enero de 2031"));
}

// Dates are written day/month/year, with the time added when the stored value carries one; Text14
// and Text15 keep municipality and locality in capitals as stored, and Text34 keeps its
// surrounding spaces.
TEST(MapasDePlantillas, Acuerdo)
{
    const DatosDePlantilla d = datosDePlantillaDePrueba();
    const Acciones a = mapaDe(QStringLiteral("CmdPlantilla5"), d);
    EXPECT_EQ(escrito(a, "Text3"), QStringLiteral("02/03/2009"));
    EXPECT_EQ(escrito(a, "Text4"), QStringLiteral("05/03/2009"));
    EXPECT_EQ(escrito(a, "Text5"), QStringLiteral("06/03/2009 10:30:00"));
    EXPECT_EQ(escrito(a, "Text8"), QStringLiteral("Oficio"));
    EXPECT_EQ(escrito(a, "Text14"), QStringLiteral("TLALPAN"));
    EXPECT_EQ(escrito(a, "Text15"), QStringLiteral("SAN JUAN"));
    EXPECT_EQ(escrito(a, "Text34"), QStringLiteral("  URGENTE  "));
    EXPECT_EQ(escrito(a, "Text35"), QStringLiteral("Para su atención inmediata"));
    EXPECT_EQ(escrito(a, "Text36"), QStringLiteral("07/03/2009 12:15:00"));
}

TEST(MapasDePlantillas, Interesado)
{
    const Acciones a = mapaDe(QStringLiteral("CmdPlantillaInteresado"));
    EXPECT_EQ(escrito(a, "Text18"), QStringLiteral("VILLA CENTRO"));
    EXPECT_EQ(escrito(a, "TxtDomicilio"), QStringLiteral("Av. Juárez 5"));
    EXPECT_EQ(escrito(a, "TxtTel"), QStringLiteral("555-1234"));
}

// Both maps write the signer, the interested party and the official the same way, each in its own place.
TEST(MapasDePlantillas, AcuerdoEInteresadoEnSuOrden)
{
    // Fields Text11 to Text33 written identically by both maps, in this order; each map places
    // this run at its own point.
    const Acciones comunes = {{"Text11", "Juan Pérez & Hijos <SA>"},
                              {"Text12", " "},
                              {"Text13", "Particular"},
                              {"Text14", "TLALPAN"},
                              {"Text15", "SAN JUAN"},
                              {"Text16", "María \"La Güera\" López"},
                              {"Text17", "CENTRO"},
                              {"Text18", "VILLA CENTRO"},
                              {"Text31", "Ana Ruiz"},
                              {"Text32", "Directora General"},
                              {"Text33", "Secretaría de Salud"}};
    Acciones acuerdo = {{"Text1", "00042/2026/VOQ"},
                        {"Text2", "REF-7/2026"},
                        {"Text3", "02/03/2009"},
                        {"Text4", "05/03/2009"},
                        {"Text5", "06/03/2009 10:30:00"},
                        {"Text6", "Petición"},
                        {"Text7", "Apoyo económico"},
                        {"Text8", "Oficio"},
                        {"Text9", "Ciudadano"}};
    // The agreement puts the shared run after Text9 and ends with the three instruction fields.
    acuerdo.insert(acuerdo.end(), comunes.begin(), comunes.end());
    acuerdo.insert(
        acuerdo.end(),
        {{"Text34", "  URGENTE  "}, {"Text35", "Para su atención inmediata"}, {"Text36", "07/03/2009 12:15:00"}});
    // The interested-party map has only folio and reference before the shared run, and address and
    // phone after it.
    Acciones interesado = {{"Text1", "00042/2026/VOQ"}, {"Text2", "REF-7/2026"}};
    interesado.insert(interesado.end(), comunes.begin(), comunes.end());
    interesado.insert(interesado.end(), {{"TxtDomicilio", "Av. Juárez 5"}, {"TxtTel", "555-1234"}});

    // Whole-vector equality pins every field, text and position at once.
    EXPECT_EQ(mapaDe(QStringLiteral("CmdPlantilla5")), acuerdo);
    EXPECT_EQ(mapaDe(QStringLiteral("CmdPlantillaInteresado")), interesado);
}

// The clause is a single space when the locality already includes the municipality name exactly as
// stored; otherwise it names the capitalised municipality between a leading space and a trailing
// comma. Case matters, so the lowercase locality still gets the clause.
TEST(MapasDePlantillas, ClausulaMunicipio)
{
    const std::vector<std::tuple<QString, QString, QString>> casos = {
        {"SAN JUAN", "TLALPAN", " municipio de Tlalpan, "},
        {"TLALPAN", "TLALPAN", " "},
        {"SAN PEDRO TLALPAN", "TLALPAN", " "},
        {"San pedro tlalpan", "TLALPAN", " municipio de Tlalpan, "},  // compared exactly
    };
    for (const auto& [localidad, municipio, clausula] : casos) {
        ValoresCapturaInicial c;
        c.LocalidadSuscriptor = localidad;
        c.MunicipioSuscriptor = municipio;
        EXPECT_EQ(ClausulaMunicipio(c), clausula) << qPrintable(localidad);
    }
}

// ClausulaSuscriptor always returns Text14 then Text15. Any cargo but a single space, even an
// empty one, gives "cargo, dependencia" and no Text15 text; a single-space cargo gives the
// gendered origin phrase and the municipality clause without its leading space, or no text when
// the locality already names the municipality.
TEST(MapasDePlantillas, ClausulaSuscriptor)
{
    struct Caso {
        QString cargo, localidad, municipio, genero;
        QString text14;
        std::optional<QString> text15;
    };
    const std::vector<Caso> casos = {
        {"Director", "SAN JUAN", "TLALPAN", "H", "Director, Dependencia", std::nullopt},
        {"", "SAN JUAN", "TLALPAN", "H", ", Dependencia", std::nullopt},
        {" ", "SAN JUAN", "TLALPAN", "H", "originario de San juan", QStringLiteral("municipio de Tlalpan, ")},
        {" ", "TLALPAN", "TLALPAN", "M", "originaria de Tlalpan", std::nullopt},
        {" ", "MEXICO, D.F.", "CUAUHTEMOC", "M", "originaria de México, D.F.",
         QStringLiteral("municipio de Cuauhtemoc, ")},
    };
    for (const Caso& k : casos) {
        ValoresCapturaInicial c;
        c.CargoSuscriptor = k.cargo;
        c.DependenciaSuscriptor = QStringLiteral("Dependencia");
        c.LocalidadSuscriptor = k.localidad;
        c.MunicipioSuscriptor = k.municipio;
        c.GeneroSuscriptor = k.genero;
        const Acciones a = ClausulaSuscriptor(c);
        // Keeps a[0] and a[1] in range before they are compared.
        ASSERT_EQ(a.size(), 2u);
        EXPECT_EQ(a[0], (AccionDeCampo{QStringLiteral("Text14"), k.text14})) << qPrintable(k.localidad);
        EXPECT_EQ(a[1], (AccionDeCampo{QStringLiteral("Text15"), k.text15})) << qPrintable(k.localidad);
    }
}

}  // namespace
