/*
 * Sets up the report fixture on top of the database fixture and gives tests ways to look at a
 * report. SetUp checks the report font, pins the clock and inserts two capturing users in area
 * "012" with role "rol01". TearDown releases the clock before the base fixture tears down. The
 * helpers build matters stamped with a capture moment and user, read folio/year pairs from a
 * query, extract a document's text as a PDF reader lays it out, and capture a preview by letting
 * the screen dialog open and then closing it.
 */
#include "PruebaDeReportes.h"

#include "controls/FrmVerReporte.h"
#include "nucleo/Generales.h"
#include "platform/desktop/Reloj.h"
#include "platform/reportengine/VisorReporte.h"
#include "support/Fuentes.h"
#include "support/TextoDePdf.h"

void PruebaDeReportes::SetUp()
{
    // The base fixture goes first, and the inserts below go through its connection.
    PruebaConBase::SetUp();
    ASSERT_TRUE(fuentesDePrueba::hayLaDeLosReportes());
    // A pinned moment makes anything a report prints as "now" come out the same on every run.
    reloj::fija(QDateTime(QDate(2026, 3, 5), QTime(10, 0)));
    // Each pair is a user key and a display name. The key is also used as the alias. Names are
    // read as UTF-8 because they carry accented letters, and keys as Latin-1.
    for (const auto& [clave, nombre] : {std::pair{"ana", "Ana Pérez Luna"}, std::pair{"beto", "Beto Ruiz Gil"}})
        conexion().ejecuta(QStringLiteral("INSERT INTO Usuarios (CveUsuario, CveArea, Nombre, ClaveRol, Alias) "
                                          "VALUES (?, ?, ?, ?, ?)"),
                           {QString::fromLatin1(clave), QStringLiteral("012"), QString::fromUtf8(nombre),
                            QStringLiteral("rol01"), QString::fromLatin1(clave)});
}

void PruebaDeReportes::TearDown()
{
    // An empty moment undoes the pin set in SetUp, in the reverse order of SetUp: first the clock,
    // then the base fixture.
    reloj::fija({});
    PruebaConBase::TearDown();
}

AsuntoDePrueba PruebaDeReportes::asunto(const QString& folio, const QString& anio, const QDateTime& captura,
                                        const QString& usuario)
{
    AsuntoDePrueba a(folio, anio);
    // con returns the matter itself, so the two stamps chain. FechaEnvioALaQEM holds the capture
    // moment.
    a.con(QStringLiteral("FechaEnvioALaQEM"), captura).con(QStringLiteral("UsuarioCaptura"), usuario);
    return a;
}

QStringList PruebaDeReportes::folios(const QString& sql, const QVariantList& valores)
{
    QStringList f;
    const db::Recordset rs = conexion().consulta(sql, valores);
    // Each row gives "folio/year" in query order. For example, Folio "00007" and Anio "2026" give
    // "00007/2026".
    for (const QVariantList& fila : rs.filas())
        f << fila.value(rs.indiceCampo(QStringLiteral("Folio"))).toString() + QLatin1Char('/') +
                 fila.value(rs.indiceCampo(QStringLiteral("Anio"))).toString();
    return f;
}

QString PruebaDeReportes::textoDelPdf(const reportes::Documento& documento)
{
    // -layout keeps columns side by side, so each printed line of a row stays on one text line.
    return textoDeDocumento(documento, {QStringLiteral("-layout")});
}

reportes::Documento PruebaDeReportes::vistaPrevia(const std::function<void()>& imprime)
{
    reportes::Documento documento;
    // Any message box that comes up while printing is answered No.
    dialogos->responde(dialogos::Respuesta::No);
    // The callback runs when the print action opens its screen. It copies the viewer's pages into
    // documento, which it captures by reference, and then rejects the dialog so imprime can
    // return. If no preview opens, documento stays empty.
    dialogos->respondePantalla([&](QDialog& d) {
        auto* vista = qobject_cast<FrmVerReporte*>(&d);
        ASSERT_NE(vista, nullptr);
        documento = vista->CRViewer1->reportSource()->documento();
        d.reject();
    });
    imprime();
    return documento;
}

QString PruebaDeReportes::ultimoMensaje() const
{
    // Returns an empty string when no message box was shown.
    return dialogos->mensajes.empty() ? QString() : dialogos->mensajes.back().texto;
}
