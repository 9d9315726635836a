#pragma once

class QTableView;

// Keys and short names read whole in a grid: a column is at least as wide as
// the texts of up to kLargoCorto characters of the rows shown need; a longer
// text may be cut.
constexpr int kLargoCorto = 20;

// The rows, besides those on screen, a column is first sized for: a result of
// a hundred thousand rows is never measured whole (its window would freeze).
constexpr int kFilasDeMuestra = 200;

// The width the short texts of the column's first kFilasDeMuestra rows and
// of the rows on screen need (0 when they have none).
int anchoDeTextosCortos(const QTableView& vista, int columna);

// From now on, once its model is set, the grid's columns widen as rows whose
// short texts need more room come on screen (scrolled to, or the grid grown);
// they never narrow.
void ensanchaConLasFilasALaVista(QTableView* vista);
