#pragma once
#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <QStringList>
#include <QVector>

// A report template: an XML file of our own that declares the report's title,
// its data and its layout. See Plantilla.cpp for the format.
namespace reportes {

enum class TipoValor { Texto, Fecha, Numero };

struct ParametroPlantilla {
    int numero = 0;  // 1 to 3
    QString nombre;
    TipoValor tipo = TipoValor::Texto;
    QString formato;  // how the value shows in texts
};

// One argument of a stored-procedure call, taken from a parameter field.
struct ArgumentoProcedimiento {
    QString nombre;
    QString tipo;  // char, varchar, entero, fecha
    int tamano = 0;
    int parametro = 0;
};

struct OrigenDatos {
    enum class Tipo { Consulta, Procedimiento, Tabla };
    Tipo tipo = Tipo::Consulta;
    QString consulta;            // SQL with '?' placeholders
    QVector<int> enlaces;        // the parameter field bound to each '?', in order
    QVector<bool> diaSiguiente;  // per '?': bind the start of the day after the field's date
    QString procedimiento;
    QVector<ArgumentoProcedimiento> argumentos;
    QString tabla;  // a work table read whole
    QString orden;  // its sort columns
};

struct Columna {
    QString campo;
    QString titulo;
    double ancho = 1;  // share of the page width
    Qt::Alignment alineacion = Qt::AlignLeft;
    TipoValor tipo = TipoValor::Texto;
    QString formato;
    // Long texts: wrapped, their line breaks kept. Any other value shows on
    // one line, its line breaks as blanks, and wraps only when it does not fit.
    bool ajuste = false;
    bool suma = false;
    // One of the row's key cells (its folio, its year): a row that goes on
    // over another page shows them again there, so that the page says whose
    // it is.
    bool clave = false;
};

struct Grupo {
    QString campo;
    QString encabezado;  // texts with {Campo}, {@cuenta}, {@1}..{@3}
    QString pie;
};

struct Plantilla {
    QString archivo;
    QString titulo;
    QString subtitulo;
    QPageSize::PageSizeId papel = QPageSize::Letter;
    QPageLayout::Orientation orientacion = QPageLayout::Portrait;
    QVector<ParametroPlantilla> parametros;
    OrigenDatos datos;
    QVector<Columna> columnas;
    bool hayGrupo = false;
    Grupo grupo;
    QString total;  // the closing line; empty for none

    const ParametroPlantilla* parametro(int numero) const;
};

// Throws reportes::Error when the file is missing or breaks the format.
Plantilla cargaPlantilla(const QString& ruta);
Plantilla leePlantilla(const QByteArray& xml, const QString& nombre);

}  // namespace reportes
