#pragma once
#include "catalogs/ClaveCatalogo.h"

#include <QPair>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <optional>

namespace db {
class Connection;
}  // namespace db

// What makes one catalog screen: its table, key, fields, grid, in-use checks,
// report and window. The screen (PantallaCatalogo) does the rest.
// Places and sizes are in units of 1/1440 inch (15 to a pixel).
namespace catalogos {

enum class TipoCampo {
    Texto,       // one-line text box
    Lista,       // drop-down list of fixed entries; stores the entry's text
    ListaClave,  // drop-down list filled by a query of key and description;
                 // shows "description - key", stores the key
    Casilla,     // check box; stores valorMarcado or valorSinMarcar
};

struct Campo {
    QString columna{};
    QString etiqueta{};        // the label's text, e.g. "Descripción"
    QString control{};         // objectName, e.g. "txtFields_1", "Combo1_0", "CmbSiNo"
    QString nombreEtiqueta{};  // objectName of the label, e.g. "lblLabels_1"
    TipoCampo tipo = TipoCampo::Texto;
    int largo = 0;                  // maximum length of a text box (0: none)
    bool mayusculas = false;        // a text box turns letters to upper case as they are typed
    QStringList entradas{};         // Lista: the fixed entries, in order
    QString consultaLista{};        // ListaClave: SELECT key, description ... (no value in it)
    bool rellenaAlEnfocar = false;  // ListaClave: read again each time it takes the focus
    QString valorMarcado = QStringLiteral("SI");
    QString valorSinMarcar = QStringLiteral("NO");
    int ancho = 3375;  // width of the control
    // The grid column's caption (empty: the column is not in the grid) and width.
    QString tituloRejilla{};
    int anchoRejilla = 1000;
    // ListaClave: a grid column beside it with the description its list shows for the key.
    QString tituloDescripcionRejilla{};
    int anchoDescripcionRejilla = 1500;
    // A password: each character shown as "*", never read back from the
    // table (the box starts empty on every row), written only when typed.
    bool soloEscritura = false;
};

// A table that refers to the key: a row there whose columns equal the key
// (the parent's key first, when the catalog has one) blocks the delete.
struct Referencia {
    QString tabla{};
    QStringList columnas{};  // one per key column: [parent column,] key column
    QString aviso{};         // the in-use notice, "Imposible eliminar ..."
};

// The key handed over by a parent screen (ClavePadre), shown read-only.
struct Padre {
    QString columna{};         // empty: the catalog has no parent
    QString etiqueta{};        // e.g. "Categoría"
    QString control{};         // e.g. "txtFields_2"
    QString nombreEtiqueta{};  // e.g. "lblLabels_2"
    int largo = 2;
    QString tablaPadre{};     // the parent's table and key column: a store checks the
    QString columnaPadre{};   // parent row still exists
    QString avisoSinPadre{};  // the notice when it does not
    QString tituloRejilla{};  // grid column of the parent key (empty: none)
    int anchoRejilla = 1000;
};

// The columns a store writes (beside the key and the parent's key), in order.
using Valores = QVector<QPair<QString, QVariant>>;

// A write about to be made: an add, a correction or a delete of one row.
struct Escritura {
    enum class Tipo { Alta, Cambio, Baja };
    Tipo tipo = Tipo::Alta;
    QString clave{};
    QString clavePadre{};
    Valores valores{};  // empty for a delete
};

enum class Ventana {
    Fija,             // no title-bar buttons: only Cerrar leaves it
    FijaConCerrar,    // the title bar's close button closes it too, in every state
    Redimensionable,  // a sizable border, minimise, maximise and close (as FijaConCerrar)
};

// What Guardar empties, beside the key box, when the key being added exists.
enum class AlDuplicar {
    Textos,  // the text boxes; the lists keep their entry
    Todo,    // the text boxes and the lists
    Nada,    // nothing, not even the key chosen
};

struct DefinicionCatalogo {
    QString nombre{};  // objectName of the window, e.g. "FrmCatTipoDocto"
    QString titulo{};  // window caption
    QString marco{};   // caption of Frame1
    QString tabla{};
    Clave clave{};
    QString controlClave = QStringLiteral("MaskEdBox1");
    QString etiquetaClave = QStringLiteral("Clave");
    int anchoClave = 1845;
    // A plain key box (no mask) keeps a key of blanks only as a key.
    bool blancosSonClave = false;
    Padre padre{};
    QVector<Campo> campos{};

    QString indicacionBusqueda{};  // the search's input-box prompt
    QString tituloRejilla{};
    QString tituloClaveRejilla = QStringLiteral("Clave");
    int anchoClaveRejilla = 1000;
    QVector<Referencia> enUso{};  // in the order they are checked

    // The report file in the program's folder. Empty: Imprimir only asks the
    // printer question and tells the answer (avisoDeImpresionSinReporte).
    QString reporte{};

    QString textoGuardar = QStringLiteral("&Guardar");
    Ventana ventana = Ventana::Fija;
    bool fondo = false;       // the shared background picture
    bool centrada = true;     // CentraFormulario when it opens
    QPoint desplazamiento{};  // moved after centring
    QSize tamano{7800, 4700};
    // Saving with no key typed also leaves the lists without an entry.
    bool claveVaciaLimpiaListas = false;
    // Agregar leaves the lists without an entry too, so each is chosen anew.
    bool agregarLimpiaListas = false;
    AlDuplicar alDuplicar = AlDuplicar::Textos;
    // The column whose control takes the focus on Corregir; empty: the first field's.
    QString focoAlCorregir{};
    // Deleting the last row empties the key box and the fields, lists included;
    // otherwise the deleted row stays in sight.
    bool eliminarUltimaVacia = false;
    // The key is chosen from a drop-down list (objectName controlClave)
    // filled by this query's first column, in its order, instead of typed.
    QString consultaListaClave{};
    // Runs first inside the transaction of every add, correction and delete,
    // after the screen's own checks and questions: a text refuses the write,
    // nothing is written and the screen shows the text. Whatever it reads it
    // may lock first, so that two writes can never both pass it.
    std::function<std::optional<QString>(db::Connection&, const Escritura&)> revisaEscritura{};
};

}  // namespace catalogos
