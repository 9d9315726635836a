#pragma once
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <QString>

// The test template and its data.
namespace reportesprueba {

inline const QString Plantilla = QStringLiteral("PruebaAsuntosPorArea.rpt");
inline const QString Titulo = QStringLiteral("Asuntos de prueba por área");

// The full path of a file of tests/fixtures/reportes.
QString rutaFixture(const QString& nombre);

// The table the test template reads: two areas, one with an apostrophe in its
// name, and a matter before the usual start date.
void creaTabla(db::Connection& c);

// The connection is free after a report: it runs a statement and holds no
// transaction (a row another connection adds to the test table is seen at once).
void revisaConexionLibre(db::Connection& c, db::Connection& otra);

// Rows shaped like the template's query, in memory: n matters spread over the
// areas given, in order, each with a summary of the given number of words.
db::Recordset filas(int n, const QStringList& areas, int palabrasResumen = 4);

}  // namespace reportesprueba
