/*
 * Drives LlenaPlantillaWord, which takes a button name and the template data, fills the matching
 * .dotx from the program folder, saves a .docx in the documents folder and has the desktop open
 * it, returning the path or an empty string on failure. The fixture records the wait panel's show
 * and hide calls and lets each test check the written files, the opened files and the dialogs. The
 * tests cover the filled text and fields for every template, the wording with each catalog
 * instruction and with empty values, and each failure: no template, a missing field, an unusable
 * folder, no application, and a button that is not a template's.
 */
#include "followup/LlenaPlantillaWord.h"
#include "DatosDePlantillaDePrueba.h"
#include "PruebaDeCartas.h"
#include "followup/AccionesDePlantilla.h"
#include "platform/desktop/Reloj.h"
#include "platform/docx/Document.h"
#include "platform/docx/Package.h"
#include "platform/settings/Ajustes.h"
#include "server/DatosIniciales.h"
#include "support/EscritorioDePrueba.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using namespace plantillas;

// Each test starts from PruebaDeCartas, whose documentos folder, escritorio stub and dialogos
// recorder are the ones checked here.
class LlenaPlantillaWordTest : public PruebaDeCartas {
protected:
    // The two callbacks append "muestra <leyenda>" and "oculta" to panel, so a test can compare
    // the exact order of show and hide calls.
    PanelDeEspera espera()
    {
        return {[this](const QString& leyenda) { panel << QStringLiteral("muestra ") + leyenda; },
                [this] { panel << QStringLiteral("oculta"); }};
    }

    // Lists file names only, without subfolders, so a test sees exactly the documents that were
    // written.
    QStringList generados() const { return QDir(documentos.path()).entryList(QDir::Files); }

    void esperaUnMensaje(const QString& texto, const QString& titulo, dialogos::Icono icono)
    {
        // ASSERT rather than EXPECT so that an empty list stops the test before mensajes[0] is
        // read.
        ASSERT_EQ(dialogos->mensajes.size(), 1u);
        EXPECT_EQ(dialogos->mensajes[0].texto, texto);
        EXPECT_EQ(dialogos->mensajes[0].titulo, titulo);
        EXPECT_EQ(dialogos->mensajes[0].icono, icono);
        EXPECT_EQ(dialogos->mensajes[0].botones, dialogos::Botones::Aceptar);
    }

    // Kept across calls within a test; the loop test clears it per case so panel.last() refers to
    // that case only.
    QStringList panel;
};

