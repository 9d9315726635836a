#pragma once
#include "platform/reportengine/Paginas.h"

#include <QString>
#include <QStringList>

// The text of a PDF file as a PDF reader extracts it (pdftotext, of
// poppler-utils), with the reader's options ("-layout", "-f 2 -l 2"); the
// one-glyph ligatures "fi" and "fl" read as their two letters.
QString textoDePdf(const QString& ruta, const QStringList& opciones = {});

// A report's pages drawn into a PDF, read back the same way.
QString textoDeDocumento(const reportes::Documento& documento, const QStringList& opciones = {});
