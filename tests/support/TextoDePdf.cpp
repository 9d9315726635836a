#include "support/TextoDePdf.h"

#include "platform/reportengine/Dibujo.h"

#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

QString textoDePdf(const QString& ruta, const QStringList& opciones)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), QStringList(opciones) << ruta << QStringLiteral("-"));
    EXPECT_TRUE(pdftotext.waitForFinished(30000)) << "pdftotext (poppler-utils) no corrió";
    EXPECT_EQ(pdftotext.exitCode(), 0) << ruta.toStdString();
    // The PDF writes "fi" and "fl" as one ligature glyph.
    return QString::fromUtf8(pdftotext.readAllStandardOutput())
        .replace(QChar(0xFB01), QStringLiteral("fi"))
        .replace(QChar(0xFB02), QStringLiteral("fl"));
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
