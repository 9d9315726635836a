#include "support/ListaDesplegable.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Opens the drop-down with a click on the list; false when it did not open.
bool abre(QComboBox* lista)
{
    QTest::mouseClick(lista, Qt::LeftButton, {}, lista->rect().center());
    if (!QTest::qWaitFor([lista] { return lista->view()->isVisible(); }))
        return false;
    // What the window system says of the drop-down now (the offscreen one
    // makes it the active window) is taken in before anything is chosen.
    QApplication::processEvents();
    return true;
}

bool cerrada(QComboBox* lista)
{
    // Closed, and its window is the active one again: the next keys go there.
    return QTest::qWaitFor(
        [lista] { return !lista->view()->isVisible() && QApplication::activeWindow() == lista->window(); });
}

// The row of the entry, with the drop-down open; -1 (a failure reported)
// when the list, the entry or the drop-down is missing.
int abreParaElegir(QComboBox* lista, const QString& entrada)
{
    if (!lista) {
        ADD_FAILURE() << "no hay lista";
        return -1;
    }
    const int fila = lista->findText(entrada);
    if (fila < 0 || !abre(lista)) {
        ADD_FAILURE() << lista->objectName().toStdString() << ": no se abrió o no tiene " << entrada.toStdString();
        return -1;
    }
    return fila;
}

}  // namespace

void eligeConElRaton(QComboBox* lista, const QString& entrada)
{
    const int fila = abreParaElegir(lista, entrada);
    if (fila < 0)
        return;
    QAbstractItemView* vista = lista->view();
    const QModelIndex indice = lista->model()->index(fila, lista->modelColumn(), lista->rootModelIndex());
    vista->scrollTo(indice);
    const QPoint punto = vista->visualRect(indice).center();
    // The pointer travels over the drop-down to the entry before the click,
    // as a hand does; a release right where the list was pressed is ignored.
    QTest::mouseMove(vista->viewport(), QPoint(punto.x(), 1));
    QTest::mouseMove(vista->viewport(), punto);
    QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, punto);
    ASSERT_TRUE(cerrada(lista)) << lista->objectName().toStdString();
    QApplication::processEvents();
}

void eligeConFlechas(QComboBox* lista, const QString& entrada)
{
    const int fila = abreParaElegir(lista, entrada);
    if (fila < 0)
        return;
    QAbstractItemView* vista = lista->view();
    // The keys go to whatever has the focus while the drop-down is open: its view.
    QWidget* foco = QApplication::focusWidget();
    ASSERT_EQ(foco, vista);
    int actual = vista->currentIndex().isValid() ? vista->currentIndex().row() : -1;
    for (; actual < fila; ++actual)
        QTest::keyClick(foco, Qt::Key_Down);
    for (; actual > fila; --actual)
        QTest::keyClick(foco, Qt::Key_Up);
    QTest::keyClick(foco, Qt::Key_Return);
    ASSERT_TRUE(cerrada(lista)) << lista->objectName().toStdString();
    QApplication::processEvents();
}