TEST_F(LlenaPlantillaWordTest, ElDocumentoLlenoSeAbreYEsUnDocxConLosValores)
{
    const QString ruta = LlenaPlantillaWord(QStringLiteral("CmdPlantilla2"), datosDePlantillaDePrueba(), espera());

    // The name is the template's name, a space and a yyyyMMdd-hhmmss stamp; the same day, 14
    // December 2026, appears in the letter's date.
    EXPECT_EQ(ruta, QDir(documentos.path()).filePath(QStringLiteral("PlantillaOficio01 20261214-093000.docx")));
    EXPECT_EQ(escritorio.archivosAbiertos, QStringList{ruta});
    EXPECT_EQ(panel, (QStringList{"muestra Generando plantilla...", "oculta"}));
    EXPECT_TRUE(dialogos->mensajes.empty());

    const auto doc = docx::Document::open(ruta);
    EXPECT_EQ(doc.mainContentType(),
              QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"));
    const QString texto = doc.text();
    EXPECT_TRUE(texto.contains(QStringLiteral("Oficio No. SP/00042/2026/VOQ"))) << qPrintable(texto);
    EXPECT_TRUE(texto.contains(QStringLiteral("14 de diciembre de 2026."))) << qPrintable(texto);
    // text() returns the sender's name decoded, with its literal & < and >, while the raw XML
    // checked below holds them escaped.
    EXPECT_TRUE(texto.contains(QStringLiteral(
        "para su atención con carácter urgente, el oficio signado por el C. Juan Pérez & Hijos <SA>, originario de San juan, municipio de Tlalpan, cuyo asunto es el siguiente: “Solicita apoyo para la compra de medicamentos”.")))
        << qPrintable(texto);
    EXPECT_TRUE(texto.contains(QStringLiteral("c.c.p. C. Titular Ejemplo.-"))) << qPrintable(texto);

    const QString xml = QString::fromUtf8(docx::Package::read(ruta).part(QStringLiteral("word/document.xml")));
    EXPECT_TRUE(xml.contains(QStringLiteral("Juan Pérez &amp; Hijos &lt;SA&gt;")));
}

TEST_F(LlenaPlantillaWordTest, CadaBotonDejaSusCamposEscritosOBorrados)
{
    const DatosDePlantilla datos = datosDePlantillaDePrueba();
    for (const Plantilla& p : Plantillas()) {
        const QString ruta = LlenaPlantillaWord(p.boton, datos);
        ASSERT_FALSE(ruta.isEmpty()) << qPrintable(p.boton);
        const auto doc = docx::Document::open(ruta);
        const Acciones acciones = AccionesDePlantilla(p, datos, reloj::hoy());
        for (const QString& campo : p.campos()) {
            // The outer value says whether the actions have a step for the field; the inner one,
            // when empty, means the field is to be removed, otherwise it is the text the field
            // must show.
            const auto paso = pasoDe(acciones, campo);
            ASSERT_TRUE(paso) << qPrintable(p.boton + QLatin1Char(' ') + campo);
            if (*paso)
                EXPECT_EQ(doc.field(campo), **paso) << qPrintable(p.boton + QLatin1Char(' ') + campo);
            else
                EXPECT_FALSE(doc.hasField(campo)) << qPrintable(p.boton + QLatin1Char(' ') + campo);
        }
        // Whatever the steps did, the first field of the summary must be left exactly once among
        // the document's field names.
        EXPECT_EQ(doc.fieldNames().count(p.camposDelResumen.first()), 1) << qPrintable(p.boton);
    }
    // One open per template, since each iteration fills a different button.
    EXPECT_EQ(escritorio.archivosAbiertos.size(), qsizetype(Plantillas().size()));
    EXPECT_TRUE(dialogos->mensajes.empty());
}

// The instructions a new database holds (the routing screen presets "C").
QList<std::pair<QString, QString>> instruccionesDelCatalogo()
{
    // Takes the rows of the InstruccionAsunto table from the initial data, first column as key and
    // second as description; other tables are skipped.
    QList<std::pair<QString, QString>> lista;
    for (const servidor::FilasIniciales& t : servidor::datosDeClasificacion())
        if (t.tabla == QLatin1String("InstruccionAsunto"))
            for (const QVariantList& f : t.filas)
                lista.append({f.value(0).toString(), f.value(1).toString()});
    return lista;
}

// What reads wrong in a paragraph of a letter: words said twice in a row
// ("para su para su"), and punctuation around a missing value.
QStringList tropiezos(const QString& texto)
{
    // Strips leading and trailing non-word characters; the Unicode option makes accented letters
    // word characters, so "atención," keeps its "ó" and loses only the comma.
    static const QRegularExpression puntuacion(QStringLiteral("^\\W+|\\W+$"),
                                               QRegularExpression::UseUnicodePropertiesOption);
    QStringList t;
    for (const QString& linea : texto.split(QLatin1Char('\n'))) {
        QStringList p;
        // Words made only of punctuation vanish, and lowercasing lets "Para su para su" count as a
        // repeat.
        for (QString palabra : linea.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            if (!palabra.remove(puntuacion).isEmpty())
                p << palabra.toLower();
        // Compares each run of n words with the run right after it, for n from 1 to 4; for "para
        // su para su", n is 2 and i is 0, [para, su] equals [para, su], and "para su para su" is
        // reported. The bound i + 2n keeps the second run inside the line.
        for (int n = 1; n <= 4; ++n)
            for (int i = 0; i + 2 * n <= p.size(); ++i)
                if (p.mid(i, n) == p.mid(i + n, n))
                    t << p.mid(i, 2 * n).join(QLatin1Char(' '));
        // Catches what an empty value leaves behind, such as " de ," when a municipality is blank;
        // trimmed() removes only the ends, so an inner double space still counts.
        for (const char* mal : {"  ", " ,", ",,", ", .", " de ,", " en ,"})
            if (linea.trimmed().contains(QLatin1String(mal)))
                t << linea.trimmed();
    }
    return t;
}

// Every letter, filled with each instruction of the catalog, and with the
// values a catalog or a capture may leave empty, reads as one sentence.
TEST_F(LlenaPlantillaWordTest, CadaCartaSeLeeDeCorridoConLasInstruccionesDelCatalogo)
{
    const auto instrucciones = instruccionesDelCatalogo();
    // A catalog with more or fewer than five instructions fails here before any letter is checked.
    ASSERT_EQ(instrucciones.size(), 5);
    DatosDePlantilla sinDatos = datosDePlantillaDePrueba();
    // These four are the values a catalog or a capture may leave empty; the second base clears
    // them all at once.
    sinDatos.DatosAcuerdo.Domicilio.clear();
    sinDatos.DatosAcuerdo.Telefono.clear();
    sinDatos.DatosCapturaInicial.MunicipioInteresado.clear();
    sinDatos.DatosCapturaInicial.LocalidadInteresado.clear();
    // Two bases times each instruction times every template: each pass writes and reads back
    // another document.
    for (const DatosDePlantilla& base : {datosDePlantillaDePrueba(), sinDatos})
        for (const auto& [clave, descripcion] : instrucciones)
            for (const Plantilla& p : Plantillas()) {
                DatosDePlantilla d = base;
                d.DatosAcuerdo.CveInstruccionAsunto = clave;
                d.DatosAcuerdo.InstruccionAsunto = descripcion;
                const QString ruta = LlenaPlantillaWord(p.boton, d);
                ASSERT_FALSE(ruta.isEmpty()) << qPrintable(p.boton);
                const QString texto = docx::Document::open(ruta).text();
                EXPECT_EQ(tropiezos(texto), QStringList())
                    << qPrintable(p.boton + QLatin1Char(' ') + descripcion) << "\n"
                    << qPrintable(texto);
            }
    EXPECT_TRUE(dialogos->mensajes.empty());
}

TEST_F(LlenaPlantillaWordTest, LasCartasDicenElTurnoConLasPalabrasDelCatalogo)
{
    DatosDePlantilla d = datosDePlantillaDePrueba();
    d.DatosAcuerdo.CveInstruccionAsunto = QStringLiteral("C");
    // The catalog gives the instruction capitalised; the letters below must show it lowercased
    // mid-sentence, and TipoDocto "Carta" with GeneroDocto "la" must read "la carta signada".
    d.DatosAcuerdo.InstruccionAsunto = QStringLiteral("Para su atención y/o resolución");
    d.DatosCapturaInicial.TipoDocto = QStringLiteral("Carta");
    d.DatosCapturaInicial.GeneroDocto = QStringLiteral("la");
    const struct {
        const char* boton;
        QStringList frases;
    } casos[] = {
        {"CmdPlantilla3",
         {"Por este medio me permito turnar a usted, para su atención y/o resolución con carácter urgente, la carta signada por el C. Juan Pérez & Hijos <SA>, originario de San juan, municipio de Tlalpan, cuyo asunto es el siguiente: “Solicita apoyo para la compra de medicamentos”."}},
        {"CmdPlantilla4",
         {"Por instrucciones superiores, acuso recibo de su carta recibida en esta Secretaría Particular el 5 de marzo de 2009, cuyo asunto es el siguiente: “Solicita apoyo para la compra de medicamentos”.",
          "Le informo que su asunto fue turnado para su atención al C. Ana Ruiz, Directora General, Secretaría de Salud, ante quien podrá dar seguimiento a su petición:\nDomicilio: Av. Juárez 5\nTeléfono(s): 555-1234"}},
        {"CmdPlantillaInteresado",
         {"Interesado: María \"La Güera\" López\nLocalidad: VILLA CENTRO\nMunicipio: CENTRO",
          "En atención a su escrito, mediante el cual plantea lo siguiente: “Solicita apoyo para la compra de medicamentos”, me permito comunicarle que el asunto fue turnado para su atención al C. Ana Ruiz, Directora General, Secretaría de Salud, ante quien podrá dar seguimiento a su petición:\nDomicilio: Av. Juárez 5\nTeléfono(s): 555-1234"}},
    };
    for (const auto& c : casos) {
        const QString ruta = LlenaPlantillaWord(QString::fromLatin1(c.boton), d);
        ASSERT_FALSE(ruta.isEmpty()) << c.boton;
        const QString texto = docx::Document::open(ruta).text();
        for (const QString& frase : c.frases)
            EXPECT_TRUE(texto.contains(frase)) << c.boton << "\n" << qPrintable(texto);
    }
}

TEST_F(LlenaPlantillaWordTest, DosClicsDejanDosDocumentos)
{
    const QString primero = LlenaPlantillaWord(QStringLiteral("CmdPlantilla4"), datosDePlantillaDePrueba());
    const QString segundo = LlenaPlantillaWord(QStringLiteral("CmdPlantilla4"), datosDePlantillaDePrueba());
    // Filling the same button twice must not reuse the first path; both documents are opened in
    // order and both stay in the folder.
    EXPECT_NE(primero, segundo);
    EXPECT_EQ(escritorio.archivosAbiertos, (QStringList{primero, segundo}));
    EXPECT_EQ(generados().size(), 2);
}

// Lines are separated by \r; each test appends the saved document's path to the end of the
// message.
const QString kSinAplicacion = QStringLiteral(
    "Error en la aplicación de Word\r\rEn este equipo no hay una aplicación configurada para abrir documentos .docx. Pida que le instalen una (LibreOffice Writer, por ejemplo).\r\rEl documento quedó guardado en:\r");
const QString kFallaLaAplicacion =
    QStringLiteral("Error en la aplicación de Word\r\rEl documento quedó guardado en:\r");

// Nothing opened the letter: the clerk is told why when the desktop has no
// application for it, and where the letter stays, to be opened later.
TEST_F(LlenaPlantillaWordTest, SinAplicacionQueLoAbraAvisaDondeQuedaElDocumento)
{
    const struct {
        bool hayAplicacion;
        // A reference is enough, since it binds to the namespace-level constants, which outlive
        // the array.
        const QString& mensaje;
    } casos[] = {{false, kSinAplicacion}, {true, kFallaLaAplicacion}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.hayAplicacion);
        // Each case gets its own folder, because both cases write a document with the same name.
        QTemporaryDir carpeta;
        ajustes::guarda(kClaveDocumentos, carpeta.path());
        // The stub fails to open; hayAplicacion chooses between the message that explains the
        // missing application and the plain one.
        escritorio.abrirFalla = true;
        escritorio.hayAplicacion = c.hayAplicacion;
        dialogos->mensajes.clear();
        dialogos->responde(dialogos::Respuesta::Aceptar);
        panel.clear();

        // The document is written even though nothing opened it, and the call still reports
        // failure with an empty path.
        EXPECT_TRUE(
            LlenaPlantillaWord(QStringLiteral("CmdPlantilla1"), datosDePlantillaDePrueba(), espera()).isEmpty());

        const QString ruta = carpeta.filePath(QStringLiteral("PlantillaAcuerdo2SPOK 20261214-093000.docx"));
        esperaUnMensaje(c.mensaje + ruta, QStringLiteral("TramiqNV"), dialogos::Icono::Ninguno);
        // The open was attempted with the saved path before it failed.
        EXPECT_EQ(escritorio.archivosAbiertos.last(), ruta);
        EXPECT_TRUE(docx::Document::open(ruta).text().contains(QStringLiteral("REF-7/2026")));
        // The wait panel is hidden last even on this path.
        EXPECT_EQ(panel.last(), QStringLiteral("oculta"));
    }
}

// The desktop for real, with no application for .docx (an application that
// fails is told apart by hayAplicacionPara, tested with the opener: the
// opener's own wait would make it depend on how busy the machine is).
TEST_F(LlenaPlantillaWordTest, EnUnEscritorioSinAplicacionParaDocxLoDiceYDejaElDocumento)
{
    EscritorioDePrueba sinAplicaciones;
    // Unregistering the stub after building EscritorioDePrueba is the order this test and the next
    // one both use.
    escritorio::registra(nullptr);
    dialogos->responde(dialogos::Respuesta::Aceptar);

    EXPECT_TRUE(LlenaPlantillaWord(QStringLiteral("CmdPlantilla2"), datosDePlantillaDePrueba(), espera()).isEmpty());

    const QString nombre = QStringLiteral("PlantillaOficio01 20261214-093000.docx");
    esperaUnMensaje(kSinAplicacion + QDir(documentos.path()).filePath(nombre), QStringLiteral("TramiqNV"),
                    dialogos::Icono::Ninguno);
    EXPECT_EQ(generados(), QStringList{nombre});
}

TEST_F(LlenaPlantillaWordTest, EnUnEscritorioConAplicacionParaDocxLaAbreYLaDeja)
{
    EscritorioDePrueba conAplicacion;
    // With a handler for kTipoDocx installed, the desktop opens the document and
    // abiertoPorLaAplicacion reports which path it received.
    conAplicacion.instalaAplicacion(kTipoDocx);
    escritorio::registra(nullptr);

    const QString ruta = LlenaPlantillaWord(QStringLiteral("CmdPlantilla2"), datosDePlantillaDePrueba(), espera());

    ASSERT_FALSE(ruta.isEmpty());
    EXPECT_EQ(conAplicacion.abiertoPorLaAplicacion(), ruta);
    EXPECT_EQ(generados(), QStringList{QFileInfo(ruta).fileName()});
    EXPECT_TRUE(dialogos->mensajes.empty());
}

TEST_F(LlenaPlantillaWordTest, SinLaPlantillaAvisaYNoHaceNada)
{
    QTemporaryDir vacia;
    // An empty program folder: for CmdPlantilla4 the message names PlantillaAcuseRecibo.dotx,
    // nothing is written or opened, and the panel is still shown and hidden.
    ajustes::fijaCarpetaPrograma(vacia.path());
    dialogos->responde(dialogos::Respuesta::Aceptar);

    EXPECT_TRUE(LlenaPlantillaWord(QStringLiteral("CmdPlantilla4"), datosDePlantillaDePrueba(), espera()).isEmpty());

    esperaUnMensaje(
        QStringLiteral("No se encontró la plantilla \"PlantillaAcuseRecibo.dotx\" en la carpeta del programa."),
        QStringLiteral("Tramiq"), dialogos::Icono::Error);
    EXPECT_TRUE(escritorio.archivosAbiertos.isEmpty());
    EXPECT_TRUE(generados().isEmpty());
    EXPECT_EQ(panel, (QStringList{"muestra Generando plantilla...", "oculta"}));
}

TEST_F(LlenaPlantillaWordTest, UnaPlantillaSinUnCampoDeSuMapaAvisa)
{
    QTemporaryDir programa;
    // The copy is taken from TRAMIQ_PROGRAM_DIR, and only the copy in the temporary program folder
    // loses Text27.
    auto incompleta = docx::Document::open(QDir(QStringLiteral(TRAMIQ_PROGRAM_DIR)).filePath("PlantillaOficio01.dotx"));
    incompleta.deleteField(QStringLiteral("Text27"));
    incompleta.saveAs(QDir(programa.path()).filePath(QStringLiteral("PlantillaOficio01.dotx")));
    ajustes::fijaCarpetaPrograma(programa.path());
    dialogos->responde(dialogos::Respuesta::Aceptar);

    // A template missing a field of its map yields an error naming that field and leaves no
    // document behind.
    EXPECT_TRUE(LlenaPlantillaWord(QStringLiteral("CmdPlantilla2"), datosDePlantillaDePrueba()).isEmpty());

    esperaUnMensaje(QStringLiteral("La plantilla \"PlantillaOficio01.dotx\" no tiene el campo \"Text27\"."),
                    QStringLiteral("Tramiq"), dialogos::Icono::Error);
    EXPECT_TRUE(escritorio.archivosAbiertos.isEmpty());
    EXPECT_TRUE(generados().isEmpty());
}

TEST_F(LlenaPlantillaWordTest, UnaCarpetaDeDocumentosInservibleAvisa)
{
    QFile archivo(QDir(documentos.path()).filePath(QStringLiteral("soy-archivo")));
    ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
    archivo.close();
    // The folder is set beneath a regular file, so it can never be created; the message shows the
    // path with native separators.
    const QString carpeta = QDir(archivo.fileName()).filePath(QStringLiteral("Documentos"));
    ajustes::guarda(kClaveDocumentos, carpeta);
    dialogos->responde(dialogos::Respuesta::Aceptar);

    EXPECT_TRUE(LlenaPlantillaWord(QStringLiteral("CmdPlantilla5"), datosDePlantillaDePrueba()).isEmpty());

    esperaUnMensaje(QStringLiteral("No se pudo guardar el documento en la carpeta \"") +
                        QDir::toNativeSeparators(carpeta) + QStringLiteral("\"."),
                    QStringLiteral("Tramiq"), dialogos::Icono::Error);
    EXPECT_TRUE(escritorio.archivosAbiertos.isEmpty());
}

TEST_F(LlenaPlantillaWordTest, UnBotonQueNoEsDePlantillaEsUnErrorDelPrograma)
{
    // An unknown button throws invalid_argument, and since panel stays empty, it does so before
    // the wait panel is shown.
    EXPECT_THROW(LlenaPlantillaWord(QStringLiteral("cmdplantilla_PresMun"), datosDePlantillaDePrueba(), espera()),
                 std::invalid_argument);
    EXPECT_TRUE(panel.isEmpty());
}

}  // namespace
