#pragma once

class QAbstractItemView;

// Keys and short names read whole in a grid: a column is at least as wide as
// its texts of up to kLargoCorto characters need; a longer text may be cut.
constexpr int kLargoCorto = 20;

// The width the column's short texts need (0 when it has none).
int anchoDeTextosCortos(const QAbstractItemView& vista, int columna);
