#pragma once
#include <QString>
#include <QVariantList>
#include <functional>
#include <optional>

namespace db {
class Connection;
}  // namespace db

namespace reportes {

// What a run hands the report: values for its parameter fields 1 to 3, and
// optionally a query of its own that replaces the template's data (its '?'
// bound, in order, to valoresConsulta). `prepara`, when given, runs on the
// connection just before the data are read (it fills the work table a query
// reads, so that a list of any length goes as rows, never as SQL text).
// `porGrupo` says the rows come ordered by the report's group field, each
// group's rows together: a grouped report is then laid out as its rows are
// read instead of after the last one.
struct Seleccion {
    QVariantList parametros;
    std::optional<QString> consulta;
    QVariantList valoresConsulta;
    std::function<void(db::Connection&)> prepara = {};
    bool porGrupo = false;
};

}  // namespace reportes
