/*
 * Reads back a report's text two ways: through pdftotext on a rendered PDF, or straight from the
 * Documento's elements, where a column's rows are row texts whose box starts at the same x as the
 * column's caption. resumenMasLargo gives a summary of exactly 1500 characters.
 */
#include "support/TextoDePdf.h"

#include "platform/reportengine/Dibujo.h"

#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

QString textoDePdf(const QString& ruta, const QStringList& opciones)
{
    QProcess pdftotext;
    // "-" sends the text to standard output, which is read back here.
    pdftotext.start(QStringLiteral("pdftotext"), QStringList(opciones) << ruta << QStringLiteral("-"));
    EXPECT_TRUE(pdftotext.waitForFinished(30000)) << "pdftotext (poppler-utils) no corrió";
    EXPECT_EQ(pdftotext.exitCode(), 0) << ruta.toStdString();
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

QString textoDeDocumento(const reportes::Documento& documento, const QStringList& opciones)
{
    QTemporaryDir carpeta;
    const QString ruta = carpeta.filePath(QStringLiteral("reporte.pdf"));
    {
        QPdfWriter pdf(ruta);
        reportes::dibujaDocumento(pdf, documento);
    }
    return textoDePdf(ruta, opciones);
}

namespace {

// Where the column of that caption begins on the page; -1 when it has none.
double xDeColumna(const reportes::Pagina& p, const QString& titulo)
{
    for (const reportes::Elemento& e : p.elementos)
        if (e.estilo == reportes::Estilo::EncabezadoColumna && e.texto == titulo)
            return e.caja.x();
    return -1;
}

bool esDeFila(const reportes::Elemento& e)
{
    return e.tipo == reportes::Elemento::Tipo::Texto && e.estilo == reportes::Estilo::Fila;
}

}  // namespace

QStringList lineasDeColumna(const reportes::Documento& documento, const QString& titulo)
{
    QStringList lineas;
    for (const reportes::Pagina& p : documento.paginas) {
        // x is compared exactly; on a page without the caption it is -1.
        const double x = xDeColumna(p, titulo);
        for (const reportes::Elemento& e : p.elementos)
            if (esDeFila(e) && e.caja.x() == x)
                lineas << e.texto;
    }
    return lineas;
}

QMap<int, QString> primeraLineaDeColumna(const reportes::Documento& documento, const QString& titulo)
{
    QMap<int, QString> primeras;
    for (int i = 0; i < documento.paginas.size(); ++i) {
        const reportes::Pagina& p = documento.paginas[i];
        const double x = xDeColumna(p, titulo);
        // The top row line of the page, taken from any column; pages with no row text get no
        // entry.
        double y = -1;
        for (const reportes::Elemento& e : p.elementos)
            if (esDeFila(e) && (y < 0 || e.caja.y() < y))
                y = e.caja.y();
        if (y < 0)
            continue;
        // An entry is made even when the column has no text at that height; keys are zero-based
        // page indexes.
        QString& primera = primeras[i];
        for (const reportes::Elemento& e : p.elementos)
            if (esDeFila(e) && e.caja.x() == x && e.caja.y() == y)
                primera = e.texto;
    }
    return primeras;
}

QString resumenMasLargo()
{
    QString resumen;
    for (int n = 1; resumen.size() < 1500; ++n)
        resumen +=
            QStringLiteral(
                "La asamblea ejidal de Santa María del Oro pide, mediante el oficio número %1 de su oficina, la rehabilitación del camino vecinal y la señalización de la escuela; ")
                .arg(n);
    // Sentences are added until there are at least 1500 characters, cut to 1500, stripped of
    // trailing blanks and padded with dots back to exactly 1500.
    resumen.truncate(1500);
    while (resumen.endsWith(QLatin1Char(' ')))
        resumen.chop(1);
    return resumen + QString(1500 - resumen.size(), QLatin1Char('.'));
}
