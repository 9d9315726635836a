#include "controls/TextosCortos.h"

#include <QAbstractTableModel>
#include <QFontMetrics>
#include <QScrollBar>
#include <QSet>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A grid of a hundred thousand rows that counts the rows whose texts are asked
// for. One row far down holds a short text longer than the others.
class FilasContadas : public QAbstractTableModel {
public:
    static constexpr int kFilas = 100000;
    static constexpr int kFilaAncha = 70000;

    int rowCount(const QModelIndex& = {}) const override { return kFilas; }
    int columnCount(const QModelIndex& = {}) const override { return 2; }
    QVariant data(const QModelIndex& i, int rol) const override
    {
        if (rol != Qt::DisplayRole)
            return {};
        if (i.column() == 1)
            leidas.insert(i.row());
        if (i.column() == 0)
            return QStringLiteral("%1").arg(i.row(), 6, 10, QLatin1Char('0'));
        return i.row() == kFilaAncha ? QStringLiteral("Municipio de Allende") : QStringLiteral("Apodaca");
    }

    mutable QSet<int> leidas;
};

TEST(TextosCortos, UnaColumnaSeMideEnUnasCuantasFilasPorMuchasQueTengaLaRejilla)
{
    FilasContadas modelo;
    QTableView vista;
    vista.setModel(&modelo);
    vista.resize(400, 300);

    const int ancho = anchoDeTextosCortos(vista, 1);

    EXPECT_GT(ancho, QFontMetrics(vista.font()).horizontalAdvance(QStringLiteral("Apodaca")));
    EXPECT_LE(modelo.leidas.size(), 1000);
    EXPECT_FALSE(modelo.leidas.contains(FilasContadas::kFilaAncha));
}

TEST(TextosCortos, LaColumnaSeEnsanchaCuandoSuFilaMasAnchaLlegaALaVista)
{
    FilasContadas modelo;
    QTableView vista;
    vista.setModel(&modelo);
    vista.resize(400, 300);
    vista.setColumnWidth(1, anchoDeTextosCortos(vista, 1));
    ensanchaConLasFilasALaVista(&vista);
    vista.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&vista));
    const int necesario = QFontMetrics(vista.font()).horizontalAdvance(QStringLiteral("Municipio de Allende"));
    QCoreApplication::processEvents();
    EXPECT_LT(vista.columnWidth(1), necesario);

    vista.scrollTo(modelo.index(FilasContadas::kFilaAncha, 1));

    EXPECT_TRUE(QTest::qWaitFor([&] { return vista.columnWidth(1) > necesario; }));
    // Only the rows on the way were read, not every row of the grid.
    EXPECT_LE(modelo.leidas.size(), 1000);
}

}  // namespace
