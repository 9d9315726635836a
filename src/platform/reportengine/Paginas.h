#pragma once
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>

// The pages of a report, laid out once and drawn the same on the screen, the
// printer and a PDF file. Positions are in units of 1/720 inch.
namespace reportes {

inline constexpr double UnidadesPorPulgada = 720.0;

enum class Estilo { Titulo, Subtitulo, Fecha, EncabezadoColumna, Fila, Grupo, Pie };

struct TextoFormado;

struct Elemento {
    enum class Tipo { Texto, Linea, Banda };
    Tipo tipo = Tipo::Texto;
    QRectF caja;    // a line runs from the top-left to the bottom-right corner
    QString texto;  // one line, already cut or wrapped to fit
    Estilo estilo = Estilo::Fila;
    Qt::Alignment alineacion = Qt::AlignLeft;
    // The text as it was shaped to lay it out, drawn as it is; none: shaped when drawn.
    std::shared_ptr<const TextoFormado> forma = {};
};

struct Pagina {
    QVector<Elemento> elementos;
    QStringList textos() const;
};

// What every page of a report shares.
struct Hoja {
    QString titulo;
    QPageSize::PageSizeId papel = QPageSize::Letter;
    QPageLayout::Orientation orientacion = QPageLayout::Portrait;
    QSizeF tamano;  // the page, in units, as it lies
};

// A report with every page laid out.
struct Documento : Hoja {
    QVector<Pagina> paginas;
};

}  // namespace reportes
