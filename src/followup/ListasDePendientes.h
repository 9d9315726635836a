#pragma once
#include <QString>
#include <QStringList>

// The six pending lists of an area: the option caption, the procedure that
// fills it and the report that prints it, by option index.
namespace pendientes {

struct Lista {
    QString opcion;
    QString procedimiento;
    QString reporte;
};

const Lista& lista(int indice);
inline constexpr int NumListas = 6;

// The grid's columns: captions and the fields they show.
const QStringList& titulosColumnas();
const QStringList& camposColumnas();

}  // namespace pendientes
