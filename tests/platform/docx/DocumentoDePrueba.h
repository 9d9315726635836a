#pragma once
#include <QString>

// Small word-processing packages written for the document tests.
namespace documentoDePrueba {

// A text form field as a word processor writes it, showing its result text;
// a bookmark of the same name around it.
QString campo(const QString& nombre, const QString& resultado = QStringLiteral("     "), int id = 0);
// A paragraph holding the given run-level XML.
QString parrafo(const QString& contenido);
// A plain run of text.
QString texto(const QString& t);

// Writes a package whose body holds the given XML; a template's content type
// unless asked otherwise. Returns the path.
QString escribe(const QString& ruta, const QString& cuerpo, bool plantilla = true);

}  // namespace documentoDePrueba
