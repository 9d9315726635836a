#pragma once
#include "platform/reportengine/Compositor.h"
#include "platform/reportengine/Error.h"
#include "platform/reportengine/Seleccion.h"

#include <QString>
#include <limits>

class MensajeTemporal;

// The one run behind every print button: with the screen's wait panel and the
// status-bar hint showing, it reads the report file (a name in the program's
// folder, with or without a leading "\"), runs its data with the selection (the
// panel repainting, saying how long the read has taken and offering to stop
// it: stopped, nothing more is shown) and lays out the first page; then it hides the panel, clears the hint and asks
// ImpresoraOPantalla: "Impresora" prints on the default printer without a
// dialog, "Pantalla" previews in FrmVerReporte (the first page at once, the
// others as they are wanted), "Cancelar" does nothing more.
// Any failure is shown with the report error text; the panel and the hint are
// always gone afterwards. Returns the answer, or an empty text when a failure
// came before the question, the read was stopped, or another run was still
// going on (that second start does nothing).
QString EjecutaReporte(const QString& archivo, const reportes::Seleccion& seleccion = {},
                       MensajeTemporal* espera = nullptr);

// Counts every page of the report (or until `paginas` are known) with the
// wait panel (already showing) saying how far the count is, in short slices
// between which the windows repaint; false when the user stopped it.
bool CuentaPaginas(reportes::Composicion& reporte, MensajeTemporal* espera,
                   int paginas = std::numeric_limits<int>::max());

// Prints every page on the default printer, with the wait panel saying how
// far the count and the printing are; when there is no printer, says so.
// Stopped by the user, nothing is printed. Returns whether it printed.
bool ImprimeReporte(reportes::Composicion& reporte, MensajeTemporal* espera);

// The message for a report that failed, with the failure's number and description.
QString TextoErrorReporte(int numero, const QString& descripcion);
// Shows a report's failure: the report's own (its template, its parameters)
// with TextoErrorReporte, a database failure explained by its cause (or as
// one not expected), its engine's words only in the detail line.
void MuestraErrorReporte(const reportes::Error& e);
