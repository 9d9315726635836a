#pragma once
#include "platform/reportengine/Paginas.h"
#include "support/AsuntosDePrueba.h"
#include "support/BaseDePrueba.h"

#include <QDateTime>
#include <functional>

// A database with two capturing users and a fixed clock (05/03/2026 10:00),
// and the ways a test looks at a report: its rows, its pages as a PDF reader
// extracts their text, and the preview a screen opens.
class PruebaDeReportes : public PruebaConBase {
protected:
    void SetUp() override;
    void TearDown() override;

    // A matter captured (sent to the QEM) at that moment by that user.
    static AsuntoDePrueba asunto(const QString& folio, const QString& anio, const QDateTime& captura,
                                 const QString& usuario = QStringLiteral("ana"));
    // The folios (folio/year) of a query's rows, in order.
    QStringList folios(const QString& sql, const QVariantList& valores);

    // The text of every page, as pdftotext reads the PDF the pages make.
    static QString textoDelPdf(const reportes::Documento& documento);
    // Runs the print action answering "Pantalla" and returns the previewed pages.
    reportes::Documento vistaPrevia(const std::function<void()>& imprime);
    // The last message box's text.
    QString ultimoMensaje() const;
};
