#pragma once
#include <QString>
#include <optional>

namespace reglasPreferencias {

constexpr int kMinimoRegistros = 1;
constexpr int kMaximoRegistros = 500;

// The number of matters the search lists: a whole number from 1 to 500,
// blanks around it allowed; nothing for any other text.
std::optional<int> RegsARecuperar(const QString& texto);

}  // namespace reglasPreferencias
