#pragma once
#include "platform/reportengine/Paginas.h"

#include <QMap>
#include <QString>
#include <QStringList>

// The text of a PDF file as a PDF reader extracts it (pdftotext, of
// poppler-utils), with the reader's options ("-layout", "-f 2 -l 2"),
// character for character.
QString textoDePdf(const QString& ruta, const QStringList& opciones = {});

// A report's pages drawn into a PDF, read back the same way.
QString textoDeDocumento(const reportes::Documento& documento, const QStringList& opciones = {});

// The lines a report's rows show under the column of that caption, page
// after page, as they were laid out.
QStringList lineasDeColumna(const reportes::Documento& documento, const QString& titulo);

// Each page that shows rows, by its index, with what the column of that
// caption shows level with the page's first row line: empty when nothing
// stands there. A page of closing lines alone is left out.
QMap<int, QString> primeraLineaDeColumna(const reportes::Documento& documento, const QString& titulo);

// A summary as long as the column holds (1 500 characters), in words of
// Spanish with accents, ñ and "fi".
QString resumenMasLargo();
