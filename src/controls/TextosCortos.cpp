#include "controls/TextosCortos.h"

#include <QAbstractItemView>
#include <QStyle>

int anchoDeTextosCortos(const QAbstractItemView& vista, int columna)
{
    const QAbstractItemModel* modelo = vista.model();
    if (!modelo)
        return 0;
    // The margin a view's delegate leaves on either side of a text.
    const int margen = 2 * (vista.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &vista) + 1) + 2;
    const QFontMetrics fm(vista.font());
    int ancho = 0;
    for (int f = 0; f < modelo->rowCount(); ++f) {
        const QString texto = modelo->index(f, columna).data().toString();
        if (!texto.isEmpty() && texto.size() <= kLargoCorto)
            ancho = std::max(ancho, fm.horizontalAdvance(texto) + margen);
    }
    return ancho;
}
