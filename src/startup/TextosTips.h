#pragma once
#include <QStringList>

// The seventeen tips of the tips window, in order.
const QStringList& TextosTips();
