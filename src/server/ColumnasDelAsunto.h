#pragma once
#include <QStringList>

namespace servidor {

// The 57 columns of a matter, in the order of the insert's parameters.
const QStringList& columnasDelAsunto();

}  // namespace servidor
