#pragma once
#include <QString>
#include <QVariantList>
#include <optional>

namespace reportes {

// What a run hands the report: values for its parameter fields 1 to 3, and
// optionally a query of its own that replaces the template's data (its '?'
// bound, in order, to valoresConsulta).
struct Seleccion {
    QVariantList parametros;
    std::optional<QString> consulta;
    QVariantList valoresConsulta;
};

}  // namespace reportes
