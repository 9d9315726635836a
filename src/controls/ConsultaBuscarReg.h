#pragma once
#include "platform/db/Connection.h"

#include <QDate>
#include <QString>
#include <QVariantList>
#include <QVector>
#include <array>
#include <optional>

// The SQL of the matter search, built from its criteria with every value bound.
namespace buscarReg {

// The operator lists' items, in their order.
enum class Operador { SinContemplar = 0, IgualA = 1, Contenga = 2, ComienceCon = 3 };

struct CriterioTexto {
    Operador operador = Operador::SinContemplar;
    QString texto;  // as typed; trimmed when searched
};

struct Criterios {
    // Reference, signer, signer's organisation, interested party, summary.
    std::array<CriterioTexto, 5> textos;
    // Reception, agreement and physical-delivery dates; none = not considered.
    std::array<std::optional<QDate>, 3> fechas;
    // The routed official's key; none = not considered.
    std::optional<QString> cveFuncionario;
    // The interested party's municipality and locality; empty = not considered.
    QString cveMunicipio;
    QString cveLocalidad;
};

struct Consulta {
    QString texto;
    QVariantList valores;
    // The text rows (0 to 4) whose operator asks for a value and got none.
    QVector<int> incompletos;
    // Some text narrows the rows through the trigram table.
    bool conTrigramas = false;
};

// The columns of the text rows, in row order.
const std::array<QString, 5>& columnasDeTexto();
// The columns of the date rows, in row order.
const std::array<QString, 3>& columnasDeFecha();

// Matters that meet every criterion given, the newest folio first, no more
// than `limite`. On SQLite a "contains" or "starts with" of three letters or
// more first narrows the rows through the trigram table; the comparison
// itself is the same.
Consulta busqueda(const Criterios& criterios, db::Engine motor, int limite);
// The `cuantos` most recent matters, in the same order.
Consulta recientes(int cuantos);

// The matters that meet every criterion among the `recientes` newest (no
// trigram table), the newest first, no more than `limite`.
Consulta entreLosRecientes(const Criterios& criterios, int recientes, int limite);
// How many of the newest matters are looked at before the whole table.
inline constexpr int kRecientesPrimero = 20000;

// Runs the search of `busqueda`. When the trigram table would narrow it, the
// newest matters are looked at first: a word most of them hold fills the
// limit there at once, and only a rarer one goes through the trigram table.
// Throws db::Error.
db::Recordset busca(db::Connection& c, const Criterios& criterios, int limite, int recientes = kRecientesPrimero);

}  // namespace buscarReg
