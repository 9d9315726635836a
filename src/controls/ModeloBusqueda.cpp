/*
 * Shows a search result as a read-only table of six fixed columns; kColumnas maps each caption to
 * its field name. asigna swaps the rows inside a model reset. data reads each cell by field name
 * whenever it is asked, and writes the delivery date through textoFechas.
 */
#include "controls/ModeloBusqueda.h"

#include "controls/TextoFechas.h"
#include "platform/db/Dates.h"

namespace {

struct Columna {
    const char* titulo;
    const char* campo;
};
const Columna kColumnas[] = {
    {"Folio", "Folio"},
    {"Año", "Anio"},
    {"Nombre del Suscriptor", "NombreSuscriptor"},
    {"Entrega Física", "FechaEntregaFisica"},
    {"Nombre del Interesado", "NombreInteresado"},
    {"Referencia", "ReferenciaAsunto"},
};

}  // namespace

void ModeloBusqueda::asigna(db::Recordset filas)
{
    beginResetModel();
    filas_ = std::move(filas);
    endResetModel();
}

QString ModeloBusqueda::texto(int fila, const QString& campo) const
{
    // A row out of range, an unknown field or a null value all give empty text.
    if (fila < 0 || fila >= filas_.cuenta())
        return {};
    const int i = filas_.indiceCampo(campo);
    const QVariant v = i < 0 ? QVariant() : filas_.filas().at(fila).value(i);
    return v.isNull() ? QString() : v.toString();
}

int ModeloBusqueda::rowCount(const QModelIndex& padre) const
{
    return padre.isValid() ? 0 : filas_.cuenta();
}

int ModeloBusqueda::columnCount(const QModelIndex& padre) const
{
    return padre.isValid() ? 0 : int(std::size(kColumnas));
}

QVariant ModeloBusqueda::data(const QModelIndex& indice, int rol) const
{
    if (rol != Qt::DisplayRole || !indice.isValid())
        return {};
    const QString campo = QString::fromLatin1(kColumnas[indice.column()].campo);
    // The delivery date is converted from the database value and written as day/month/year, with
    // the time only when it is not midnight.
    if (campo == QStringLiteral("FechaEntregaFisica")) {
        const int i = filas_.indiceCampo(campo);
        return textoFechas::general(db::deBD(filas_.filas().at(indice.row()).value(i)));
    }
    return texto(indice.row(), campo);
}

QVariant ModeloBusqueda::headerData(int seccion, Qt::Orientation orientacion, int rol) const
{
    // Only horizontal display captions come from the table; everything else goes to the base
    // class.
    if (rol == Qt::DisplayRole && orientacion == Qt::Horizontal && seccion >= 0 && seccion < columnCount())
        return QString::fromUtf8(kColumnas[seccion].titulo);
    return QAbstractTableModel::headerData(seccion, orientacion, rol);
}
