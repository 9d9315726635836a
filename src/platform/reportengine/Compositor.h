#pragma once
#include "platform/db/Recordset.h"
#include "platform/reportengine/Datos.h"
#include "platform/reportengine/Paginas.h"
#include "platform/reportengine/Plantilla.h"
#include "platform/reportengine/Seleccion.h"

#include <QDateTime>
#include <chrono>
#include <limits>
#include <memory>

namespace reportes {

// A report's pages, laid out as they are wanted. The rows are passed once to
// find where each page begins, measuring only what decides a break; a page's
// texts and lines are built when it is asked for, from where it begins. So a
// long report shows its first page at once and never holds more than its
// data. On each page go the date, the title, the subtitle and the column
// captions, then the rows (groups with their header and footer, counts and
// sums), and at the foot "Página N de M". The rows of a grouped report are
// gathered by group, the groups in the order they first appear, each keeping
// the order of its rows.
// Rows still to be read are read as the passing needs them, a chunk at a
// time; a grouped report reads them all first (when it is made) unless the
// run says they come by group. When they were said to and a group comes back,
// every row is read, gathered, and the pages are counted again from the
// first. The gathering is steps of the count as the rest, a slice of rows at
// a time, so that no step holds the window long whatever the rows.
class Composicion {
public:
    // Throws reportes::Error when a column names a field the data lack, and
    // db::Error when the rows cannot be read.
    Composicion(Plantilla p, Datos datos, Seleccion s, const QDateTime& momento);
    Composicion(Plantilla p, db::Recordset datos, Seleccion s, const QDateTime& momento);
    ~Composicion();
    Composicion(const Composicion&) = delete;
    Composicion& operator=(const Composicion&) = delete;

    const Hoja& hoja() const;
    // Passes rows until `paginas` more pages are known (a page is known once
    // the next one begins or the rows end); true once every page is. Throws
    // db::Error when the rows cannot be read (the read is closed then).
    bool cuenta(int paginas);
    // Passes rows for about `tiempo` (one row, chunk or slice of the
    // gathering at least), or until `paginas` pages are known (every page by
    // default); true once every page is. The window's loop turns between two
    // such slices (kTramoDeConteo). Throws db::Error as cuenta.
    bool cuentaDurante(std::chrono::milliseconds tiempo, int paginas = std::numeric_limits<int>::max());
    bool completa() const;
    int paginasConocidas() const;
    // How far the passing has gone, in rows: while the rows are gathered by
    // group, how many are.
    int filasContadas() const;
    // The rows are gathered by group, before the pages are counted (again).
    bool agrupando() const;
    // The rows read so far: all of them once datosCompletos().
    int totalFilas() const;
    bool datosCompletos() const;
    // How many times the pages were counted again from the first.
    int reinicios() const;
    // A known page (0 to paginasConocidas() - 1), built now. Its foot reads
    // "Página N de M", or "Página N" while M is not known yet.
    Pagina pagina(int i) const;
    // Every page, the rows passed to the end.
    Documento documento();

private:
    class Maquetador;
    std::unique_ptr<Maquetador> m_;
};

// A slice of a count made on the window thread: it turns its loop between two.
inline constexpr std::chrono::milliseconds kTramoDeConteo{30};
// A slice of a count made while the clerk waits for nothing (the preview's, in
// the background): shorter, since a paint or a click in the same turn of the
// loop waits for it.
inline constexpr std::chrono::milliseconds kTramoEnSegundoPlano{10};

// Every page of the data at once.
Documento compone(const Plantilla& p, const db::Recordset& datos, const Seleccion& s, const QDateTime& momento);

}  // namespace reportes
