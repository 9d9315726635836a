#include "controls/TextosCortos.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>

namespace {

// The margin a view's delegate leaves on either side of a text.
int margen(const QTableView& vista)
{
    return 2 * (vista.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &vista) + 1) + 2;
}

// The rows from `desde` to `hasta` (both included) that the column's short texts need.
int anchoDeFilas(const QTableView& vista, int columna, int desde, int hasta, const QFontMetrics& fm, int margen)
{
    const QAbstractItemModel* modelo = vista.model();
    int ancho = 0;
    for (int f = std::max(0, desde); f <= hasta; ++f) {
        const QString texto = modelo->index(f, columna).data().toString();
        if (!texto.isEmpty() && texto.size() <= kLargoCorto)
            ancho = std::max(ancho, fm.horizontalAdvance(texto) + margen);
    }
    return ancho;
}

// The first and last rows on screen; none (-1, -2) when the grid is empty.
std::pair<int, int> filasALaVista(const QTableView& vista)
{
    const int filas = vista.model() ? vista.model()->rowCount() : 0;
    const int primera = vista.rowAt(0);
    if (filas == 0 || primera < 0)
        return {-1, -2};
    const int ultima = vista.rowAt(vista.viewport()->height() - 1);
    return {primera, ultima < 0 ? filas - 1 : ultima};
}

// Widens the columns for the rows on screen whenever others may have come:
// once, at the next turn of the event loop, however many rows came meanwhile
// (a catalog fills its grid a row at a time).
class Ensanchador : public QObject {
public:
    explicit Ensanchador(QTableView* vista) : QObject(vista), vista_(vista)
    {
        vista->viewport()->installEventFilter(this);
        connect(vista->verticalScrollBar(), &QScrollBar::valueChanged, this, &Ensanchador::pide);
        connect(vista->verticalScrollBar(), &QScrollBar::rangeChanged, this, &Ensanchador::pide);
        if (QAbstractItemModel* m = vista->model()) {
            connect(m, &QAbstractItemModel::modelReset, this, &Ensanchador::pide);
            connect(m, &QAbstractItemModel::rowsInserted, this, &Ensanchador::pide);
            connect(m, &QAbstractItemModel::dataChanged, this, &Ensanchador::pide);
        }
    }

    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() == QEvent::Resize || evento->type() == QEvent::Show)
            pide();
        return QObject::eventFilter(objeto, evento);
    }

private:
    void pide()
    {
        if (pedido_)
            return;
        pedido_ = true;
        QMetaObject::invokeMethod(this, &Ensanchador::ensancha, Qt::QueuedConnection);
    }

    void ensancha()
    {
        pedido_ = false;
        const auto [primera, ultima] = filasALaVista(*vista_);
        if (ultima < primera)
            return;
        const QFontMetrics fm(vista_->font());
        const int m = margen(*vista_);
        for (int c = 0; c < vista_->model()->columnCount(); ++c) {
            if (vista_->isColumnHidden(c))
                continue;
            const int necesario = anchoDeFilas(*vista_, c, primera, ultima, fm, m);
            if (necesario > vista_->columnWidth(c))
                vista_->setColumnWidth(c, necesario);
        }
    }

    QTableView* vista_;
    bool pedido_ = false;
};

}  // namespace

int anchoDeTextosCortos(const QTableView& vista, int columna)
{
    const QAbstractItemModel* modelo = vista.model();
    if (!modelo)
        return 0;
    const QFontMetrics fm(vista.font());
    const int m = margen(vista);
    const auto [primera, ultima] = filasALaVista(vista);
    const int ancho = anchoDeFilas(vista, columna, 0, std::min(kFilasDeMuestra, modelo->rowCount()) - 1, fm, m);
    return std::max(ancho, anchoDeFilas(vista, columna, std::max(primera, kFilasDeMuestra), ultima, fm, m));
}

void ensanchaConLasFilasALaVista(QTableView* vista)
{
    new Ensanchador(vista);
}
